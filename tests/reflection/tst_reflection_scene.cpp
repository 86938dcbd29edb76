// The reflection without a window: a canvas of the designed size with no host, and an animator
// whose frames come at once. The axes are slanted, so that the foot of each perpendicular has
// both coordinates to get right; every expected point is worked out by hand.
#include "reflection/reflection_scene.h"
#include "tests/support/scripted_clock.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace zukei;
using namespace zukei::test;

Q_DECLARE_METATYPE(zukei::WorldPoint)

namespace {

using Target = ReflectionScene::DragTarget;

constexpr int frame_count = 41;

/// A, B, C, or where the pictures put them.
struct Vertices {
    WorldPoint a;
    WorldPoint b;
    WorldPoint c;
};

/// The triangle every row reflects: the start triangle with B moved in, so that each image
/// stays on the canvas.
constexpr Vertices abc{{-4, 7}, {-10, -1}, {-8, -6}};

/// One slanted axis and what it does to ABC.
struct Axis {
    WorldPoint p1;
    WorldPoint p2;
    Vertices feet;  ///< of the perpendiculars from A, B, C: the image flat on the axis
    Vertices image; ///< A'B'C', each vertex as far beyond its foot as it lies before it
};

} // namespace

Q_DECLARE_METATYPE(Axis)

namespace {

// Colours as anti-aliasing leaves them: a pixel of the colour with some coverage, on the
// transparent overlay or blended onto the white persistent layer.
bool bluish(QColor c)
{
    return c.alpha() > 60 && c.blue() - std::max(c.red(), c.green()) > 60;
}
bool reddish(QColor c)
{
    return c.alpha() > 60 && c.red() - std::max(c.green(), c.blue()) > 60;
}
bool blackish(QColor c)
{
    return c.alpha() > 100 && std::max({c.red(), c.green(), c.blue()}) < 110;
}

using PixelTest = std::function<bool(QColor)>;

/// Whether some pixel of `image` within `radius` pixels of world point `at` passes `test`.
bool ink_near(const Canvas& canvas, const QImage& image, WorldPoint at, const PixelTest& test,
              int radius = 1)
{
    const QPointF centre = canvas.to_pixel(at);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(int(std::floor(centre.x())) + dx, int(std::floor(centre.y())) + dy);
            if (image.rect().contains(p) && test(image.pixelColor(p)))
                return true;
        }
    }
    return false;
}

int count_ink(const QImage& image, const PixelTest& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixelColor(x, y)))
                ++count;
        }
    }
    return count;
}

WorldPoint middle(WorldPoint a, WorldPoint b)
{
    return 0.5 * (a + b);
}

/// Ink passing `test` at the middle of each side of `v`. A triangle flat on a line has its
/// sides along that line, so its middles lie there too.
bool sides_at(const Canvas& canvas, const QImage& image, const Vertices& v, const PixelTest& test)
{
    return ink_near(canvas, image, middle(v.a, v.b), test) &&
           ink_near(canvas, image, middle(v.b, v.c), test) &&
           ink_near(canvas, image, middle(v.c, v.a), test);
}

/// The dotted guides from A, B, C, seen where they pass `through`: a dot falls within two
/// pixels of any point of such a line.
bool guides_through(const Canvas& canvas, const QImage& image, const Vertices& through)
{
    return ink_near(canvas, image, through.a, bluish, 2) &&
           ink_near(canvas, image, through.b, bluish, 2) &&
           ink_near(canvas, image, through.c, bluish, 2);
}

/// Presses on `from`, moves in steps of half a unit to `to` and lets go there, then puts the
/// point exactly at `to`, where the sum of the steps may have missed it by a rounding.
void drag(ReflectionScene& scene, Target target, WorldPoint from, WorldPoint to)
{
    scene.mouse_down(from);
    const WorldPoint d = to - from;
    const int steps = std::max(1, int(std::ceil(std::hypot(d.x, d.y) / 0.5)));
    for (int i = 1; i <= steps; ++i)
        scene.mouse_move(from + (double(i) / steps) * d);
    scene.mouse_up(to);
    scene.set_point(target, to);
}

/// The start figure on the designed canvas (846 x 560 pixels, 20 to a unit), reshaped by
/// dragging into ABC and `axis`.
struct Fixture {
    ScriptedClock clock;
    Animator animator{clock};
    Canvas canvas{nullptr, QSize(846, 560)};
    ReflectionScene scene{canvas, animator};

    explicit Fixture(const Axis& axis)
    {
        scene.load_step();
        scene.start_figure();
        drag(scene, Target::B, scene.point_b(), abc.b);
        drag(scene, Target::AxisP1, scene.axis_p1(), axis.p1);
        drag(scene, Target::AxisP2, scene.axis_p2(), axis.p2);
        clock.reset();
    }

    const QImage& persistent() const { return canvas.persistent_image(); }
    const QImage& overlay() const { return canvas.overlay_image(); }
};

// y = x: a point (x, y) goes to (y, x), its foot to ((x + y) / 2, (x + y) / 2).
const Axis diagonal{
    {-10, -10}, {10, 10}, {{1.5, 1.5}, {-5.5, -5.5}, {-7, -7}}, {{7, -4}, {-1, -10}, {-6, -8}}};
// y = x / 2 through the origin: the reflection (3x + 4y, 4x - 3y) / 5.
const Axis half_slope{{-10, -5},
                      {10, 5},
                      {{-0.4, -0.2}, {-8.4, -4.2}, {-8.8, -4.4}},
                      {{3.2, -7.4}, {-6.8, -7.4}, {-9.6, -2.8}}};
// x = 2 + y / 2, drawn only from (2, 0) to (3, 2): about (2, 0) the reflection is
// (-3x + 4y, 4x + 3y) / 5, and A's foot lies beyond the drawn segment.
const Axis steep_short{{2, 0},
                       {3, 2},
                       {{3.6, 3.2}, {-0.8, -5.6}, {-2.4, -8.8}},
                       {{11.2, -0.6}, {8.4, -10.2}, {3.2, -11.6}}};

void add_axis_rows()
{
    QTest::addColumn<Axis>("axis");
    QTest::newRow("y = x") << diagonal;
    QTest::newRow("y = x / 2") << half_slope;
    QTest::newRow("x = 2 + y / 2, a short segment") << steep_short;
}

} // namespace

class TestReflectionScene : public QObject {
    Q_OBJECT

private slots:
    void reflection_ends_at_the_mirror_image_data();
    void reflection_ends_at_the_mirror_image();
    void frames_turn_the_triangle_over_the_axis_data();
    void frames_turn_the_triangle_over_the_axis();
    void turning_over_by_hand_data();
    void turning_over_by_hand();
    void a_cancelled_reflection_keeps_its_texts();
    void presses_and_the_load_step_by_mode();
};

void TestReflectionScene::reflection_ends_at_the_mirror_image_data()
{
    add_axis_rows();
}

void TestReflectionScene::reflection_ends_at_the_mirror_image()
{
    QFETCH(Axis, axis);
    Fixture f(axis);
    QVERIFY(ink_near(f.canvas, f.persistent(), middle(axis.p1, axis.p2), blackish));

    f.scene.automatic();
    QVERIFY(!f.scene.animating());
    QCOMPARE(f.clock.pauses(), frame_count);
    QCOMPARE(f.clock.total_ms(), frame_count * 70);
    QCOMPARE(f.scene.mode(), ReflectionMode::Reflected);
    QCOMPARE(f.scene.controls().automatic, QStringLiteral("元に戻す"));
    QCOMPARE(f.scene.controls().hint, QStringLiteral("△ABCを移動させてみましょう。"));
    // The construction on the persistent layer: the axis, ABC in red, A'B'C' in blue and the
    // guides, each through the foot half way to the image.
    const Canvas& c = f.canvas;
    QVERIFY(ink_near(c, f.persistent(), middle(axis.p1, axis.p2), blackish));
    QVERIFY(sides_at(c, f.persistent(), abc, reddish));
    QVERIFY(sides_at(c, f.persistent(), axis.image, bluish));
    QVERIFY(guides_through(c, f.persistent(), axis.feet));
    // The overlay keeps the last frame: the image alone.
    QVERIFY(sides_at(c, f.overlay(), axis.image, bluish));
    QCOMPARE(count_ink(f.overlay(), reddish), 0);
    // The stored figure is not moved by its reflection.
    QCOMPARE(f.scene.point_a(), abc.a);
    QCOMPARE(f.scene.axis_p2(), axis.p2);

    // The same button undoes it: the axis and ABC, nothing of the image.
    f.scene.automatic();
    QCOMPARE(f.clock.pauses(), frame_count);
    QCOMPARE(f.scene.mode(), ReflectionMode::Editing);
    QCOMPARE(f.scene.controls().automatic, QStringLiteral("対称移動(自動)"));
    QCOMPARE(f.scene.controls().hint, QStringLiteral("△ABCの形や軸を変えてみましょう。"));
    QCOMPARE(count_ink(f.persistent(), bluish) + count_ink(f.persistent(), reddish), 0);
    QCOMPARE(count_ink(f.overlay(), bluish), 0);
    QVERIFY(ink_near(c, f.persistent(), middle(axis.p1, axis.p2), blackish));
    QVERIFY(sides_at(c, f.overlay(), abc, reddish));
}

void TestReflectionScene::frames_turn_the_triangle_over_the_axis_data()
{
    add_axis_rows();
}

void TestReflectionScene::frames_turn_the_triangle_over_the_axis()
{
    QFETCH(Axis, axis);
    Fixture f(axis);
    // Pause n follows frame n - 1: frame 0 at the phase -pi, 20 at -pi/2, 40 at 0.
    std::vector<QImage> overlays;
    std::vector<QImage> persistents;
    QStringList texts;
    for (const int pause : {1, 21, 41}) {
        f.clock.at_pause(pause, [&] {
            overlays.push_back(f.overlay().copy());
            persistents.push_back(f.persistent().copy());
            texts << f.scene.controls().automatic;
        });
    }
    f.scene.automatic();
    QCOMPARE(overlays.size(), std::size_t(3));
    // The texts change only once the image has arrived.
    QCOMPARE(texts, QStringList(3, QStringLiteral("対称移動（自動）")));
    const Canvas& c = f.canvas;

    // The first frame: the image still on ABC.
    QVERIFY(sides_at(c, overlays[0], abc, bluish));
    QVERIFY(!ink_near(c, overlays[0], middle(axis.image.a, axis.image.b), bluish));
    // Half way: flat on the axis, the guides reaching the feet.
    QVERIFY(sides_at(c, overlays[1], axis.feet, bluish));
    QVERIFY(guides_through(
        c, overlays[1],
        {middle(abc.a, axis.feet.a), middle(abc.b, axis.feet.b), middle(abc.c, axis.feet.c)}));
    QVERIFY(!ink_near(c, overlays[1], middle(abc.a, abc.b), bluish));
    QVERIFY(!ink_near(c, overlays[1], middle(axis.image.a, axis.image.b), bluish));
    // The last frame: at the mirror place, the guides through the feet.
    QVERIFY(sides_at(c, overlays[2], axis.image, bluish));
    QVERIFY(guides_through(c, overlays[2], axis.feet));
    QVERIFY(!ink_near(c, overlays[2], middle(abc.a, abc.b), bluish));

    // Beneath the frames, ABC in red on the axis; the image comes there only at the end.
    for (const QImage& persistent : persistents) {
        QVERIFY(sides_at(c, persistent, abc, reddish));
        QVERIFY(ink_near(c, persistent, middle(axis.p1, axis.p2), blackish));
        QCOMPARE(count_ink(persistent, bluish), 0);
    }
    QCOMPARE(count_ink(overlays[0], reddish), 0);
}

void TestReflectionScene::turning_over_by_hand_data()
{
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<WorldPoint>("pointer");
    QTest::addColumn<int>("where"); ///< 0 on ABC, 1 flat on the axis, 2 at the mirror place
    QTest::newRow("y = x, straight below the origin: flat on the axis")
        << diagonal << WorldPoint{0, -5} << 1;
    QTest::newRow("y = x / 2, right of the origin: at the mirror place")
        << half_slope << WorldPoint{7, 0} << 2;
    QTest::newRow("x = 2 + y / 2, left of the origin: back on ABC")
        << steep_short << WorldPoint{-5, 0} << 0;
    QTest::newRow("x = 2 + y / 2, straight above, folded below: flat on the axis")
        << steep_short << WorldPoint{0, 6} << 1;
}

void TestReflectionScene::turning_over_by_hand()
{
    QFETCH(Axis, axis);
    QFETCH(WorldPoint, pointer);
    QFETCH(int, where);
    Fixture f(axis);
    f.scene.automatic();
    const Target last_dragged = f.scene.drag_target();
    // A press anywhere holds the image; it grabs and moves no point.
    f.scene.mouse_down({15, 10});
    QCOMPARE(f.scene.drag_state(), DragState::Dragging);
    f.scene.mouse_move(pointer);
    f.scene.mouse_up(pointer);
    QCOMPARE(f.scene.drag_target(), last_dragged);
    QCOMPARE(f.scene.point_a(), abc.a);
    QCOMPARE(f.scene.point_b(), abc.b);
    QCOMPARE(f.scene.point_c(), abc.c);
    QCOMPARE(f.scene.axis_p1(), axis.p1);
    QCOMPARE(f.scene.axis_p2(), axis.p2);

    const Vertices places[] = {abc, axis.feet, axis.image};
    const Canvas& c = f.canvas;
    for (int i = 0; i < 3; ++i) {
        const Vertices& v = places[i];
        QCOMPARE(sides_at(c, f.overlay(), v, bluish), i == where);
    }
    QCOMPARE(count_ink(f.overlay(), reddish), 0);
    // The construction stays beneath.
    QVERIFY(sides_at(c, f.persistent(), axis.image, bluish));
}

void TestReflectionScene::a_cancelled_reflection_keeps_its_texts()
{
    Fixture f(diagonal);
    f.clock.at_pause(20, [&] { f.animator.cancel(); });
    f.scene.automatic();
    QCOMPARE(f.clock.pauses(), 20);
    QVERIFY(!f.scene.animating());
    QCOMPARE(f.scene.controls().automatic, QStringLiteral("対称移動（自動）"));
    QCOMPARE(f.scene.controls().hint, QStringLiteral("△ABCの形や軸の向きを変えてみましょう。"));
    // Nothing of the end: no image beneath, the overlay left at frame 19, short of the axis.
    QCOMPARE(count_ink(f.persistent(), bluish), 0);
    QVERIFY(!sides_at(f.canvas, f.overlay(), diagonal.feet, bluish));
    QVERIFY(count_ink(f.overlay(), bluish) > 0);
}

void TestReflectionScene::presses_and_the_load_step_by_mode()
{
    Fixture f(diagonal);
    // Editing: A within reach of the press jumps to it and is dragged.
    f.scene.mouse_down({-3.6, 7.2});
    QCOMPARE(f.scene.drag_target(), Target::A);
    QCOMPARE(f.scene.point_a(), (WorldPoint{-3.6, 7.2}));
    f.scene.mouse_up({-3.6, 7.2});
    f.scene.set_point(Target::A, abc.a);
    // None names no point: nothing moves.
    f.scene.set_point(Target::None, {0, 0});
    QCOMPARE(f.scene.point_a(), abc.a);
    QCOMPARE(f.scene.axis_p1(), diagonal.p1);

    f.scene.automatic();
    // Reflected: the same press moves nothing, and holds a drag until the release.
    f.scene.mouse_down({-3.6, 7.2});
    QCOMPARE(f.scene.drag_state(), DragState::Dragging);
    QCOMPARE(f.scene.point_a(), abc.a);

    // The load step ends the drag and brings the Editing mode with its first texts; the
    // figure stays until the screen draws its start figure.
    f.scene.load_step();
    QCOMPARE(f.scene.mode(), ReflectionMode::Editing);
    QCOMPARE(f.scene.drag_state(), DragState::Idle);
    QCOMPARE(f.scene.controls().automatic, QStringLiteral("対称移動（自動）"));
    QCOMPARE(f.scene.controls().hint, QStringLiteral("△ABCの形や軸の向きを変えてみましょう。"));
    f.scene.start_figure();
    QCOMPARE(f.scene.point_b(), (WorldPoint{-14, -1}));
    QCOMPARE(f.scene.axis_p1(), (WorldPoint{0, f.scene.frame().top - 1}));
}

QTEST_MAIN(TestReflectionScene)
#include "tst_reflection_scene.moc"
