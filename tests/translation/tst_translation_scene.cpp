// The translation without a window: a canvas of the designed size with no host, and an
// animator whose frames come at once.
#include "screen/world_frame.h"
#include "tests/support/layers.h"
#include "tests/support/scripted_clock.h"
#include "translation/translation_scene.h"

#include <QtTest>

using namespace zukei;
using namespace zukei::test;

namespace {

// A scene showing the start figure, ready for input. The order of the members matters: the
// animator is given the clock, and the scene the canvas and the animator, so each is built after
// what it uses and destroyed before it.
struct Fixture {
    InstantClock clock;
    Animator animator{clock};
    Canvas canvas{nullptr, QSize(861, 560)};
    TranslationScene scene{canvas, animator};

    Fixture()
    {
        scene.load_step();
        scene.start_figure();
    }

    // True if the layer shows red near the middle of each side. Three samples pin the triangle
    // down without comparing whole images, and they stay away from the vertices.
    bool red_sides_at(const QImage& layer, WorldPoint a, WorldPoint b, WorldPoint c) const
    {
        return has_color_near(canvas, layer, 0.5 * (a + b), Qt::red, 1, 10) &&
               has_color_near(canvas, layer, 0.5 * (b + c), Qt::red, 1, 10) &&
               has_color_near(canvas, layer, 0.5 * (c + a), Qt::red, 1, 10);
    }
};

} // namespace

// Drives the scene by its button and mouse calls, then looks for colours at world points on the
// canvas layers and reads the scene's state. Each test builds its own Fixture, so nothing carries
// over from one to the next.
class TestTranslationScene : public QObject {
    Q_OBJECT

private slots:
    void manual_step_k_shows_the_image_k_thirtieths_along_data();
    void manual_step_k_shows_the_image_k_thirtieths_along();
    void automatic_translation_ends_at_the_arrows_end();
    void a_drag_reshapes_the_figure_and_snaps_to_the_grid();
    void the_green_point_drags_a_copy_of_the_arrow();
    void the_grid_never_drops_a_point_the_pointer_carries_data();
    void the_grid_never_drops_a_point_the_pointer_carries();
};

// The start figure: A(-11, 2), B(-16, -8), C(-2, -8), arrow P(-9, 5) to Q(7, 8), so the
// translation is 16 right and 3 up; the expected images are worked out by hand.
void TestTranslationScene::manual_step_k_shows_the_image_k_thirtieths_along_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<WorldPoint>("a");
    QTest::addColumn<WorldPoint>("b");
    QTest::addColumn<WorldPoint>("c");
    // 6/30 of (16, 3) is (3.2, 0.6), so A goes from (-11, 2) to (-7.8, 2.6).
    QTest::newRow("step 6: a fifth of the way")
        << 6 << WorldPoint{-7.8, 2.6} << WorldPoint{-12.8, -7.4} << WorldPoint{1.2, -7.4};
    // Half of (16, 3) is (8, 1.5), so C goes from (-2, -8) to (6, -6.5).
    QTest::newRow("step 15: half way")
        << 15 << WorldPoint{-3, 3.5} << WorldPoint{-8, -6.5} << WorldPoint{6, -6.5};
    QTest::newRow("step 30: the whole way")
        << 30 << WorldPoint{5, 5} << WorldPoint{0, -5} << WorldPoint{14, -5};
}

void TestTranslationScene::manual_step_k_shows_the_image_k_thirtieths_along()
{
    QFETCH(int, k);
    QFETCH(WorldPoint, a);
    QFETCH(WorldPoint, b);
    QFETCH(WorldPoint, c);
    Fixture f;
    for (int i = 0; i < k; ++i)
        f.scene.manual_step();
    QVERIFY(f.red_sides_at(f.canvas.overlay_image(), a, b, c));
    // The guide line from A runs through the middle of AA'.
    QVERIFY(has_color_near(f.canvas, f.canvas.overlay_image(), 0.5 * (WorldPoint{-11, 2} + a),
                           Qt::blue, 1, 10));
    // The thirtieth step completes the translation: the mode becomes Moved, the count returns to 0
    // and the manual control is hidden. Steps 6 and 15 stay in Stepping with their own count.
    QCOMPARE(f.scene.mode(), k < 30 ? TranslationMode::Stepping : TranslationMode::Moved);
    QCOMPARE(f.scene.step_count(), k < 30 ? k : 0);
    QCOMPARE(f.scene.controls().manual_shown, k < 30);
    // Manual steps wait for no frame; the clock is for the automatic run.
    QCOMPARE(f.clock.pauses(), 0);
}

void TestTranslationScene::automatic_translation_ends_at_the_arrows_end()
{
    Fixture f;
    f.scene.automatic();
    // The clock's pauses end at once, so the whole run is over when automatic() returns.
    QVERIFY(!f.scene.animating());
    QCOMPARE(f.clock.pauses(), 30);
    // One pause of 70 ms for each of the 30 steps, 2100 ms together.
    QCOMPARE(f.clock.total_ms(), 30 * 70);
    QCOMPARE(f.scene.mode(), TranslationMode::Moved);
    QVERIFY(f.red_sides_at(f.canvas.persistent_image(), {5, 5}, {0, -5}, {14, -5}));
    // The middle of P(-9, 5) and Q(7, 8).
    QCOMPARE(f.scene.green_point(), (WorldPoint{-1, 6.5}));
    QVERIFY(has_color_near(f.canvas, f.canvas.overlay_image(), {-1, 6.5}, Qt::green, 1, 10));
    QVERIFY(!f.scene.controls().manual_shown);

    // The same button undoes it.
    f.scene.automatic();
    QCOMPARE(f.scene.mode(), TranslationMode::Editing);
    // An all-white layer means that the image and the trails have both gone.
    QCOMPARE(count_pixels_unlike(f.canvas.persistent_image(), Qt::white), 0);
    QVERIFY(f.scene.controls().manual_shown);
}

void TestTranslationScene::a_drag_reshapes_the_figure_and_snaps_to_the_grid()
{
    Fixture f;
    // The press is 0.5 from C(-2, -8), off by 0.3 and 0.4, so it takes hold of C without hitting
    // it exactly.
    f.scene.mouse_down({-2.3, -7.6});
    QCOMPARE(f.scene.drag_state(), DragState::Dragging);
    QCOMPARE(f.scene.drag_target(), TranslationScene::DragTarget::C);
    f.scene.mouse_move({-1.5, -7.2});
    f.scene.mouse_up({-1.5, -7.2});
    // C goes to the pointer itself. Had the offset of the press been kept, it would be at (-1.2,
    // -7.6).
    QCOMPARE(f.scene.point_c(), (WorldPoint{-1.5, -7.2}));
    QVERIFY(f.red_sides_at(f.canvas.overlay_image(), {-11, 2}, {-16, -8}, {-1.5, -7.2}));

    f.canvas.set_grid(true);
    // 0.36 from where the first drag left C, so C is taken again, now with the grid on.
    f.scene.mouse_down({-1.8, -7.4});
    f.scene.mouse_move({-1.2, -6.7});
    f.scene.mouse_up({-1.2, -6.7});
    // (-1.2, -6.7) rounded on each axis.
    QCOMPARE(f.scene.point_c(), (WorldPoint{-1, -7}));
}

void TestTranslationScene::the_green_point_drags_a_copy_of_the_arrow()
{
    Fixture f;
    f.scene.automatic();
    f.scene.mouse_down({-1, 6.5});
    // With its middle at (3, -2.5) the copy runs from (-5, -4) to (11, -1). Blue is looked for a
    // quarter of the way along, at (-1, -3.25), clear of the green point.
    f.scene.mouse_move({3, -2.5});
    // The copy keeps the arrow's 16 right and 3 up, its middle under the pointer.
    QVERIFY(has_color_near(f.canvas, f.canvas.overlay_image(), {-1, -3.25}, Qt::blue, 1, 10));
    QVERIFY(has_color_near(f.canvas, f.canvas.overlay_image(), {3, -2.5}, Qt::green, 1, 10));
    f.scene.mouse_up({3, -2.5});
    QCOMPARE(f.scene.drag_state(), DragState::Idle);
}

void TestTranslationScene::the_grid_never_drops_a_point_the_pointer_carries_data()
{
    QTest::addColumn<WorldPoint>("to");
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("grid");
    // 0.81 units a move, within the reach of 1: the snapped point lagged up to half a unit on
    // each axis and was left behind.
    QTest::newRow("C to (6, 0) in 14 moves, grid") << WorldPoint{6, 0} << 14 << true;
    // The same path without the grid, which shows whether a failure comes from the snapping.
    QTest::newRow("C to (6, 0) in 14 moves, no grid") << WorldPoint{6, 0} << 14 << false;
    // 0.64 units a move, across the half-unit lines of both axes.
    QTest::newRow("C across half units, grid") << WorldPoint{1.6, -4.4} << 8 << true;
}

void TestTranslationScene::the_grid_never_drops_a_point_the_pointer_carries()
{
    QFETCH(WorldPoint, to);
    QFETCH(int, moves);
    QFETCH(bool, grid);
    Fixture f;
    f.canvas.set_grid(grid);
    const WorldPoint from{-2, -8};
    f.scene.mouse_down(from);
    // Evenly spaced moves, the last one at the target. Each must find C still held, so the
    // distance between two moves is what the rows vary.
    for (int i = 1; i <= moves; ++i)
        f.scene.mouse_move(from + (double(i) / moves) * (to - from));
    f.scene.mouse_up(to);
    // With the grid (1.6, -4.4) becomes (2, -4). No row ends on a half, so the direction in which
    // halves round does not matter.
    const WorldPoint expected = grid ? WorldPoint{std::round(to.x), std::round(to.y)} : to;
    QCOMPARE(f.scene.point_c(), expected);
}

// The scene draws text, and Qt's fonts need an application object.
QTEST_MAIN(TestTranslationScene)
#include "tst_translation_scene.moc"
