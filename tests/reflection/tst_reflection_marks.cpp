// The reflection's measurements (計測) without a window, for the start figure: A(-4, 7),
// B(-14, -1), C(-8, -6) and the axis x = 0, so that the feet of the perpendiculars are (0, 7),
// (0, -1), (0, -6) and the images (4, 7), (14, -1), (8, -6); AB = sqrt 164 = 12.8,
// BC = sqrt 61 = 7.8, CA = sqrt 185 = 13.6.
#include "reflection/reflection_scene.h"
#include "tests/support/layers.h"
#include "tests/support/scripted_clock.h"

#include <QtTest>

#include <cmath>

using namespace zukei;
using namespace zukei::test;

Q_DECLARE_METATYPE(zukei::WorldPoint)

namespace {

struct Fixture {
    ScriptedClock clock;
    Animator animator{clock};
    Canvas canvas{nullptr, QSize(861, 560)};
    ReflectionScene scene{canvas, animator};

    Fixture()
    {
        scene.load_step();
        scene.start_figure();
        scene.set_measuring(true);
    }

    /// The black marks of 2 pixels on the overlay: right angles and ticks.
    std::vector<DrawnLine> marks() const
    {
        std::vector<DrawnLine> out;
        for (const DrawnLine& l : lines_on(canvas, Layer::overlay)) {
            if (l.color == colors::black && l.width == 2)
                out.push_back(l);
        }
        return out;
    }

    /// The size of the right-angle mark: 12 pixels in world units.
    double mark_size() const { return 12.0 / canvas.pixels_per_unit(); }

    /// Whether a mark runs from `from` to `to`, either way round.
    bool has_mark(WorldPoint from, WorldPoint to) const
    {
        const auto close = [](WorldPoint p, WorldPoint q) {
            return std::hypot(p.x - q.x, p.y - q.y) < 1e-3;
        };
        for (const DrawnLine& l : marks()) {
            if ((close(l.from, from) && close(l.to, to)) ||
                (close(l.from, to) && close(l.to, from)))
                return true;
        }
        return false;
    }

    /// Whether the square of the right angle stands at `foot` on the axis, on the side of
    /// x < 0: one stroke from the segment to the corner, one from the corner to the axis.
    bool right_angle_at(WorldPoint foot) const
    {
        const double s = mark_size();
        for (double dy : {s, -s}) {
            if (has_mark({foot.x - s, foot.y}, {foot.x - s, foot.y + dy}) &&
                has_mark({foot.x - s, foot.y + dy}, {foot.x, foot.y + dy}))
                return true;
        }
        return false;
    }

    /// How many ticks stand across the horizontal segment whose middle is `middle`.
    int ticks_at(WorldPoint middle) const
    {
        int n = 0;
        for (const DrawnLine& l : marks()) {
            if (std::abs(l.from.x - l.to.x) < 1e-3 && std::abs(l.from.x - middle.x) < 0.5 &&
                std::abs((l.from.y + l.to.y) / 2 - middle.y) < 1e-3)
                ++n;
        }
        return n;
    }

    QStringList overlay_texts() const
    {
        QStringList out;
        for (const DrawnText& t : texts_on(canvas, Layer::overlay))
            out << t.text;
        return out;
    }
};

const std::array<WorldPoint, 3> feet{{{0, 7}, {0, -1}, {0, -6}}};
const QStringList sides{"12.8", "7.8", "13.6"};

} // namespace

class TestReflectionMarks : public QObject {
    Q_OBJECT

private slots:
    void the_reflected_figure_shows_the_axis_as_perpendicular_bisector();
    void the_marks_come_as_the_image_crosses_the_axis_data();
    void the_marks_come_as_the_image_crosses_the_axis();
    void the_marks_stay_while_the_image_is_turned_over_and_go_when_switched_off();
};

void TestReflectionMarks::the_reflected_figure_shows_the_axis_as_perpendicular_bisector()
{
    Fixture f;
    QCOMPARE(f.overlay_texts(), (QStringList{"A", "B", "C"} + sides));
    QVERIFY(f.marks().empty());
    f.scene.automatic();
    QCOMPARE(f.scene.mode(), ReflectionMode::Reflected);
    for (std::size_t i = 0; i < feet.size(); ++i) {
        QVERIFY2(f.right_angle_at(feet[i]), qPrintable(QString::number(i)));
        // One tick on each half of AA', two on BB', three on CC'.
        const double half = std::abs(feet[i].x - (std::array{-4.0, -14.0, -8.0}[i])) / 2;
        QCOMPARE(f.ticks_at({-half, feet[i].y}), int(i) + 1);
        QCOMPARE(f.ticks_at({half, feet[i].y}), int(i) + 1);
    }
    // The sides of the triangle and of its image, each pair in one colour.
    const std::vector<DrawnText> texts = texts_on(f.canvas, Layer::overlay);
    for (int i = 0; i < 3; ++i) {
        int found = 0;
        for (const DrawnText& t : texts) {
            if (t.text == sides[i]) {
                QCOMPARE(t.color, side_colors[std::size_t(i)]);
                ++found;
            }
        }
        QCOMPARE(found, 2);
    }
}

void TestReflectionMarks::the_marks_come_as_the_image_crosses_the_axis_data()
{
    QTest::addColumn<int>("pause");
    QTest::addColumn<bool>("right_angles");
    QTest::addColumn<bool>("image_sides");
    // Pause n follows frame n - 1; frame k shows the phase -pi + k pi / 40, so frame 20 lies
    // flat on the axis.
    QTest::newRow("a quarter of the way") << 11 << false << false;
    QTest::newRow("three quarters of the way") << 31 << true << false;
}

void TestReflectionMarks::the_marks_come_as_the_image_crosses_the_axis()
{
    QFETCH(int, pause);
    QFETCH(bool, right_angles);
    QFETCH(bool, image_sides);
    Fixture f;
    bool angles_seen = false;
    int ticks_seen = -1;
    QStringList texts;
    f.clock.at_pause(pause, [&] {
        angles_seen = f.right_angle_at(feet[0]);
        ticks_seen = f.ticks_at({-2, 7});
        texts = f.overlay_texts();
    });
    f.scene.automatic();
    QCOMPARE(angles_seen, right_angles);
    QCOMPARE(ticks_seen, 0);
    QCOMPARE(texts.count(sides[0]), image_sides ? 2 : 1);
}

void TestReflectionMarks::the_marks_stay_while_the_image_is_turned_over_and_go_when_switched_off()
{
    Fixture f;
    f.scene.automatic();
    f.scene.mouse_down({5, -5});
    f.scene.mouse_move({-5, -5});
    f.scene.mouse_up({-5, -5});
    QVERIFY(f.right_angle_at(feet[1]));
    QCOMPARE(f.ticks_at({7, -1}), 2);
    QCOMPARE(f.overlay_texts().count(sides[1]), 2);
    f.scene.set_measuring(false);
    QVERIFY(f.marks().empty());
    QCOMPARE(f.overlay_texts(), (QStringList{"A'", "B'", "C'"}));
    f.scene.set_measuring(true);
    QVERIFY(f.right_angle_at(feet[2]));
}

QTEST_MAIN(TestReflectionMarks)
#include "tst_reflection_marks.moc"
