// The rotation without a window: a canvas with no host, 800 x 800 pixels, so that the world
// runs from -20 to 20 both ways at 20 pixels a unit, and an animator whose frames come at once.
// The expected images are worked out by hand from the offsets of the vertices from O.

#include "rotation/rotation_scene.h"
#include "tests/rotation/form3_mode_table.h"
#include "tests/rotation/rotation_pictures.h"
#include "tests/support/layers.h"
#include "tests/support/scripted_clock.h"

#include <QtTest>

#include <functional>

using namespace zukei;
using namespace zukei::test;

// The test tables store these types in QVariant-like columns through addColumn and QFETCH, which
// need them known to Qt's meta-type system. The macro specialises a Qt template, so it stands at
// global scope with qualified names.
Q_DECLARE_METATYPE(zukei::WorldPoint)
Q_DECLARE_METATYPE(zukei::RotationMode)
Q_DECLARE_METATYPE(zukei::SceneControls)
Q_DECLARE_METATYPE(zukei::TraceTicks)

namespace {

using Reactions = std::function<void(RotationScene&)>;

// The members are built in the order of declaration, and the scene needs the canvas and the
// animator, which in turn needs the clock. The constructor leaves the start figure in Editing and
// sets no angle, so a test that depends on the angle sets it itself.
struct Fixture {
    ScriptedClock clock;
    Animator animator{clock};
    Canvas canvas{nullptr, QSize(800, 800)};
    RotationScene scene{canvas, animator};

    Fixture()
    {
        scene.load_step();
        scene.start_figure();
    }
};

// The controls expected in Editing with the manual button shown; the rows that end in the starting
// state share them.
const SceneControls editing{automatic_text, editing_instruction, true};

} // namespace

// This one has to wait until here because the alias is declared in the unnamed namespace above.
Q_DECLARE_METATYPE(Reactions)

class TestRotationScene : public QObject {
    Q_OBJECT

private slots:
    void quarter_turn_images_data();
    void quarter_turn_images();
    void modes_follow_the_reactions_data();
    void modes_follow_the_reactions();
    void frame_k_shows_its_angle_data();
    void frame_k_shows_its_angle();
    void frames_after_manual_steps_show_the_further_steps_data();
    void frames_after_manual_steps_show_the_further_steps();
    void a_drag_of_o_snaps_to_the_grid();
};

// For A about the start O, the offset (18, 4.9) becomes (-4.9, 18), and adding O (-2, -5.9) gives
// (-6.9, 12.1).
void TestRotationScene::quarter_turn_images_data()
{
    QTest::addColumn<WorldPoint>("o");
    QTest::addColumn<WorldPoint>("a");
    QTest::addColumn<WorldPoint>("b");
    QTest::addColumn<WorldPoint>("c");

    // A quarter turn takes the offset (x, y) from O to (-y, x).
    // Offsets from (-2, -5.9): A (18, 4.9), B (3, -3.1), C (16, -3.1).
    QTest::newRow("about the start O")
        << start_o << WorldPoint{-6.9, 12.1} << WorldPoint{1.1, -2.9} << WorldPoint{1.1, 10.1};
    // Offsets from the origin: the vertices themselves.
    QTest::newRow("about the origin")
        << WorldPoint{0, 0} << WorldPoint{1, 16} << WorldPoint{9, 1} << WorldPoint{9, 14};
}

void TestRotationScene::quarter_turn_images()
{
    QFETCH(WorldPoint, o);
    QFETCH(WorldPoint, a);
    QFETCH(WorldPoint, b);
    QFETCH(WorldPoint, c);
    Fixture f;
    // In the first row this drag ends where it began. The grid is not switched on here, so O is
    // expected at exactly the point given, not at a grid point.
    drag(f.scene, start_o, o);
    QCOMPARE(f.scene.point_o(), o);
    f.scene.set_angle_text(QStringLiteral("90"));
    f.scene.automatic();
    QCOMPARE(f.scene.mode(), RotationMode::Rotated);
    // The scene keeps the angle in radians: 90 degrees is pi / 2.
    QCOMPARE(f.scene.rotation_angle(), 1.5707963267948966);

    const QImage& overlay = f.canvas.overlay_image();
    QVERIFY(shows_triangle(f.canvas, a, b, c));
    // The primed labels above and to the right of the images.
    for (const WorldPoint p : {a, b, c})
        QVERIFY(ink_in(f.canvas, overlay, {p.x + 0.3, p.y + 1.2}, {p.x + 1.5, p.y + 0.1}, black) >
                10);
    // The overlay must no longer hold the figure at its old place; once the rotation has started,
    // it belongs to the persistent layer.
    QVERIFY(!ink_near(f.canvas, overlay, start_a, side_red));
    // The figure itself and O stay beneath, on the persistent layer.
    const QImage& persistent = f.canvas.persistent_image();
    for (const WorldPoint p : {start_a, start_b, start_c})
        QVERIFY(ink_near(f.canvas, persistent, p, side_red));
    QVERIFY(ink_near(f.canvas, persistent, o, black, 1));
    QVERIFY(!ink_near(f.canvas, persistent, a, side_red));
}

// The last two columns tell manual steps and animation frames apart: steps is the count the scene
// still holds at the end, pauses the waits of the animation. A fresh rotation has 30 frames with a
// pause between neighbours, so 29 pauses.
void TestRotationScene::modes_follow_the_reactions_data()
{
    QTest::addColumn<Reactions>("reactions");
    QTest::addColumn<RotationMode>("mode");
    QTest::addColumn<SceneControls>("controls");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("pauses");

    // Builds a reaction of n manual steps. The inner lambda copies n, because it runs in the test
    // function, long after this call has returned.
    const auto manual = [](int n) {
        return [n](RotationScene& s) {
            for (int i = 0; i < n; ++i)
                s.manual_step();
        };
    };
    const SceneControls stepping{automatic_text, manual_instruction, true};
    QTest::newRow("start figure") << Reactions([](RotationScene&) {}) << RotationMode::Editing
                                  << editing << 0 << 0;
    QTest::newRow("first manual step")
        << Reactions(manual(1)) << RotationMode::Rotating << stepping << 1 << 0;
    QTest::newRow("29 manual steps")
        << Reactions(manual(29)) << RotationMode::Rotating << stepping << 29 << 0;
    // The step that completes the turn also sets the count back to 0, hides the manual button and
    // turns the automatic button into the undo. The hint stays the one for manual steps.
    QTest::newRow("thirtieth manual step")
        << Reactions(manual(30)) << RotationMode::Rotated
        << SceneControls{undo_text, manual_instruction, false} << 0 << 0;
    QTest::newRow("manual step once rotated is refused")
        << Reactions(manual(31)) << RotationMode::Rotated
        << SceneControls{undo_text, manual_instruction, false} << 0 << 0;
    QTest::newRow("automatic rotation")
        << Reactions([](RotationScene& s) { s.automatic(); }) << RotationMode::Rotated
        << SceneControls{undo_text, QString(), false} << 0 << 29;
    // The manual steps stay counted until the undo.
    QTest::newRow("ten manual steps, then automatic") << Reactions([manual](RotationScene& s) {
        // The first call builds the reaction and the second runs it. The animation shows step 10
        // again as its frame 0 and ends with step 30 as frame 20: 21 frames, hence 20 pauses.
        manual(10)(s);
        s.automatic();
    }) << RotationMode::Rotated << SceneControls{undo_text, manual_instruction, false}
                                                      << 10 << 20;
    QTest::newRow("undo") << Reactions([](RotationScene& s) {
        // The same method does both: the first call rotates, the second undoes it. The undo is not
        // animated, so the pauses stay at 29.
        s.automatic();
        s.automatic();
    }) << RotationMode::Editing
                          << editing << 0 << 29;
    QTest::newRow("rotation by 0 ends at once") << Reactions([](RotationScene& s) {
        s.set_angle_text(QStringLiteral("0"));
        s.automatic();
    }) << RotationMode::Rotated << SceneControls{undo_text, QString(), false}
                                                << 0 << 0;
    // A resize: the load step finds the manual button hidden and leaves it so.
    QTest::newRow("load step once rotated") << Reactions([](RotationScene& s) {
        s.automatic();
        s.load_step();
        s.redraw();
    }) << RotationMode::Editing << SceneControls{automatic_text, editing_instruction, false}
                                            << 0 << 29;
    QTest::newRow("manual step refused while its button is hidden")
        << Reactions([](RotationScene& s) {
               // The mode is Editing again here, but the button is still hidden, and that alone
               // must refuse the step: the mode and the count stay as they were.
               s.automatic();
               s.load_step();
               s.redraw();
               s.manual_step();
           })
        << RotationMode::Editing << SceneControls{automatic_text, editing_instruction, false} << 0
        << 29;
    // Unlike the two rows before, this sequence ends with show_manual_button(), so the controls
    // are those of the first row again. The 29 pauses are those of the earlier rotation.
    QTest::newRow("initial screen once rotated") << Reactions([](RotationScene& s) {
        s.automatic();
        s.load_step();
        s.start_figure();
        s.show_manual_button();
    }) << RotationMode::Editing << editing << 0 << 29;
}

void TestRotationScene::modes_follow_the_reactions()
{
    QFETCH(Reactions, reactions);
    QFETCH(RotationMode, mode);
    QFETCH(SceneControls, controls);
    QFETCH(int, steps);
    QFETCH(int, pauses);
    Fixture f;
    reactions(f.scene);
    // The frames come at once, so automatic() has run its whole animation before the reaction
    // returns.
    QVERIFY(!f.scene.animating());
    QCOMPARE(f.scene.mode(), mode);
    QCOMPARE(f.scene.controls().automatic, controls.automatic);
    QCOMPARE(f.scene.controls().hint, controls.hint);
    QCOMPARE(f.scene.controls().manual_shown, controls.manual_shown);
    QCOMPARE(f.scene.step_count(), steps);
    QCOMPARE(f.clock.pauses(), pauses);
    QCOMPARE(f.scene.drag_state(), DragState::Idle);
    // Only a rotation leaves pixels on the persistent layer.
    QCOMPARE(count_pixels_unlike(f.canvas.persistent_image(), Qt::white) > 0,
             mode != RotationMode::Editing);
}

// For A in frame 4, at 15 degrees: x = 18 cos 15° - 4.9 sin 15° - 2 = 14.1185 and y = 18 sin 15° +
// 4.9 cos 15° - 5.9 = 3.4918. The two rows at 45 degrees differ in their ticks alone, which ties
// each hatching to its own tick.
void TestRotationScene::frame_k_shows_its_angle_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<WorldPoint>("a");
    QTest::addColumn<WorldPoint>("b");
    QTest::addColumn<WorldPoint>("c");
    QTest::addColumn<TraceTicks>("ticks");

    // A rotation by 90: frame k shows k + 1 thirtieths, 3 (k + 1) degrees. The offsets from O,
    // (18, 4.9), (3, -3.1) and (16, -3.1), turned by cos and sin of that angle.
    QTest::newRow("frame 4 at 15 degrees, OA hatched")
        << 4 << 15.0 << WorldPoint{14.1185, 3.4918} << WorldPoint{1.7001, -8.1179}
        << WorldPoint{14.2572, -4.7533} << TraceTicks{true, false, false};
    QTest::newRow("frame 14 at 45 degrees, OA hatched")
        << 14 << 45.0 << WorldPoint{7.2631, 10.2927} << WorldPoint{2.3134, -5.9707}
        << WorldPoint{11.5057, 3.2217} << TraceTicks{true, false, false};
    QTest::newRow("frame 14 at 45 degrees, OB hatched")
        << 14 << 45.0 << WorldPoint{7.2631, 10.2927} << WorldPoint{2.3134, -5.9707}
        << WorldPoint{11.5057, 3.2217} << TraceTicks{false, true, false};
    QTest::newRow("frame 28 at 87 degrees, nothing hatched")
        << 28 << 87.0 << WorldPoint{-5.9512, 12.3318} << WorldPoint{1.2528, -3.0664}
        << WorldPoint{1.9331, 9.9158} << TraceTicks{};
}

void TestRotationScene::frame_k_shows_its_angle()
{
    QFETCH(int, k);
    QFETCH(double, degrees);
    QFETCH(WorldPoint, a);
    QFETCH(WorldPoint, b);
    QFETCH(WorldPoint, c);
    QFETCH(TraceTicks, ticks);
    Fixture f;
    f.scene.set_angle_text(QStringLiteral("90"));
    f.scene.set_trace_ticks(ticks);
    // These values make the test fail if the pause never comes: triangle stays false and beyond
    // stays -1, not 0.
    bool triangle = false;
    bool figure_beneath = false;
    int radius_ink = 0;
    int arc_ink = 0;
    int oa_hatch = -1;
    int ob_hatch = -1;
    int beyond = -1;
    // Frame k is drawn just before pause k + 1.
    f.clock.at_pause(k + 1, [&] {
        const Canvas& canvas = f.canvas;
        const QImage& overlay = canvas.overlay_image();
        triangle = shows_triangle(canvas, a, b, c);
        figure_beneath = ink_near(canvas, canvas.persistent_image(), start_a, side_red) &&
                         ink_near(canvas, canvas.persistent_image(), start_o, black, 1);
        // The trace of OA: the radius to A', the dotted arc half-way round.
        radius_ink =
            ink_count(canvas, overlay, polar(start_o, len_a / 2, dir_a + degrees), trace_blue);
        // Half the angle at the full radius is the middle of the arc, well away from both radii.
        arc_ink =
            ink_count(canvas, overlay, polar(start_o, len_a, dir_a + degrees / 2), trace_blue);
        // Six tenths of the radius at half the angle lies inside the sector, clear of its arc and
        // its radii, so ink there comes from the hatching.
        oa_hatch = ink_count(canvas, overlay, polar(start_o, len_a * 0.6, dir_a + degrees / 2),
                             trace_blue);
        ob_hatch = ink_count(canvas, overlay, polar(start_o, len_b * 0.6, dir_b + degrees / 2),
                             trace_purple);
        // Nothing swept past the image yet.
        beyond = ink_count(canvas, overlay, polar(start_o, len_a * 0.6, dir_a + degrees + 10),
                           trace_blue);
    });
    f.scene.automatic();
    QVERIFY(triangle);
    QVERIFY(figure_beneath);
    QVERIFY(radius_ink > 0);
    QVERIFY(arc_ink > 0);
    // Checked both ways: a ticked sector must be hatched, and an unticked one must stay blank.
    QCOMPARE(oa_hatch > 0, ticks.a);
    QCOMPARE(ob_hatch > 0, ticks.b);
    QCOMPARE(beyond, 0);
}

// After manual steps, frame k shows step manual + k, not k + 1 as in a fresh rotation. The sum
// must stay below 30, because no pause follows the last frame.
void TestRotationScene::frames_after_manual_steps_show_the_further_steps_data()
{
    QTest::addColumn<int>("manual");
    QTest::addColumn<int>("k");

    QTest::newRow("after 10 steps, frame 0 is step 10 again") << 10 << 0;
    QTest::newRow("after 10 steps, frame 9 is step 19") << 10 << 9;
    QTest::newRow("after 1 step, frame 27 is step 28") << 1 << 27;
}

void TestRotationScene::frames_after_manual_steps_show_the_further_steps()
{
    QFETCH(int, manual);
    QFETCH(int, k);
    // With every trace hatched, the comparison of the images covers the hatching as well.
    const TraceTicks all{true, true, true};
    Fixture stepped;
    stepped.scene.set_angle_text(QStringLiteral("90"));
    stepped.scene.set_trace_ticks(all);
    // This scene gets to the same step by hand and serves as the reference picture.
    for (int i = 0; i < manual + k; ++i)
        stepped.scene.manual_step();

    Fixture animated;
    animated.scene.set_angle_text(QStringLiteral("90"));
    animated.scene.set_trace_ticks(all);
    for (int i = 0; i < manual; ++i)
        animated.scene.manual_step();
    QImage frame;
    // The overlay is kept as it stands at this pause, since the animation goes on to redraw it up
    // to the full angle.
    animated.clock.at_pause(k + 1, [&] { frame = animated.canvas.overlay_image(); });
    animated.scene.automatic();
    QVERIFY(!frame.isNull());
    // Pixel for pixel, so an animated frame may not differ from the manual step even in rounding
    // that shows.
    QVERIFY(frame == stepped.canvas.overlay_image());
}

void TestRotationScene::a_drag_of_o_snaps_to_the_grid()
{
    Fixture f;
    f.canvas.set_grid(true);
    // The press lies about 0.36 units from O (-2, -5.9), near enough to take hold of it. O snaps
    // at once, before any move: (-2.3, -5.7) rounds to (-2, -6).
    f.scene.mouse_down({-2.3, -5.7});
    QCOMPARE(f.scene.drag_target(), RotationDragTarget::O);
    QCOMPARE(f.scene.point_o(), (WorldPoint{-2, -6}));
    f.scene.mouse_move({-1.4, -5.4});
    f.scene.mouse_up({-1.4, -5.4});
    // (-1.4, -5.4) rounds to (-1, -5). The inner parentheses keep the comma in the braces from
    // splitting the macro's arguments.
    QCOMPARE(f.scene.point_o(), (WorldPoint{-1, -5}));
    QVERIFY(ink_near(f.canvas, f.canvas.overlay_image(), {-1, -5}, black, 1));
    // The overlay must have been redrawn, leaving no mark of O at its old place.
    QVERIFY(!ink_near(f.canvas, f.canvas.overlay_image(), start_o, black, 2));
}

// The test class is declared in a source file, so the moc output has to be included below it;
// without that its meta-object would be undefined at link time.
QTEST_MAIN(TestRotationScene)
#include "tst_rotation_scene.moc"
