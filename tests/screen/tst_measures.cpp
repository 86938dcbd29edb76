// The measurements' texts and marks on a bare canvas of the translation screen's size: the
// numbers as the pupil reads them, and where each text sits against what it measures.
#include "screen/measures.h"
#include "tests/support/layers.h"

#include <QtTest>

#include <cmath>

using namespace zukei;
using namespace zukei::test;

// QFETCH and the data columns carry values in a QVariant, which needs this registration for a
// WorldPoint. The macro specialises a Qt template, so it has to stand outside every other
// namespace.
Q_DECLARE_METATYPE(zukei::WorldPoint)

namespace {

/// Which side of the line through `from` and `to` a point is on: the sign of the cross product.
double side_of(WorldPoint from, WorldPoint to, WorldPoint p)
{
    // Positive when `p` is to the left of the direction from `from` to `to`, with y growing
    // upward, and 0 on the line itself. From (0, 0) to (8, 0), the point (0, 6) gives 8 * 6 - 0 *
    // 0 = 48, and (4, -1) gives -8.
    return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
}

std::array<WorldPoint, 4> corners(const WorldBox& b)
{
    return {{{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}}};
}

struct Fixture {
    Canvas canvas{nullptr, QSize(861, 560)};

    // The window is 40 units wide and 28 high with the origin in the middle. Its upper edge has
    // the larger y, so a text box's height is top minus bottom.
    Fixture() { canvas.set_world_window(-20, 14, 20, -14); }
};

} // namespace

// QtTest runs the private slots as tests and pairs each with the slot of the same name plus
// `_data`, whose rows it feeds in one at a time. Renaming one of a pair without the other leaves
// the test without its data.
class TestMeasures : public QObject {
    Q_OBJECT

private slots:
    void numbers_read_to_one_decimal_place_data();
    void numbers_read_to_one_decimal_place();
    void a_translation_reads_in_words_data();
    void a_translation_reads_in_words();
    void each_side_has_its_length_outside_it_in_its_colour_data();
    void each_side_has_its_length_outside_it_in_its_colour();
    void texts_of_a_triangle_laid_on_itself_keep_apart();
    void ticks_stand_across_the_middle_of_their_segment();
    void the_angle_arc_runs_from_the_first_direction_by_the_turn_data();
    void the_angle_arc_runs_from_the_first_direction_by_the_turn();
};

void TestMeasures::numbers_read_to_one_decimal_place_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("short_form");
    QTest::newRow("sqrt 125") << std::sqrt(125.0) << "11.2"
                              << "11.2";
    // Only the short form drops a zero decimal; the length form keeps it, so lengths have the same
    // number of decimals.
    QTest::newRow("whole") << 14.0 << "14.0"
                           << "14";
    QTest::newRow("rounds up to whole") << 15.96 << "16.0"
                                        << "16";
    QTest::newRow("a half degree") << 22.5 << "22.5"
                                   << "22.5";
    // Rounding gives zero here, and the sign has to go with it: "-0.0" would fail.
    QTest::newRow("nearly nothing below 0") << -0.04 << "0.0"
                                            << "0";
    // -3.25 is exact in binary, so this is a true tie. It must round away from zero, where
    // rounding half to even would give -3.2.
    QTest::newRow("negative") << -3.25 << "-3.3"
                              << "-3.3";
    QTest::newRow("not a number") << std::nan("") << ""
                                  << "";
}

void TestMeasures::numbers_read_to_one_decimal_place()
{
    QFETCH(double, value);
    QFETCH(QString, length);
    QFETCH(QString, short_form);
    QCOMPARE(length_text(value), length);
    QCOMPARE(short_number_text(value), short_form);
}

void TestMeasures::a_translation_reads_in_words_data()
{
    QTest::addColumn<WorldPoint>("d");
    QTest::addColumn<QString>("text");
    QTest::newRow("right and up") << WorldPoint{16, 3} << "右へ16、上へ3";
    // The sign goes into the direction word, and the number that follows is the magnitude in short
    // form: -7 reads as 7 downward.
    QTest::newRow("left and down") << WorldPoint{-2.5, -7} << "左へ2.5、下へ7";
    QTest::newRow("no vertical part") << WorldPoint{-5, 0} << "左へ5";
    QTest::newRow("no horizontal part") << WorldPoint{0, -2} << "下へ2";
    // Whether a part is named depends on its rounded value: 0.04 becomes 0 and is left out, while
    // 6.96 becomes 7 and loses its decimal.
    QTest::newRow("a part that rounds to nothing") << WorldPoint{0.04, 6.96} << "上へ7";
    QTest::newRow("no translation") << WorldPoint{0, 0} << "";
}

void TestMeasures::a_translation_reads_in_words()
{
    QFETCH(WorldPoint, d);
    QFETCH(QString, text);
    QCOMPARE(components_text(d), text);
}

void TestMeasures::each_side_has_its_length_outside_it_in_its_colour_data()
{
    QTest::addColumn<WorldPoint>("a");
    QTest::addColumn<WorldPoint>("b");
    QTest::addColumn<WorldPoint>("c");
    QTest::addColumn<QStringList>("lengths");
    // AB, BC, CA worked out by hand.
    QTest::newRow("3-4-5, counter-clockwise")
        << WorldPoint{0, 0} << WorldPoint{8, 0} << WorldPoint{0, 6}
        << QStringList{"8.0", "10.0", "6.0"};
    // The same triangle in the other order. The cross product for its first side is now -48
    // instead of 48, so a text placed always to one hand of the direction of travel would land
    // inside.
    QTest::newRow("3-4-5, clockwise") << WorldPoint{0, 0} << WorldPoint{0, 6} << WorldPoint{8, 0}
                                      << QStringList{"6.0", "10.0", "8.0"};
    // AB spans (5, 10), so √125 = 11.18; BC is 14 long; CA spans (9, 10), so √181 = 13.45, which
    // reads 13.5.
    QTest::newRow("the translation's start triangle")
        << WorldPoint{-11, 2} << WorldPoint{-16, -8} << WorldPoint{-2, -8}
        << QStringList{"11.2", "14.0", "13.5"};
    // The height is only 0.5 units. The two upper sides are √100.25 = 10.01 long and nearly
    // parallel to the base, which leaves little room for a text on the wrong side.
    QTest::newRow("a thin one") << WorldPoint{-10, 0} << WorldPoint{10, 0} << WorldPoint{0, 0.5}
                                << QStringList{"20.0", "10.0", "10.0"};
}

void TestMeasures::each_side_has_its_length_outside_it_in_its_colour()
{
    QFETCH(WorldPoint, a);
    QFETCH(WorldPoint, b);
    QFETCH(WorldPoint, c);
    QFETCH(QStringList, lengths);
    Fixture f;
    MeasureMarks marks(f.canvas, Layer::overlay);
    const Vertices v{a, b, c};
    marks.side_lengths(v);
    const std::vector<DrawnText> texts = texts_on(f.canvas, Layer::overlay);
    // A failed QCOMPARE returns from the test, so the indexing in the loop below is reached only
    // with three texts and three lines.
    QCOMPARE(int(texts.size()), 3);
    const std::vector<DrawnLine> lines = lines_on(f.canvas, Layer::overlay);
    QCOMPARE(int(lines.size()), 3);
    for (std::size_t i = 0; i < 3; ++i) {
        const WorldPoint from = v[i];
        // Side i runs from vertex i to the next one, wrapping round: for i = 2 it is CA, and the
        // vertex opposite is B. Texts, lines and `side_colors` are all expected in this order.
        const WorldPoint to = v[(i + 1) % 3];
        const WorldPoint opposite = v[(i + 2) % 3];
        QCOMPARE(texts[i].text, lengths[int(i)]);
        QCOMPARE(texts[i].color, side_colors[i]);
        // The side is striped in the same colour.
        QCOMPARE(lines[i].color, side_colors[i]);
        QVERIFY(std::hypot(lines[i].from.x - from.x, lines[i].from.y - from.y) < 1e-3);
        QVERIFY(std::hypot(lines[i].to.x - to.x, lines[i].to.y - to.y) < 1e-3);
        // Every corner of the text's box lies beyond the side's line, on the side away from
        // the opposite vertex: the text crosses neither the side nor the triangle.
        const double inside = side_of(from, to, opposite);
        // A negative product means corner and opposite vertex lie on different sides of the line.
        // With `inside` = 48, a corner giving -8 yields -384 and passes; a corner exactly on the
        // line yields 0 and fails.
        for (const WorldPoint& corner : corners(texts[i].box))
            QVERIFY2(side_of(from, to, corner) * inside < 0.0,
                     qPrintable(QStringLiteral("%1 at (%2, %3)")
                                    .arg(texts[i].text)
                                    .arg(corner.x)
                                    .arg(corner.y)));
        // And close by: its centre within two text heights of the side's midpoint.
        const WorldBox& box = texts[i].box;
        const WorldPoint centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        const WorldPoint middle = 0.5 * (from + to);
        // Half the text's width is added to the allowance because beside a steep side the centre
        // must stand at least that far out for the box to clear the line.
        QVERIFY(std::hypot(centre.x - middle.x, centre.y - middle.y) <
                (box.right - box.left) / 2 + 2 * (box.top - box.bottom));
    }
}

void TestMeasures::texts_of_a_triangle_laid_on_itself_keep_apart()
{
    // The first frame of every movement lays the image on the triangle: its texts move out
    // rather than covering the triangle's.
    Fixture f;
    MeasureMarks marks(f.canvas, Layer::overlay);
    const Vertices v{{{-11, 2}, {-16, -8}, {-2, -8}}};
    marks.side_lengths(v);
    marks.side_lengths(v);
    const std::vector<DrawnText> texts = texts_on(f.canvas, Layer::overlay);
    // All six must be there: leaving out the second set would also avoid any overlap.
    QCOMPARE(int(texts.size()), 6);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Starting at i + 1 compares each pair once, 15 in all, and never a box with itself.
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            QVERIFY2(!texts[i].box.intersects(texts[j].box),
                     qPrintable(QStringLiteral("texts %1 and %2").arg(i).arg(j)));
    }
}

void TestMeasures::ticks_stand_across_the_middle_of_their_segment()
{
    Fixture f;
    MeasureMarks marks(f.canvas, Layer::overlay);
    // A horizontal segment: the ticks are vertical, spread evenly about its middle (3, 7).
    marks.ticks({-4, 7}, {10, 7}, 3);
    const std::vector<DrawnLine> lines = lines_on(f.canvas, Layer::overlay);
    QCOMPARE(int(lines.size()), 3);
    double mean = 0;
    // Each tick must be vertical, centred on the segment's height of 7, and longer than 0.2 units
    // so that it is more than a dot.
    for (const DrawnLine& l : lines) {
        QVERIFY(std::abs(l.from.x - l.to.x) < 1e-3);
        QVERIFY(std::abs((l.from.y + l.to.y) / 2 - 7) < 1e-3);
        QVERIFY(std::abs(l.from.y - l.to.y) > 0.2);
        // Dividing by 3 here relies on the count checked above; the sum is then the mean x,
        // expected at (-4 + 10) / 2 = 3.
        mean += l.from.x / 3;
    }
    QVERIFY(std::abs(mean - 3) < 1e-3);
    // The strict order also rules out ticks drawn on top of each other, which the mean alone would
    // accept.
    QVERIFY(lines[0].from.x < lines[1].from.x && lines[1].from.x < lines[2].from.x);
    // A segment of no length has no middle to mark.
    Fixture g;
    // A second canvas is used because the first already holds three ticks, and the check is that
    // nothing at all was drawn.
    MeasureMarks none(g.canvas, Layer::overlay);
    none.ticks({1, 1}, {1, 1}, 2);
    QVERIFY(g.canvas.calls(Layer::overlay).empty());
}

void TestMeasures::the_angle_arc_runs_from_the_first_direction_by_the_turn_data()
{
    QTest::addColumn<WorldPoint>("from");
    QTest::addColumn<double>("turned");
    QTest::addColumn<double>("start_degrees");
    QTest::addColumn<double>("sweep_degrees");
    QTest::newRow("a quarter turn from the east") << WorldPoint{5, 0} << 90.0 << 0.0 << 90.0;
    QTest::newRow("from the south-west") << WorldPoint{-3, -3} << 45.0 << 225.0 << 45.0;
    // A negative turn is expected as a positive sweep from its far end: north is 90 degrees, and
    // 90 - 30 = 60 is the start, with 30 swept back up to north.
    QTest::newRow("clockwise from the north") << WorldPoint{0, 4} << -30.0 << 60.0 << 30.0;
    // The sweep is capped at a full circle, not reduced modulo 360, which would leave 40.
    QTest::newRow("beyond a whole turn") << WorldPoint{2, 0} << 400.0 << 0.0 << 360.0;
}

void TestMeasures::the_angle_arc_runs_from_the_first_direction_by_the_turn()
{
    QFETCH(WorldPoint, from);
    QFETCH(double, turned);
    QFETCH(double, start_degrees);
    QFETCH(double, sweep_degrees);
    Fixture f;
    MeasureMarks marks(f.canvas, Layer::overlay);
    // The turn is passed in radians, while the recorded call gives its start and sweep in degrees.
    marks.angle({0, 0}, from, turned * M_PI / 180.0, 2.0, QStringLiteral("∠"));
    const std::vector<DrawCall>& calls = f.canvas.calls(Layer::overlay);
    // The arc is expected first and its label second, and nothing else on the layer.
    QCOMPARE(int(calls.size()), 2);
    QCOMPARE(calls[0].kind, DrawCall::Kind::circle);
    QVERIFY(std::abs(calls[0].start_degrees - start_degrees) < 1e-6);
    QVERIFY(std::abs(calls[0].sweep_degrees - sweep_degrees) < 1e-6);
    QCOMPARE(calls[1].text, QStringLiteral("∠"));
}

QTEST_MAIN(TestMeasures)
#include "tst_measures.moc"
