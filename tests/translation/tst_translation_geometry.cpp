/*
 * Checks the translation's geometry as plain functions, without a canvas or a window, mostly
 * against values worked out by hand. A table-driven test has two slots: Qt Test runs the one
 * ending in _data first to fill the rows, then calls the other once per row, where QFETCH takes
 * the values out by column name. The names and types in the two slots must therefore agree. The
 * remaining tests carry their figures inline. No test leaves state behind for another, so they can
 * run singly or in any order.
 */
#include "translation/translation_geometry.h"

#include <QtTest>
#include <cmath>
#include <numbers>

using namespace zukei;
using namespace zukei::translation;

// Lets a WorldPoint be stored in the test tables. The macro specialises a Qt template, so it has
// to stand outside every namespace and before the first use as a column.
Q_DECLARE_METATYPE(zukei::WorldPoint)

namespace {

constexpr double thirty_degrees = std::numbers::pi / 6.0;

double length(WorldPoint v)
{
    return std::hypot(v.x, v.y);
}

/// Angle from `u` to `v`, counter-clockwise positive, in radians.
double angle_between(WorldPoint u, WorldPoint v)
{
    // Cross product over dot product: both carry the factor |u||v|, which cancels, so neither
    // vector needs unit length. From (1, 0) to (0, 1) it is atan2(1, 0) = pi/2, and the other way
    // round -pi/2.
    return std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
}

} // namespace

class TestTranslationGeometry : public QObject {
    Q_OBJECT

private slots:
    void trail_green_rounds_halves_to_even_data();
    void trail_green_rounds_halves_to_even();
    void trail_colour_is_pink_to_red();
    void only_every_fifth_step_leaves_a_trail();
    void step_image_data();
    void step_image();
    void every_step_lies_on_the_way();
    void arrow_head_data();
    void arrow_head();
    void arrow_head_collapses_for_a_point_arrow();
    void arrow_head_of_a_subnormal_arrow();
    void arrow_head_of_a_diagonal_subnormal_arrow();
    void arrow_copy_data();
    void arrow_copy();
};

void TestTranslationGeometry::trail_green_rounds_halves_to_even_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("green");
    // 255 - 8.5 k is a half for every odd k; the even neighbour wins.
    QTest::newRow("step 5: 212.5 down to 212") << 5 << 212;
    QTest::newRow("step 10: exactly 170") << 10 << 170;
    QTest::newRow("step 15: 127.5 up to 128") << 15 << 128;
    QTest::newRow("step 20: exactly 85") << 20 << 85;
    QTest::newRow("step 25: 42.5 down to 42") << 25 << 42;
    QTest::newRow("step 30: exactly 0") << 30 << 0;
    QTest::newRow("step 1: 246.5 down to 246") << 1 << 246;
    QTest::newRow("step 3: 229.5 up to 230") << 3 << 230;
    QTest::newRow("step 0: white") << 0 << 255;
    // 255 - 8.5 * 31 = -8.5 is no colour level, so the result has to be held at 0.
    QTest::newRow("past the last step stays a colour") << 31 << 0;
}

void TestTranslationGeometry::trail_green_rounds_halves_to_even()
{
    QFETCH(int, step);
    QFETCH(int, green);
    QCOMPARE(trail_green(step), green);
}

void TestTranslationGeometry::trail_colour_is_pink_to_red()
{
    // One above the highest level, so the first trail passes the comparison whatever its green is.
    int previous = 256;
    for (int k = 5; k <= 30; k += 5) {
        const Color c = trail_color(k);
        QCOMPARE(c.red, 255);
        QCOMPARE(c.blue, c.green);
        // Strictly falling: by the table above the greens are 212, 170, 128, 85, 42 and 0.
        QVERIFY2(c.green < previous, qPrintable(QString::number(k)));
        previous = c.green;
    }
    QCOMPARE(trail_color(30), colors::red);
}

void TestTranslationGeometry::only_every_fifth_step_leaves_a_trail()
{
    QList<int> trails;
    // Starts at 1, so step 0 is not asked about. The comparison below also fails if step_total
    // falls short of 30.
    for (int k = 1; k <= step_total; ++k) {
        if (leaves_trail(k))
            trails << k;
    }
    QCOMPARE(trails, (QList<int>{5, 10, 15, 20, 25, 30}));
}

void TestTranslationGeometry::step_image_data()
{
    QTest::addColumn<WorldPoint>("x");
    QTest::addColumn<WorldPoint>("d");
    QTest::addColumn<int>("step");
    QTest::addColumn<WorldPoint>("image");
    const WorldPoint d{16, 3};
    QTest::newRow("step 30 is the full image") << WorldPoint{-11, 2} << d << 30 << WorldPoint{5, 5};
    // Half of (16, 3) is (8, 1.5), and (-16 + 8, -8 + 1.5) = (-8, -6.5).
    QTest::newRow("step 15 is half way") << WorldPoint{-16, -8} << d << 15 << WorldPoint{-8, -6.5};
    QTest::newRow("step 0 stays put") << WorldPoint{-2, -8} << d << 0 << WorldPoint{-2, -8};
    QTest::newRow("no arrow, no movement")
        << WorldPoint{-2, -8} << WorldPoint{0, 0} << 17 << WorldPoint{-2, -8};
    // Ten thirtieths of (-3, -6) are (-1, -2), which takes (1, 1) to (0, -1).
    QTest::newRow("arrow pointing down left")
        << WorldPoint{1, 1} << WorldPoint{-3, -6} << 10 << WorldPoint{0, -1};
}

void TestTranslationGeometry::step_image()
{
    QFETCH(WorldPoint, x);
    QFETCH(WorldPoint, d);
    QFETCH(int, step);
    QFETCH(WorldPoint, image);
    // Qualified, because inside the class the plain name finds the test slot and not the function;
    // arrow_head and arrow_copy below need the same.
    const WorldPoint got = translation::step_image(x, d, step);
    QVERIFY2(std::abs(got.x - image.x) < 1e-12 && std::abs(got.y - image.y) < 1e-12,
             qPrintable(QStringLiteral("(%1, %2)").arg(got.x).arg(got.y)));
}

void TestTranslationGeometry::every_step_lies_on_the_way()
{
    // Consecutive steps are equal thirtieths of the arrow, and the last one lands exactly.
    const WorldPoint x{-11, 2};
    // These values are exact in binary, and so is x + d = (5.25, -1.5), so the expected end point
    // carries no rounding of its own.
    const WorldPoint d{16.25, -3.5};
    for (int k = 1; k <= step_total; ++k) {
        const WorldPoint step =
            translation::step_image(x, d, k) - translation::step_image(x, d, k - 1);
        QVERIFY(std::abs(step.x - d.x / 30) < 1e-12 && std::abs(step.y - d.y / 30) < 1e-12);
    }
    QCOMPARE(translation::step_image(x, d, step_total), x + d);
}

void TestTranslationGeometry::arrow_head_data()
{
    QTest::addColumn<WorldPoint>("p");
    QTest::addColumn<WorldPoint>("q");
    QTest::newRow("the start arrow") << WorldPoint{-9, 5} << WorldPoint{7, 8};
    QTest::newRow("pointing left") << WorldPoint{3, 0} << WorldPoint{-3, 0};
    QTest::newRow("pointing straight down") << WorldPoint{0, 4} << WorldPoint{0, -4};
    QTest::newRow("shorter than the head") << WorldPoint{0, 0} << WorldPoint{0.5, 0};
    // A shaft of 0.0001 between coordinates near 1 keeps about twelve digits of its direction,
    // which still leaves room under the bounds of 1e-9.
    QTest::newRow("a hair long") << WorldPoint{1, 1} << WorldPoint{1.0001, 1};
}

void TestTranslationGeometry::arrow_head()
{
    QFETCH(WorldPoint, p);
    QFETCH(WorldPoint, q);
    const ArrowHead head = translation::arrow_head(p, q, thirty_degrees);
    // The strokes run back from the tip q, so their angles are taken against the direction from q
    // to p.
    const WorldPoint back = p - q;
    const WorldPoint first = head.first - q;
    const WorldPoint second = head.second - q;
    // Both strokes are 1.5 units long whatever the arrow's length, and lie 30 degrees either
    // side of the shaft, the first one counter-clockwise.
    QVERIFY(std::abs(length(first) - 1.5) < 1e-9);
    QVERIFY(std::abs(length(second) - 1.5) < 1e-9);
    QVERIFY(std::abs(angle_between(back, first) - thirty_degrees) < 1e-9);
    // The second stroke lies clockwise, at -30 degrees, hence the plus sign.
    QVERIFY(std::abs(angle_between(back, second) + thirty_degrees) < 1e-9);
}

// 1.5 / length overflows for an arrow this short, though its direction is still there.
void TestTranslationGeometry::arrow_head_of_a_subnormal_arrow()
{
    // 1.5 / 8.2e-320 is about 1.8e319, beyond the largest double, and that infinity times the
    // arrow's zero y would be NaN.
    const WorldPoint q{8.2e-320, 0};
    const ArrowHead head = translation::arrow_head({0, 0}, q, thirty_degrees);
    // The arrow points right, so back is (-1, 0); turned 30 degrees counter-clockwise it is (-cos,
    // -sin). Adding q.x changes nothing at this size.
    QCOMPARE(head.first.x, -1.5 * std::cos(thirty_degrees));
    QCOMPARE(head.first.y, -1.5 * std::sin(thirty_degrees));
    QCOMPARE(head.second.x, -1.5 * std::cos(thirty_degrees));
    QCOMPARE(head.second.y, 1.5 * std::sin(thirty_degrees));
}

// Near the smallest double, hypot(5e-324, 5e-324) rounds to 5e-324 itself: taken as it is,
// the direction would be (1, 1) and the strokes sqrt 2 times too long.
void TestTranslationGeometry::arrow_head_of_a_diagonal_subnormal_arrow()
{
    const WorldPoint q{5e-324, 5e-324};
    const ArrowHead head = translation::arrow_head({0, 0}, q, thirty_degrees);
    // QCOMPARE on doubles allows a relative difference of about 1e-12, so the length need not
    // match to the last bit.
    QCOMPARE(std::hypot(head.first.x - q.x, head.first.y - q.y), 1.5);
    QCOMPARE(std::hypot(head.second.x - q.x, head.second.y - q.y), 1.5);
}

void TestTranslationGeometry::arrow_head_collapses_for_a_point_arrow()
{
    // With no length there is no direction, and dividing by it would give NaN; both strokes end at
    // the tip instead.
    const WorldPoint q{2.5, -1};
    const ArrowHead head = translation::arrow_head(q, q, thirty_degrees);
    QCOMPARE(head.first, q);
    QCOMPARE(head.second, q);
}

void TestTranslationGeometry::arrow_copy_data()
{
    QTest::addColumn<WorldPoint>("middle");
    QTest::addColumn<WorldPoint>("p");
    QTest::addColumn<WorldPoint>("q");
    QTest::newRow("on the arrow's own middle")
        << WorldPoint{-1, 6.5} << WorldPoint{-9, 5} << WorldPoint{7, 8};
    // Half the arrow is (8, 1.5), so this copy runs from (7, -12.5) to (23, -9.5).
    QTest::newRow("far away") << WorldPoint{15, -11} << WorldPoint{-9, 5} << WorldPoint{7, 8};
    QTest::newRow("a point arrow") << WorldPoint{3, 3} << WorldPoint{1, 1} << WorldPoint{1, 1};
}

void TestTranslationGeometry::arrow_copy()
{
    QFETCH(WorldPoint, middle);
    QFETCH(WorldPoint, p);
    QFETCH(WorldPoint, q);
    const ArrowCopy copy = translation::arrow_copy(middle, p, q);
    // The same difference and the given middle together leave only one possible copy.
    QCOMPARE(copy.q - copy.p, q - p);
    QCOMPARE(translation::midpoint(copy.p, copy.q), middle);
}

// No application object is created: nothing here draws or needs an event loop.
QTEST_APPLESS_MAIN(TestTranslationGeometry)
#include "tst_translation_geometry.moc"
