#include "tests/reflection/form4_probe.h"
#include "window/window_view.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <vector>

using namespace zukei;
using namespace zukei::test;

namespace {

constexpr int frame_count = 41;

/// The overlay as it was during one pause, with the mode and text a nested handler would find.
struct FrameShot {
    QImage overlay;
    ReflectionMode mode = ReflectionMode::Editing;
    QString command1;
};

/// Records the frame drawn before each of the pauses `at`.
std::vector<FrameShot> record_frames(Screen& s, const std::vector<int>& at)
{
    auto shots = std::make_shared<std::vector<FrameShot>>(at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        s.clock.at_pause(at[i], [&s, shots, i] {
            (*shots)[i] = {s.overlay().copy(), s.scene.mode(),
                           s.form.ui().automatic_button->text()};
        });
    }
    s.form.ui().automatic_button->click();
    return *shots;
}

enum class Nested {
    Command1,
    InitialScreen,
    InitialScreenThenCommand1,
    Opening,
    Resize,
    TurnOver,
};

} // namespace

Q_DECLARE_METATYPE(Nested)

class TestForm4Reflection : public QObject {
    Q_OBJECT

private slots:
    void reflection_ends_with_the_construction_data();
    void reflection_ends_with_the_construction();
    void frames_turn_the_image_over();
    void undo_shows_the_figure_that_was_reflected();
    void coincident_axis_points_stay_finite_data();
    void coincident_axis_points_stay_finite();
    void input_during_the_animation_data();
    void input_during_the_animation();
    void ending_the_program_stops_the_animation();
    void real_clock_paces_the_frames();
    void a_window_scaled_below_one_draws_its_image_thin();
};

void TestForm4Reflection::reflection_ends_with_the_construction_data()
{
    QTest::addColumn<WorldPoint>("p1");
    QTest::addColumn<WorldPoint>("p2");
    QTest::addColumn<WorldPoint>("a_image");
    QTest::addColumn<WorldPoint>("b_image");
    QTest::addColumn<WorldPoint>("c_image");
    // Axis points left where the start figure puts them (the frame's edges less one).
    const WorldPoint start_p1{0, 12.238771};
    const WorldPoint start_p2{0, -12.238771};
    QTest::newRow("start axis") << start_p1 << start_p2 << start_a_image << start_b_image
                                << start_c_image;
    // A lies beyond the drawn segment: its guide crosses the segment's extension.
    QTest::newRow("short axis segment")
        << WorldPoint{0, 3} << WorldPoint{0, -3} << start_a_image << start_b_image << start_c_image;
    QTest::newRow("horizontal axis")
        << WorldPoint{-18, 0} << WorldPoint{18, 0} << WorldPoint{-4, -7} << WorldPoint{-14, 1}
        << WorldPoint{-8, 6};
}

void TestForm4Reflection::reflection_ends_with_the_construction()
{
    QFETCH(WorldPoint, p1);
    QFETCH(WorldPoint, p2);
    QFETCH(WorldPoint, a_image);
    QFETCH(WorldPoint, b_image);
    QFETCH(WorldPoint, c_image);
    Screen s;
    Form4& f = s.form;
    drag(f, f.scene().axis_p1(), p1);
    drag(f, f.scene().axis_p2(), p2);
    s.clock.reset();
    QTest::mouseClick(f.ui().automatic_button, Qt::LeftButton);

    QCOMPARE(s.clock.pauses(), frame_count);
    QCOMPARE(s.clock.total_ms(), frame_count * 70);
    QCOMPARE(f.scene().mode(), ReflectionMode::Reflected);
    QCOMPARE(f.ui().automatic_button->text(), text::undo);
    QCOMPARE(f.ui().hint->text(), text::turn_over);
    QCOMPARE(mode_disagreement(f, {a_image, b_image, c_image}), QString());
    QCOMPARE(f.scene().point_a(), start_a);
    QCOMPARE(f.scene().axis_p1(), p1);
    QCOMPARE(f.drag_state(), DragState::Idle);

    const Canvas& c = s.canvas();
    QVERIFY(solid_line(c, s.persistent(), p1, p2, blackish));
    QVERIFY(solid_triangle(c, s.persistent(), start_a, start_b, start_c, reddish));
    QVERIFY(solid_triangle(c, s.persistent(), a_image, b_image, c_image, bluish));
    QVERIFY(dotted_line(c, s.persistent(), start_a, a_image, bluish));
    QVERIFY(dotted_line(c, s.persistent(), start_b, b_image, bluish));
    QVERIFY(dotted_line(c, s.persistent(), start_c, c_image, bluish));
    // The overlay keeps the last frame, the image at the mirror place.
    QVERIFY(solid_triangle(c, s.overlay(), a_image, b_image, c_image, bluish));
}

void TestForm4Reflection::frames_turn_the_image_over()
{
    Screen s;
    // Pause n follows the frame with index n - 1.
    const std::vector<FrameShot> shots = record_frames(s, {1, 21, 41});
    QCOMPARE(s.clock.pauses(), frame_count);
    const Canvas& c = s.canvas();
    for (const FrameShot& shot : shots) {
        QCOMPARE(shot.mode, ReflectionMode::Reflected);
        QCOMPARE(shot.command1, text::automatic);
    }

    const QImage& first = shots[0].overlay;
    QVERIFY(solid_triangle(c, first, start_a, start_b, start_c, bluish));
    QCOMPARE(count_ink(c, first, bluish, 0.5), 0);

    // Frame 20: the image flat on the axis, its sides strokes along x = 0, the guides
    // reaching the feet.
    const QImage& middle = shots[1].overlay;
    QVERIFY(solid_line(c, middle, {0, 7}, {0, -6}, bluish));
    QCOMPARE(count_ink(c, middle, bluish, 0.5), 0);
    QVERIFY(dotted_line(c, middle, start_a, {0, 7}, bluish));
    QVERIFY(dotted_line(c, middle, start_b, {0, -1}, bluish));
    QVERIFY(dotted_line(c, middle, start_c, {0, -6}, bluish));
    QCOMPARE(stroke_width(c, middle, {0, 3}, false), 4);

    const QImage& last = shots[2].overlay;
    QVERIFY(solid_triangle(c, last, start_a_image, start_b_image, start_c_image, bluish));
    QVERIFY(dotted_line(c, last, start_a, start_a_image, bluish));
    QVERIFY(!ink_near(c, last, 0.5 * (start_a + start_b), bluish, 2));
}

void TestForm4Reflection::undo_shows_the_figure_that_was_reflected()
{
    Screen s;
    Form4& f = s.form;
    const WorldPoint c_moved{-9, -4};
    const WorldPoint p2_moved{3, -11};
    drag(f, start_c, c_moved);
    drag(f, f.scene().axis_p2(), p2_moved);
    const WorldPoint p1 = f.scene().axis_p1();
    f.ui().automatic_button->click();
    QCOMPARE(f.scene().mode(), ReflectionMode::Reflected);

    s.clock.reset();
    QTest::mouseClick(f.ui().automatic_button, Qt::LeftButton);
    QCOMPARE(s.clock.pauses(), 0);
    QCOMPARE(f.scene().mode(), ReflectionMode::Editing);
    QCOMPARE(f.ui().automatic_button->text(), text::automatic_after_undo);
    QCOMPARE(f.ui().hint->text(), text::reshape_after_undo);
    QCOMPARE(f.scene().point_c(), c_moved);
    QCOMPARE(f.scene().axis_p1(), p1);
    QCOMPARE(f.scene().axis_p2(), p2_moved);
    QCOMPARE(mode_disagreement(f), QString());
    QCOMPARE(count_ink(s.canvas(), s.overlay(), bluish), 0);

    // A second click runs the same reflection again. The images in the slanted axis through
    // P1 (0, 20 * 560 / 846 - 1) and P2 (3, -11): each vertex reflected through the foot of
    // its perpendicular to that line.
    f.ui().automatic_button->click();
    QCOMPARE(s.clock.pauses(), frame_count);
    QCOMPARE(f.scene().mode(), ReflectionMode::Reflected);
    const Image slanted{{5.1993, 8.1876}, {16.9031, 2.9894}, {12.8289, -1.1820}};
    QCOMPARE(mode_disagreement(f, slanted), QString());
}

void TestForm4Reflection::coincident_axis_points_stay_finite_data()
{
    QTest::addColumn<WorldPoint>("p2_offset");
    QTest::addColumn<WorldPoint>("a_image");
    QTest::addColumn<WorldPoint>("b_image");
    QTest::addColumn<WorldPoint>("c_image");
    // Both axis points on the origin: every point is reflected through it.
    QTest::newRow("coincident") << WorldPoint{0, 0} << WorldPoint{4, -7} << WorldPoint{14, 1}
                                << WorldPoint{8, 6};
    // The smallest step a mouse position can make: still the line y = 0.
    QTest::newRow("one mouse step apart")
        << WorldPoint{double(std::nextafter(0.0f, 1.0f)), 0} << WorldPoint{-4, -7}
        << WorldPoint{-14, 1} << WorldPoint{-8, 6};
}

void TestForm4Reflection::coincident_axis_points_stay_finite()
{
    QFETCH(WorldPoint, p2_offset);
    QFETCH(WorldPoint, a_image);
    QFETCH(WorldPoint, b_image);
    QFETCH(WorldPoint, c_image);
    Screen s;
    Form4& f = s.form;
    // The pupil brings the axis points close and presses within reach of both: both jump
    // onto the pointer.
    drag(f, f.scene().axis_p1(), {0.3, 0});
    drag(f, f.scene().axis_p2(), {-0.3, 0});
    f.mouse_down({0, 0});
    f.mouse_up({0, 0});
    QCOMPARE(f.scene().axis_p1(), (WorldPoint{0, 0}));
    QCOMPARE(f.scene().axis_p2(), (WorldPoint{0, 0}));
    f.scene().set_point(Form4::DragTarget::AxisP2, f.scene().axis_p2() + p2_offset);

    f.ui().automatic_button->click();
    QCOMPARE(f.scene().mode(), ReflectionMode::Reflected);
    const Canvas& c = s.canvas();
    QVERIFY(solid_triangle(c, s.persistent(), a_image, b_image, c_image, bluish));
    QCOMPARE(mode_disagreement(f, {a_image, b_image, c_image}), QString());

    // Turning over by hand in the same axis: the pointer at (5, -5) sets the phase -pi/4, so
    // each vertex stands at t = (1 + cos(pi/4)) / 2 of the way to its image.
    f.mouse_down({5, -5});
    f.mouse_move({5, -5});
    const double t = (1 + std::sqrt(0.5)) / 2;
    const auto at_t = [t](WorldPoint p, WorldPoint image) { return p + t * (image - p); };
    QVERIFY(solid_triangle(c, s.overlay(), at_t(start_a, a_image), at_t(start_b, b_image),
                           at_t(start_c, c_image), bluish));
}

void TestForm4Reflection::input_during_the_animation_data()
{
    QTest::addColumn<Nested>("nested");
    QTest::addColumn<int>("pause");
    QTest::addColumn<ReflectionMode>("mode");
    QTest::addColumn<int>("pauses");
    QTest::newRow("Command1 at the first pause")
        << Nested::Command1 << 1 << ReflectionMode::Reflected << frame_count;
    QTest::newRow("Command1 at the last pause")
        << Nested::Command1 << frame_count << ReflectionMode::Reflected << frame_count;
    QTest::newRow("初期画面") << Nested::InitialScreen << 10 << ReflectionMode::Editing << 10;
    QTest::newRow("初期画面 at the last pause")
        << Nested::InitialScreen << frame_count << ReflectionMode::Editing << frame_count;
    // 初期画面 has ended the animation, so the click starts the reflection of the start
    // figure anew: its 41 pauses follow the 10 of the first.
    QTest::newRow("初期画面, then Command1 in the same pause")
        << Nested::InitialScreenThenCommand1 << 10 << ReflectionMode::Reflected << 10 + frame_count;
    QTest::newRow("オープニングへ") << Nested::Opening << 10 << ReflectionMode::Editing << 10;
    QTest::newRow("resize") << Nested::Resize << 10 << ReflectionMode::Editing << 10;
    QTest::newRow("turning over between frames")
        << Nested::TurnOver << 10 << ReflectionMode::Reflected << frame_count;
}

void TestForm4Reflection::input_during_the_animation()
{
    QFETCH(Nested, nested);
    QFETCH(int, pause);
    QFETCH(ReflectionMode, mode);
    QFETCH(int, pauses);
    Screen s;
    Form4& f = s.form;
    bool turned = false;
    s.clock.at_pause(pause, [&] {
        switch (nested) {
        case Nested::Command1:
            QTest::mouseClick(f.ui().automatic_button, Qt::LeftButton);
            break;
        case Nested::InitialScreen:
            QTest::mouseClick(f.ui().initial_screen_button, Qt::LeftButton);
            break;
        case Nested::InitialScreenThenCommand1:
            QTest::mouseClick(f.ui().initial_screen_button, Qt::LeftButton);
            QTest::mouseClick(f.ui().automatic_button, Qt::LeftButton);
            break;
        case Nested::Opening:
            QTest::mouseClick(f.ui().opening_button, Qt::LeftButton);
            break;
        case Nested::Resize:
            f.resize(1000, 700);
            break;
        case Nested::TurnOver:
            f.mouse_down({-5, -5});
            f.mouse_move({0, -5});
            // Straight below the centre: the turned image lies flat on the axis.
            turned = solid_line(s.canvas(), s.overlay(), {0, 7}, {0, -6}, bluish) &&
                     count_ink(s.canvas(), s.overlay(), bluish, 0.5) == 0;
            break;
        }
    });
    f.ui().automatic_button->click();
    QCoreApplication::processEvents();

    QCOMPARE(s.clock.pauses(), pauses);
    QCOMPARE(f.scene().mode(), mode);
    QCOMPARE(mode_disagreement(f), QString());
    if (nested == Nested::TurnOver) {
        QVERIFY(turned);
        QCOMPARE(f.drag_state(), DragState::Dragging);
    }
    if (mode == ReflectionMode::Editing) {
        QCOMPARE(f.scene().point_a(), start_a);
        QCOMPARE(f.scene().axis_p1(), (WorldPoint{0, f.frame().top - 1}));
        QCOMPARE(count_ink(s.canvas(), s.overlay(), bluish), 0);
    }
    // Whatever ran meanwhile, the button works as usual afterwards.
    s.clock.reset();
    f.ui().automatic_button->click();
    QCOMPARE(mode_disagreement(f), QString());
}

void TestForm4Reflection::ending_the_program_stops_the_animation()
{
    Screen s;
    // As the shell does: the close action ends the animation.
    connect(&s.form, &MovementScreen::close_all_requested, &s.form,
            [&] { s.form.animator().cancel(); });
    s.clock.at_pause(5, [&] { s.form.close(); });
    s.form.ui().automatic_button->click();
    QCOMPARE(s.clock.pauses(), 5);
    QVERIFY(!s.form.animating());
    // Nothing of the end steps: no image on the persistent layer, the texts not changed.
    QCOMPARE(count_ink(s.canvas(), s.persistent(), bluish), 0);
    QCOMPARE(s.form.ui().automatic_button->text(), text::automatic);
}

void TestForm4Reflection::real_clock_paces_the_frames()
{
    TimerClock timer;
    Form4 form(timer);
    form.show();
    form.activation_step();
    QElapsedTimer clock;
    clock.start();
    form.ui().automatic_button->click();
    // The click returns at once; the frames come from the event loop.
    QVERIFY(form.animating());
    QCOMPARE(form.ui().automatic_button->text(), text::automatic);
    QTRY_VERIFY_WITH_TIMEOUT(!form.animating(), 20000);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= frame_count * 70, qPrintable(QString::number(elapsed)));
    QCOMPARE(form.scene().mode(), ReflectionMode::Reflected);
    QCOMPARE(mode_disagreement(form), QString());
}

// Seed 777002 of the exerciser: full screen on a window 819 x 102 pixels scales the designed
// window to some 0.15, where the image's sides are thinner than a pixel. They are drawn all the
// same, and tint the pixels they cross.
void TestForm4Reflection::a_window_scaled_below_one_draws_its_image_thin()
{
    Screen s;
    s.form.show();
    s.form.view().set_full_screen(true);
    // As the window system reports a full-screen window given that size.
    QResizeEvent resize(QSize(819, 102), s.form.size());
    QCoreApplication::sendEvent(&s.form, &resize);
    const Canvas& canvas = s.form.canvas();
    QVERIFY2(canvas.scale() < 0.25, qPrintable(QString::number(canvas.scale())));
    s.form.activation_step();
    s.form.ui().automatic_button->click();
    QCOMPARE(s.scene.mode(), ReflectionMode::Reflected);
    // The middle of C'A', the image's longest side, and a point beside the image.
    const QColor middle = pixel_at(canvas, canvas.persistent_image(), {6, 0.5});
    QVERIFY2(middle.blue() > middle.red() + 40 && middle.blue() > middle.green() + 40,
             qPrintable(middle.name()));
    QCOMPARE(pixel_at(canvas, canvas.persistent_image(), {18, -3}), QColor(Qt::white));
}

QTEST_MAIN(TestForm4Reflection)
#include "tst_form4_reflection.moc"
