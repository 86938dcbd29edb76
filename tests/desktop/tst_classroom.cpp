// The windows in a classroom: scaled, full screen and zoomed, with the squared grid, the menu,
// the presenter's keys, the help and the choices remembered between runs. Runs on an offscreen
// screen of 3840 x 2160 pixels, a 4K board.

#include "tests/desktop/desktop_windows.h"
#include "window/help.h"
#include "tests/support/layers.h"
#include "app/shell.h"
#include "window/view_choices.h"
#include "window/window_view.h"

#include <QDialog>
#include <QStyle>
#include <QStyleOptionButton>
#include <QFile>
#include <QMenu>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>

// WorldPoint travels through a data column of the snapping test below.
Q_DECLARE_METATYPE(zukei::WorldPoint)

using namespace zukei;
using namespace zukei::test;

namespace {

// Accepts a range and not one exact colour, since smoothed edges mix the line's red with what lies
// beneath. Nearly transparent pixels are refused whatever their colour.
bool is_red(QColor c)
{
    return c.alpha() > 200 && c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

/// The composite picture's colour at world point `at`.
QColor shown_at(const Canvas& canvas, WorldPoint at)
{
    return pixel_at(canvas, canvas.composite_image(), at);
}

/// How many device pixels down from world point `at` (inclusive) the composite stays red.
int red_run_across(const Canvas& canvas, WorldPoint at)
{
    // The picture is fetched once and searched in memory. The column runs from 40 rows above the
    // centre to 40 below, and each red pixel in it counts whether or not it touches the next, so
    // no other red line may cross the column within that reach.
    const QImage image = canvas.composite_image();
    // The canvas answers in logical pixels; the factor turns them into pixels of the image.
    const QPoint centre = (canvas.to_pixel(at) * image.devicePixelRatio()).toPoint();
    int run = 0;
    for (int dy = -40; dy <= 40; ++dy) {
        const QPoint p = centre + QPoint(0, dy);
        if (image.rect().contains(p) && is_red(image.pixelColor(p)))
            ++run;
    }
    return run;
}

// Brings each window into a state that differs from the opening one, so that a change of view
// which reset the figure would be noticed. The translation screen stops partway through its manual
// steps, the rotation and reflection screens complete a movement, and the opening screen gets a
// ticked box.
void put_in_a_mode(OpenWindow& open)
{
    switch (open.window()) {
    case Window::Translation:
        for (int i = 0; i < 5; ++i)
            open.translation->ui().manual_button->click();
        break;
    case Window::Rotation:
        open.rotation->ui().trace_a_box->setChecked(true);
        open.rotation->ui().automatic_button->click();
        break;
    case Window::Reflection:
        open.reflection->ui().automatic_button->click();
        break;
    case Window::Opening:
        open.opening->ui().rotation_box->setChecked(true);
        break;
    }
}

/// The window's mode and figure, as a text to compare.
QString state_of(OpenWindow& open)
{
    // Writes one point as "(x,y)", for instance "(-11,2)".
    auto p = [](WorldPoint w) { return QStringLiteral("(%1,%2)").arg(w.x).arg(w.y); };
    switch (open.window()) {
    case Window::Translation: {
        const Form2& f = *open.translation;
        // The points and the caption are put in by a single arg call. Texts inserted together are
        // not searched again for place markers, so a caption with a percent sign could not upset
        // the result.
        return QStringLiteral("%1 %2 %3%4%5%6%7 %8")
            .arg(int(f.scene().mode()))
            .arg(f.scene().step_count())
            .arg(p(f.scene().point_a()), p(f.scene().point_b()), p(f.scene().point_c()),
                 p(f.scene().point_p()), p(f.scene().point_q()),
                 f.ui().automatic_button->text() + f.ui().hint->text());
    }
    case Window::Rotation: {
        const Form3& f = *open.rotation;
        return QStringLiteral("%1 %2%3%4%5 %6")
            .arg(int(f.scene().mode()))
            .arg(p(f.scene().point_a()), p(f.scene().point_b()), p(f.scene().point_c()),
                 p(f.scene().point_o()), f.ui().automatic_button->text() + f.ui().hint->text());
    }
    case Window::Reflection: {
        const Form4& f = *open.reflection;
        return QStringLiteral("%1 %2%3%4%5%6 %7")
            .arg(int(f.scene().mode()))
            .arg(p(f.scene().point_a()), p(f.scene().point_b()), p(f.scene().point_c()),
                 p(f.scene().axis_p1()), p(f.scene().axis_p2()), f.ui().automatic_button->text());
    }
    case Window::Opening:
        return QString::number(int(open.opening->selected_movement()));
    }
    return {};
}

// The opening screen is no MovementScreen, so its view has to be fetched from the form itself.
WindowView& view_of(OpenWindow& open)
{
    return open.screen() ? open.screen()->view() : open.opening->view();
}

// What a change of scale must multiply, noted for one control.
struct ControlLook {
    QRect rect;
    double points;
    /// A check box's tick box, from its style.
    QSize indicator;
};

QSize indicator_of(const QWidget* w)
{
    // Anything but a check box gives a zero size. Twice zero is still zero, so the callers can
    // compare all controls by the same rule.
    if (!qobject_cast<const QCheckBox*>(w))
        return QSize(0, 0);
    // The style reads state, font and direction from the option, so it has to be filled from the
    // widget before the question is put.
    QStyleOptionButton option;
    option.initFrom(w);
    return w->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, w).size();
}

// Takes a snapshot of values and not of widgets, so it remains as it was when the window is scaled
// afterwards.
QMap<QString, ControlLook> looks(OpenWindow& open)
{
    QMap<QString, ControlLook> out;
    for (const Control& c : control_table(open.window())) {
        const QWidget* w = open.control(c.name);
        out.insert(c.name, {w->geometry(), w->font().pointSizeF(), indicator_of(w)});
    }
    return out;
}

// True for a label on one line whose size is exactly what its text asks for. Such a label does not
// scale by an exact factor, because the width of a text does not grow in strict proportion to its
// font size.
bool sized_to_text(const QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && !label->wordWrap() && label->size() == label->sizeHint();
}

// Rows for tests that hold for every window; several _data slots share them.
void add_window_rows()
{
    QTest::addColumn<Window>("window");
    for (Window w : all_windows())
        QTest::newRow(window_name(w)) << w;
}

// Leaves out the opening screen, which has no canvas and no movement. Tests with these rows may
// use screen() without checking for null.
void add_screen_rows()
{
    QTest::addColumn<Window>("window");
    for (Window w : {Window::Translation, Window::Rotation, Window::Reflection})
        QTest::newRow(window_name(w)) << w;
}

} // namespace

// Needs the large offscreen screen that initTestCase checks for. Most expectations about full
// screen and about the limit of the zoom are worked out from its 3840 x 2160 pixels.
class TestClassroom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void menu_help_and_about_take_the_windows_scale();
    void scale_two_doubles_every_control_data() { add_window_rows(); }
    void scale_two_doubles_every_control();
    void the_picture_at_scale_two_is_the_designed_one_scaled();
    void the_boxes_keep_their_colours_through_a_change_of_scale();
    void full_screen_and_back_keeps_the_window_data() { add_window_rows(); }
    void full_screen_and_back_keeps_the_window();
    void an_animation_goes_on_at_the_new_scale_data() { add_screen_rows(); }
    void an_animation_goes_on_at_the_new_scale();
    void zoom_steps_as_in_a_browser();
    void zoom_stops_where_the_screen_ends();
    void a_resize_by_the_edges_keeps_its_designed_behaviour_when_zoomed();
    void a_pinch_zooms();
    void presenter_keys_data();
    void presenter_keys();
    void presenter_keys_leave_the_angle_box_its_caret();
    void presenter_keys_wait_for_a_running_movement_data() { add_screen_rows(); }
    void presenter_keys_wait_for_a_running_movement();
    void g_shows_the_grid_beneath_the_figure_data() { add_screen_rows(); }
    void g_shows_the_grid_beneath_the_figure();
    void the_grid_snaps_a_drag_to_whole_units_data();
    void the_grid_snaps_a_drag_to_whole_units();
    void the_grid_reads_whole_units_to_a_screen_reader();
    void a_right_click_off_the_points_opens_the_menu();
    void a_right_press_on_a_point_drags_it();
    void screens_add_their_own_actions();
    void help_and_about();
    void settings_read_data();
    void settings_read();
    void an_unwritable_settings_file_changes_nothing();
    void the_shell_shows_every_window_as_last_chosen();
};

void TestClassroom::initTestCase()
{
    // QTest runs this slot before the others, and when it fails the tests are not run, so a wrong
    // screen gives one clear message and not a row of odd size differences.
    QVERIFY2(QGuiApplication::primaryScreen()->size() == QSize(3840, 2160),
             "this suite runs on a 3840 x 2160 offscreen screen");
}

void TestClassroom::scale_two_doubles_every_control()
{
    QFETCH(Window, window);
    OpenWindow open(window);
    // Everything is noted before the scale changes; the same notes serve again for the way back to
    // 1.
    const QMap<QString, ControlLook> before = looks(open);
    const QImage picture = open.screen() ? open.screen()->canvas().composite_image() : QImage();
    const QSize size = open.widget().size();

    view_of(open).set_windowed_scale(2.0);
    QCOMPARE(open.widget().size(), size * 2);
    for (const Control& c : control_table(window)) {
        const QWidget* w = open.control(c.name);
        // The map is const, so its operator[] returns a copy; binding it to a const reference
        // keeps that copy alive to the end of the loop body.
        const ControlLook& was = before[c.name];
        QCOMPARE(w->font().pointSizeF(), was.points * 2);
        QCOMPARE(w->pos(), was.rect.topLeft() * 2);
        QCOMPARE(indicator_of(w), was.indicator * 2);
        // Asked after the change, so the label is judged in its new font. The margin is a tenth of
        // the doubled width: a label that was 100 pixels wide may now be between 180 and 220.
        if (sized_to_text(w)) {
            // A label sized to its text takes the size of its text in the larger font.
            QVERIFY2(std::abs(w->width() - 2 * was.rect.width()) <= 2 * was.rect.width() / 10,
                     qPrintable(c.name));
        } else {
            QCOMPARE(w->size(), was.rect.size() * 2);
        }
    }
    if (open.screen()) {
        // The canvas fills the window from its top left corner, so it has to double together with
        // the window.
        QCOMPARE(open.screen()->canvas_view().geometry(), QRect(QPoint(0, 0), size * 2));
        QCOMPARE(open.screen()->canvas().scale(), 2.0);
    }

    // Back at the designed size every control and every pixel is as before.
    view_of(open).set_windowed_scale(1.0);
    // Here sizes must match exactly, labels included, because returning to 1 has to leave no
    // rounding behind.
    QCOMPARE(open.widget().size(), size);
    for (const Control& c : control_table(window)) {
        QCOMPARE(open.control(c.name)->geometry(), before[c.name].rect);
        QCOMPARE(open.control(c.name)->font().pointSizeF(), before[c.name].points);
        QCOMPARE(indicator_of(open.control(c.name)), before[c.name].indicator);
    }
    if (open.screen())
        QCOMPARE(open.screen()->canvas().composite_image(), picture);
}

void TestClassroom::the_picture_at_scale_two_is_the_designed_one_scaled()
{
    OpenWindow open(Window::Translation);
    Form2& f = *open.translation;
    f.ui().automatic_button->click(); // image, guide lines and the green handle
    const Canvas& c = f.canvas();
    // The arrow from P(-9, 5) to Q(7, 8) gives d = (16, 3). Adding d to a point of the triangle
    // gives its place in the image. The offset {2, 0.375} used below is an eighth of d, so that
    // point stays on the arrow but off its middle.
    const WorldPoint d = f.scene().point_q() - f.scene().point_p();
    const auto middle = [](WorldPoint u, WorldPoint v) {
        return WorldPoint{(u.x + v.x) / 2, (u.y + v.y) / 2};
    };
    // Sides, their images, the arrow, the handle and empty canvas (the vertices are left
    // out: a dotted guide line starts there, and where its first dot falls is its pattern's).
    const QList<WorldPoint> points{middle(f.scene().point_a(), f.scene().point_b()),
                                   middle(f.scene().point_c(), f.scene().point_a()),
                                   middle(f.scene().point_a() + d, f.scene().point_b() + d),
                                   middle(f.scene().point_p(), f.scene().point_q()) +
                                       WorldPoint{2, 0.375},
                                   f.scene().green_point(),
                                   {-9, -8},
                                   {-9 + d.x, -8 + d.y},
                                   {0, 0},
                                   {15, -10},
                                   {-18, 9}};
    // The colours at the designed size are collected first and serve as the reference; the
    // positions are world points, so the same list is valid at any scale.
    QList<QColor> designed;
    for (WorldPoint p : points)
        designed << shown_at(c, p);
    // Side BC is level, from (-16, -8) to (-2, -8), so a vertical column through its middle at x =
    // -9 cuts it squarely and the count is the line's thickness. The range of 5 to 8 leaves room
    // for smoothed edges.
    const int side = red_run_across(c, {-9, -8});
    QVERIFY(side >= 5 && side <= 8);

    f.view().set_windowed_scale(2.0);
    // This comes to 43.05 pixels for one world unit, twice the 21.525 of the designed size.
    QCOMPARE(c.pixels_per_unit(), 2 * 861 / 40.0);
    for (int i = 0; i < points.size(); ++i)
        QVERIFY2(near(shown_at(c, points[i]), designed[i], 60),
                 qPrintable(QStringLiteral("point %1: %2 against %3")
                                .arg(i)
                                .arg(shown_at(c, points[i]).name(QColor::HexArgb),
                                     designed[i].name(QColor::HexArgb))));
    // The 6-pixel side is 12 pixels wide now.
    QVERIFY(std::abs(red_run_across(c, {-9, -8}) - 2 * side) <= 2);
}

void TestClassroom::the_boxes_keep_their_colours_through_a_change_of_scale()
{
    OpenWindow open(Window::Opening);
    Form1& f = *open.opening;
    // Reads the colour by the role the widget itself uses for its background, so the check works
    // whichever role that is.
    const auto background = [](const QWidget* w) {
        return w->palette().color(w->backgroundRole());
    };
    f.ui().translation_box->setChecked(true);
    f.view().set_windowed_scale(2.0);
    f.ui().rotation_box->setChecked(true); // Check1 goes white again
    QCOMPARE(background(f.ui().translation_box), QColor(Qt::white));
    // Passes through a fractional scale before going back to 1, so the colours have to outlast
    // several changes and not just one.
    f.view().set_windowed_scale(1.5);
    f.view().set_windowed_scale(1.0);
    QCOMPARE(background(f.ui().translation_box), QColor(Qt::white));
    QCOMPARE(background(f.ui().rotation_box), QColor(Qt::green));
}

void TestClassroom::full_screen_and_back_keeps_the_window()
{
    QFETCH(Window, window);
    OpenWindow open(window);
    // A mode with a changed figure is set up first; in the opening state a lost figure would look
    // the same as a kept one.
    put_in_a_mode(open);
    const QString state = state_of(open);
    // Position as well as size is noted, since leaving full screen has to put the window back
    // where it was.
    const QRect place = open.widget().geometry();
    const QImage picture = open.screen() ? open.screen()->canvas().composite_image() : QImage();

    QTest::keyClick(&open.widget(), Qt::Key_F11);
    // The window system may report the new state and size later than the key, so these checks are
    // repeated until they hold or time runs out.
    QTRY_VERIFY(open.widget().isFullScreen());
    QTRY_COMPARE(open.widget().size(), QSize(3840, 2160));
    // The smaller of the two ratios is the largest scale at which nothing is cut off. A window of
    // 800 x 600 would allow 4.8 across but 3.6 down, and so take 3.6.
    const double fit = std::min(3840.0 / place.width(), 2160.0 / place.height());
    QCOMPARE(view_of(open).scale(), fit);
    if (open.screen()) {
        // The designed window, scaled, in the middle of the screen.
        const QRect canvas = open.screen()->canvas_view().geometry();
        QVERIFY(std::abs(canvas.center().x() - 1920) <= 1);
        QVERIFY(std::abs(canvas.center().y() - 1080) <= 1);
        // At that scale at least one side fills the screen; the other may leave a margin, which
        // the two checks above want equal on both sides, to within a pixel.
        QVERIFY(canvas.width() == 3840 || canvas.height() == 2160);
    }
    // The state is compared in full screen as well as after it, so a figure that was lost and then
    // restored would not pass.
    QCOMPARE(state_of(open), state);

    // Escape is tried first and F11 afterwards, each from a freshly entered full screen.
    QTest::keyClick(&open.widget(), Qt::Key_Escape);
    QTRY_VERIFY(!open.widget().isFullScreen());
    QTRY_COMPARE(open.widget().geometry(), place);
    QCOMPARE(view_of(open).scale(), 1.0);
    QCOMPARE(state_of(open), state);
    if (open.screen())
        QCOMPARE(open.screen()->canvas().composite_image(), picture);

    // F11 goes back as well.
    QTest::keyClick(&open.widget(), Qt::Key_F11);
    QTRY_VERIFY(open.widget().isFullScreen());
    QTest::keyClick(&open.widget(), Qt::Key_F11);
    QTRY_COMPARE(open.widget().geometry(), place);
    QCOMPARE(state_of(open), state);
}

void TestClassroom::an_animation_goes_on_at_the_new_scale()
{
    QFETCH(Window, window);
    OpenWindow open(window);
    MovementScreen& screen = *open.screen();
    open.clock.reset();
    // The action runs inside the click below, at the fifth pause of the animation, so the key
    // arrives while the movement is under way.
    open.clock.at_pause(5, [&] { QTest::keyClick(&screen, Qt::Key_F11); });
    QPushButton* automatic = window == Window::Translation ? open.translation->ui().automatic_button
                             : window == Window::Rotation  ? open.rotation->ui().automatic_button
                                                           : open.reflection->ui().automatic_button;
    automatic->click();
    // The count shows that the animation went through its later pauses and did not stop at the
    // switch.
    QVERIFY(open.clock.pauses() >= 29);
    QVERIFY(screen.view().full_screen());
    // The canvas has to have taken the new scale as well; a view that changed alone would leave
    // the rest of the movement drawn at the old size.
    QCOMPARE(screen.canvas().scale(), screen.view().scale());
    QVERIFY(screen.canvas().scale() > 3.0);
    const Canvas& c = screen.canvas();
    switch (window) {
    case Window::Translation: {
        const Form2& f = *open.translation;
        QCOMPARE(f.scene().mode(), TranslationMode::Moved);
        // With d = (16, 3) the middle of BC, (-9, -8), is carried to (7, -5). Its side was drawn
        // last, so its thickness tells which scale the later steps used.
        const WorldPoint d = f.scene().point_q() - f.scene().point_p();
        // The image's side BC, drawn after the switch, is 6 pixels times the scale.
        const int run = red_run_across(c, {-9 + d.x, -8 + d.y});
        QVERIFY2(std::abs(run - 6 * c.scale()) <= 3, qPrintable(QString::number(run)));
        break;
    }
    case Window::Rotation:
        QCOMPARE(open.rotation->scene().mode(), RotationMode::Rotated);
        // The point (8, -9) lies on the original side BC, which runs from (1, -9) to (14, -9), so
        // the figure itself must have been drawn again at the new scale.
        QVERIFY(is_red(shown_at(c, {8, -9})));
        break;
    case Window::Reflection:
        QCOMPARE(open.reflection->scene().mode(), ReflectionMode::Reflected);
        QCOMPARE(open.reflection->ui().automatic_button->text(), QStringLiteral("元に戻す"));
        break;
    // The rows contain no opening screen; the case is there so that the switch covers every
    // enumerator.
    case Window::Opening:
        break;
    }
}

void TestClassroom::zoom_steps_as_in_a_browser()
{
    OpenWindow open(Window::Translation);
    Form2& f = *open.translation;
    const QSize designed = f.size();
    // The last value stands twice on purpose: the sixth press finds the zoom at its top step and
    // must leave it there.
    const QList<int> expected{125, 150, 200, 250, 300, 300};
    for (int percent : expected) {
        QTest::keyClick(&f, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(f.view().zoom_percent(), percent);
        // Each size is worked out from the designed one and not from the step before, so rounding
        // cannot add up over the steps.
        QCOMPARE(f.size(), QSize(qRound(designed.width() * percent / 100.0),
                                 qRound(designed.height() * percent / 100.0)));
        // At 125 percent the 14.25 point font becomes 17.8125 points; the size is kept as a
        // fraction and not rounded.
        QCOMPARE(f.ui().initial_screen_button->font().pointSizeF(), 14.25 * percent / 100.0);
    }
    QTest::keyClick(&f, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(f.view().zoom_percent(), 250);
    // The equals key with Ctrl zooms in just as the plus key does, which spares the user the Shift
    // key on keyboards where both share a key.
    QTest::keyClick(&f, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(f.view().zoom_percent(), 300);
    QTest::keyClick(&f, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(f.view().zoom_percent(), 100);
    QCOMPARE(f.size(), designed);
    // After the way up and back the button must be at its exact designed place, with no trace of
    // the steps between.
    QCOMPARE(f.ui().initial_screen_button->geometry(), twips_rect(240, 1680, 2295, 375));
    QCOMPARE(f.canvas().scale(), 1.0);
}

void TestClassroom::zoom_stops_where_the_screen_ends()
{
    OpenWindow open(Window::Translation);
    Form2& f = *open.translation;
    f.resize(1600, 900); // by the window's edges: the designed size is now 1600 x 900
    QTRY_COMPARE(f.size(), QSize(1600, 900));
    // The first three calls give 125, 150 and 200 percent; the other three must change nothing. At
    // 250 percent the height would be 2250, so it would not fit on the 2160 rows either.
    for (int i = 0; i < 6; ++i)
        f.view().zoom_in();
    // 250 % would be 4000 pixels wide.
    QCOMPARE(f.view().zoom_percent(), 200);
    QCOMPARE(f.size(), QSize(3200, 1800));
}

void TestClassroom::a_resize_by_the_edges_keeps_its_designed_behaviour_when_zoomed()
{
    OpenWindow open(Window::Translation);
    Form2& f = *open.translation;
    // The zoom is set before the movement, so the resize below meets a window that is both zoomed
    // and in the moved state.
    f.view().set_zoom(200);
    f.ui().automatic_button->click();
    QCOMPARE(f.scene().mode(), TranslationMode::Moved);
    const QRect button = f.ui().automatic_button->geometry();
    f.resize(2000, 1000);
    QTRY_COMPARE(f.size(), QSize(2000, 1000));
    // The redraw cycle ran: the frame follows the picture's width, the controls stay.
    QCOMPARE(f.scene().mode(), TranslationMode::Editing);
    // With the new proportions this gives 0.5 * 40 * 0.5 = 10 units from the middle to the top
    // edge.
    QCOMPARE(f.frame().top, 0.5 * 40.0 * 1000 / 2000);
    QCOMPARE(f.ui().automatic_button->geometry(), button);
    QCOMPARE(f.canvas_view().geometry(), QRect(0, 0, 2000, 1000));
    QCOMPARE(f.canvas().scale(), 2.0);
    // A resize by hand changes the designed size and not the zoom: 2000 x 1000 at 200 percent
    // stands for a designed window of 1000 x 500.
    QCOMPARE(f.view().designed_size(), QSize(1000, 500));
}

void TestClassroom::a_pinch_zooms()
{
    OpenWindow open(Window::Rotation);
    Form3& f = *open.rotation;
    // Builds the trackpad event by hand and delivers it straight to the window, as QTest has no
    // call for gestures. The two stands for the number of fingers; value carries the change in
    // size and is 0 for begin and end.
    const auto pinch = [&](Qt::NativeGestureType type, double value) {
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2,
                                  QPointF(100, 100), QPointF(100, 100),
                                  f.mapToGlobal(QPoint(100, 100)), value, QPointF());
        QApplication::sendEvent(&f, &event);
    };
    pinch(Qt::BeginNativeGesture, 0);
    // A tenth is too little for a step, so the zoom stays where it is.
    pinch(Qt::ZoomNativeGesture, 0.1);
    QCOMPARE(f.view().zoom_percent(), 100);
    // Together with the tenth before it this is enough for one step, from 100 to 125 percent.
    pinch(Qt::ZoomNativeGesture, 0.2);
    QCOMPARE(f.view().zoom_percent(), 125);
    // Ending this gesture and beginning another keeps the two apart, so the movement inwards below
    // is measured from a fresh start.
    pinch(Qt::EndNativeGesture, 0);
    pinch(Qt::BeginNativeGesture, 0);
    pinch(Qt::ZoomNativeGesture, -0.3);
    QCOMPARE(f.view().zoom_percent(), 100);
}

void TestClassroom::presenter_keys_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QList<int>>("keys");
    // The mode as a number, a space and the count of manual steps. "1 2" means mode 1 after two
    // steps.
    QTest::addColumn<QString>("expected");
    // A braced list cannot be streamed into a row as it stands; the lambda gives it the type of
    // the column.
    const auto keys = [](std::initializer_list<int> k) { return QList<int>(k); };
    QTest::newRow("translation: Page Down steps")
        << Window::Translation << keys({Qt::Key_PageDown}) << "1 1";
    QTest::newRow("translation: Right steps too")
        << Window::Translation << keys({Qt::Key_Right, Qt::Key_PageDown}) << "1 2";
    QTest::newRow("translation: Home presses 初期画面")
        << Window::Translation << keys({Qt::Key_PageDown, Qt::Key_Home}) << "0 0";
    // Space presses the focused automatic button and completes the movement. Page Down then finds
    // nothing to step, so neither the mode nor the count changes.
    QTest::newRow("translation: no step once moved")
        << Window::Translation << keys({Qt::Key_Space, Qt::Key_PageDown}) << "2 0";
    QTest::newRow("translation: Page Up does nothing")
        << Window::Translation << keys({Qt::Key_PageUp}) << "0 0";
    QTest::newRow("rotation: Page Down steps")
        << Window::Rotation << keys({Qt::Key_PageDown}) << "1 1";
    QTest::newRow("rotation: Home presses 初期画面")
        << Window::Rotation << keys({Qt::Key_PageDown, Qt::Key_Home}) << "0 0";
    // The reflection screen has no manual steps, so the test writes a fixed 0 in the second place.
    QTest::newRow("reflection: Page Down reflects")
        << Window::Reflection << keys({Qt::Key_PageDown}) << "1 0";
    // A second click on the automatic button would undo the reflection; the presenter's key must
    // not do that, or one press too many would take the image away in front of the class.
    QTest::newRow("reflection: Page Down again does not undo")
        << Window::Reflection << keys({Qt::Key_PageDown, Qt::Key_PageDown}) << "1 0";
    QTest::newRow("reflection: Home presses 初期画面")
        << Window::Reflection << keys({Qt::Key_PageDown, Qt::Key_Home}) << "0 0";
}

void TestClassroom::presenter_keys()
{
    QFETCH(Window, window);
    QFETCH(QList<int>, keys);
    QFETCH(QString, expected);
    OpenWindow open(window);
    // The focus is on the automatic button, as when the window opens and the pupil tabs to it:
    // Space presses it.
    QWidget* automatic = open.control(QStringLiteral("Command1"));
    automatic->setFocus();
    // Each key goes to whichever widget has the focus at that moment, so a key that moved the
    // focus would affect the next one.
    for (int key : keys)
        press_key(Qt::Key(key));
    QString state;
    switch (window) {
    case Window::Translation:
        state = QStringLiteral("%1 %2")
                    .arg(int(open.translation->scene().mode()))
                    .arg(open.translation->scene().step_count());
        break;
    case Window::Rotation:
        state = QStringLiteral("%1 %2")
                    .arg(int(open.rotation->scene().mode()))
                    .arg(open.rotation->scene().step_count());
        break;
    case Window::Reflection:
        state = QStringLiteral("%1 0").arg(int(open.reflection->scene().mode()));
        break;
    case Window::Opening:
        break;
    }
    // For an opening screen row the state would stay empty and fail here, but the data has no such
    // row.
    QCOMPARE(state, expected);
}

void TestClassroom::presenter_keys_leave_the_angle_box_its_caret()
{
    OpenWindow open(Window::Rotation);
    Form3& f = *open.rotation;
    // One manual step is made first, so that a stray step or a return to the initial screen would
    // be visible in the count.
    f.ui().manual_button->click();
    QCOMPARE(f.scene().step_count(), 1);
    f.ui().angle_box->setFocus();
    // At the front of the text there is room for Right to move the caret; at the end the key would
    // have no effect to observe.
    f.ui().angle_box->setCursorPosition(0);
    press_key(Qt::Key_Right);
    QCOMPARE(f.ui().angle_box->cursorPosition(), 1);
    QCOMPARE(f.scene().step_count(), 1);
    // Home would lead back to the initial screen elsewhere in the window. Here it must just move
    // the caret, which the unchanged mode and count confirm.
    press_key(Qt::Key_Home);
    QCOMPARE(f.ui().angle_box->cursorPosition(), 0);
    QCOMPARE(f.scene().mode(), RotationMode::Rotating);
    QCOMPARE(f.scene().step_count(), 1);
    // The line edit has no use for Page Down, so this key still makes a step while the box has the
    // focus.
    press_key(Qt::Key_PageDown);
    QCOMPARE(f.scene().step_count(), 2);
}

void TestClassroom::presenter_keys_wait_for_a_running_movement()
{
    QFETCH(Window, window);
    OpenWindow open(window);
    QWidget* automatic = open.control(QStringLiteral("Command1"));
    automatic->setFocus();
    open.clock.reset();
    // Presses the key at pauses 2, 5 and 8, all inside the running movement; the Right key follows
    // at pause 10.
    for (int pause = 2; pause <= 8; pause += 3)
        open.clock.at_pause(pause, [] { press_key(Qt::Key_PageDown); });
    open.clock.at_pause(10, [] { press_key(Qt::Key_Right); });
    // Starts the movement from the keyboard. The scripted clock does not wait, so all the keys
    // planned above have been delivered by the time this call returns.
    press_key(Qt::Key_Space);
    // The movement ran to its end as if no key had been pressed.
    switch (window) {
    case Window::Translation:
        QCOMPARE(open.translation->scene().mode(), TranslationMode::Moved);
        // A count of 0 shows that the keys were not saved up and carried out after the movement
        // either.
        QCOMPARE(open.translation->scene().step_count(), 0);
        // The exact number of pauses would differ if a key had cut the movement short or started
        // another.
        QCOMPARE(open.clock.pauses(), 30);
        QCOMPARE(open.translation->ui().automatic_button->text(), QStringLiteral("移動前に戻す"));
        break;
    case Window::Rotation:
        QCOMPARE(open.rotation->scene().mode(), RotationMode::Rotated);
        QCOMPARE(open.rotation->scene().step_count(), 0);
        break;
    case Window::Reflection:
        QCOMPARE(open.reflection->scene().mode(), ReflectionMode::Reflected);
        QCOMPARE(open.clock.pauses(), 41);
        QCOMPARE(open.reflection->ui().automatic_button->text(), QStringLiteral("元に戻す"));
        break;
    case Window::Opening:
        break;
    }
}

void TestClassroom::g_shows_the_grid_beneath_the_figure()
{
    QFETCH(Window, window);
    OpenWindow open(window);
    MovementScreen& screen = *open.screen();
    const Canvas& c = screen.canvas();
    const QColor white(255, 255, 255);
    // A point on the line x = 3 between the figures, and one on x = 5, darker.
    const WorldPoint minor{3, 11.5};
    const WorldPoint major{5, 11.5};
    // Proves that the chosen spot is empty before the grid comes, so the grey found later is the
    // grid's and not part of a figure.
    QCOMPARE(pixel_at(c, c.persistent_image(), minor), white);
    QTest::keyClick(&screen, Qt::Key_G);
    QVERIFY(c.grid());
    // The persistent picture is examined, because the grid belongs to the layer beneath the
    // figure.
    const QColor thin = pixel_at(c, c.persistent_image(), minor);
    const QColor thick = pixel_at(c, c.persistent_image(), major);
    QVERIFY2(thin.red() < 240 && thin.red() > 190 && thin.red() == thin.blue(),
             qPrintable(thin.name()));
    // Darker means a smaller red value; both lines are measured in the same picture, so no fixed
    // shade is needed for the stronger one.
    QVERIFY2(thick.red() < thin.red(), qPrintable(thick.name()));
    // The figure stays over it, and the grid covers the whole canvas at any scale.
    const QImage before = c.composite_image();
    QCOMPARE(pixel_at(c, before, {-9, -8}).red() > 200 || window == Window::Rotation, true);
    screen.view().set_windowed_scale(2.5);
    QVERIFY(near(pixel_at(c, c.persistent_image(), minor), thin, 20));
    const double bottom = screen.frame().bottom;
    // Just above the lower edge, and 0.3 units off the nearest whole y, so that only the line x =
    // 19 can colour the spot. With a bottom of -12.2 the point would be at y = -11.7. Either shade
    // is accepted, as the question is whether the grid reaches this far.
    QVERIFY(near(pixel_at(c, c.persistent_image(), {19, std::ceil(bottom) + 0.3}), thick, 25) ||
            near(pixel_at(c, c.persistent_image(), {19, std::ceil(bottom) + 0.3}), thin, 25));
    // A persistent clear lays it again; G takes it away.
    screen.initial_screen_step();
    // The initial screen step clears the persistent picture, so a grid drawn only once, when G was
    // pressed, would be gone by now.
    QVERIFY(pixel_at(c, c.persistent_image(), minor) != white);
    QTest::keyClick(&screen, Qt::Key_G);
    QCOMPARE(pixel_at(c, c.persistent_image(), minor), white);
}

void TestClassroom::the_grid_snaps_a_drag_to_whole_units_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<WorldPoint>("expected");
    // The drag goes from A(-11, 2) and the pointer ends a quarter unit beside the expected place,
    // at (-7.75, 3.75), which rounds to (-8, 4).
    QTest::newRow("translation, grid") << Window::Translation << true << WorldPoint{-8, 4};
    QTest::newRow("translation, no grid")
        << Window::Translation << false << WorldPoint{-8.25, 3.75};
    QTest::newRow("rotation, grid") << Window::Rotation << true << WorldPoint{13, 1};
    QTest::newRow("reflection, grid") << Window::Reflection << true << WorldPoint{-1, 9};
}

void TestClassroom::the_grid_snaps_a_drag_to_whole_units()
{
    QFETCH(Window, window);
    QFETCH(bool, grid);
    QFETCH(WorldPoint, expected);
    OpenWindow open(window);
    MovementScreen& screen = *open.screen();
    screen.view().set_grid(grid);
    WorldPoint a;
    // Asks the scene afresh on each call, so the same lambda gives the place of A before the drag
    // and after it.
    const auto stored_a = [&] {
        return window == Window::Translation ? open.translation->scene().point_a()
               : window == Window::Rotation  ? open.rotation->scene().point_a()
                                             : open.reflection->scene().point_a();
    };
    a = stored_a();
    // Pressed a little off A, moved in small steps of a quarter unit, as a hand drags.
    screen.mouse_down({a.x + 0.25, a.y - 0.25});
    WorldPoint at{a.x + 0.25, a.y - 0.25};
    // Twelve equal steps cover the whole distance: from x = -11 to -8 each is a quarter unit. The
    // offset of the press is carried along to the end.
    const WorldPoint step{(expected.x - a.x) / 12.0, (expected.y - a.y) / 12.0};
    for (int i = 0; i < 12; ++i) {
        at = at + step;
        screen.mouse_move(at);
    }
    screen.mouse_up(at);
    const WorldPoint end = stored_a();
    if (grid) {
        QCOMPARE(end.x, expected.x);
        QCOMPARE(end.y, expected.y);
    } else {
        // Without the grid the point ends where the pointer does, offset included: (-8.25 + 0.25,
        // 3.75 - 0.25) is (-8, 3.5). The small tolerance takes up the rounding of twelve
        // additions.
        QVERIFY(std::abs(end.x - (expected.x + 0.25)) < 1e-5);
        QVERIFY(std::abs(end.y - (expected.y - 0.25)) < 1e-5);
    }
}

void TestClassroom::the_grid_reads_whole_units_to_a_screen_reader()
{
    OpenWindow open(Window::Rotation);
    Form3& f = *open.rotation;
    // The describer is asked directly, without Qt's accessible tree; it is the source of the name
    // and description of the canvas.
    const CanvasDescriber* reader = f.canvas_view().describer();
    QVERIFY(reader->canvas_description().contains(QStringLiteral("O(-2, -5.9)")));
    f.view().set_grid(true);
    const QString text = reader->canvas_description();
    // Turning the grid on is enough to change the reading of O from -5.9 to -6; no drag has taken
    // place.
    QVERIFY2(text.contains(QStringLiteral("O(-2, -6)")), qPrintable(text));
    // A was on whole units already and must read as before.
    QVERIFY(text.contains(QStringLiteral("A(16, -1)")));
    QVERIFY(text.contains(QStringLiteral("方眼")));
    QCOMPARE(reader->canvas_name(), QStringLiteral("回転移動の図"));
}

void TestClassroom::a_right_click_off_the_points_opens_the_menu()
{
    OpenWindow open(Window::Translation);
    Form2& f = *open.translation;
    QMenu& menu = f.view().menu();
    QStringList texts;
    // Separators have no text and would put empty entries into the list.
    for (const QAction* a : menu.actions()) {
        if (!a->isSeparator())
            texts << a->text();
    }
    // The comparison covers order as well as wording, so a new menu entry has to be added here in
    // its place.
    QCOMPARE(texts,
             (QStringList{QStringLiteral("方眼"), QStringLiteral("全画面表示"),
                          QStringLiteral("拡大"), QStringLiteral("縮小"),
                          QStringLiteral("元の大きさ"), QStringLiteral("元に戻す"),
                          QStringLiteral("やり直す"), QStringLiteral("図をコピー"),
                          QStringLiteral("図を保存…"), QStringLiteral("印刷…"),
                          QStringLiteral("図形を保存…"), QStringLiteral("図形を開く…"),
                          QStringLiteral("計測"), QStringLiteral("動きの速さ"),
                          QStringLiteral("手動の回数"), QStringLiteral("操作のしかた"),
                          QStringLiteral("このソフトについて")}));
    // Well clear of the triangle, whose x runs from -16 to -2, and of the arrow, which ends at
    // Q(7, 8); the press must not catch a point.
    const QPoint empty = f.canvas().to_pixel({10, -5}).toPoint();
    // The press, then the menu event the window system sends with it.
    QTest::mousePress(&f.canvas_view(), Qt::RightButton, {}, empty);
    QContextMenuEvent right(QContextMenuEvent::Mouse, empty, f.canvas_view().mapToGlobal(empty));
    QApplication::sendEvent(&f.canvas_view(), &right);
    QTRY_VERIFY(menu.isVisible());
    // The right press has been delivered too, so this shows that it did not begin a drag.
    QCOMPARE(f.drag_state(), DragState::Idle);
    menu.close();
    // Gives the press its release, so no button remains held for the steps that follow.
    QTest::mouseRelease(&f.canvas_view(), Qt::RightButton, {}, empty);

    // The menu key, and the opening screen's background.
    QTest::keyClick(&f, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu.isVisible());
    menu.close();
    Form1 opening;
    opening.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opening));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 300),
                            opening.mapToGlobal(QPoint(5, 300)));
    // The event is sent to the form itself, as the opening screen has no canvas view to receive
    // it.
    QApplication::sendEvent(&opening, &event);
    QTRY_VERIFY(opening.view().menu().isVisible());
    opening.view().menu().close();
}

void TestClassroom::a_right_press_on_a_point_drags_it()
{
    OpenWindow open(Window::Translation);
    Form2& f = *open.translation;
    // The position comes from the scene's own A, converted to pixels, so the press hits the point
    // whatever the scale.
    const QPoint on_a = f.canvas().to_pixel(f.scene().point_a()).toPoint();
    QTest::mousePress(&f.canvas_view(), Qt::RightButton, {}, on_a);
    QCOMPARE(f.drag_state(), DragState::Dragging);
    QCOMPARE(f.scene().drag_target(), Form2::DragTarget::A);
    QContextMenuEvent right(QContextMenuEvent::Mouse, on_a, f.canvas_view().mapToGlobal(on_a));
    // The window system sends the menu event along with a right press, so it is sent here too and
    // has to be ignored during a drag.
    QApplication::sendEvent(&f.canvas_view(), &right);
    // That something does not appear cannot be waited for, so the menu is given 50 milliseconds in
    // which it could have opened.
    QTest::qWait(50);
    QVERIFY(!f.view().menu().isVisible());
    QTest::mouseRelease(&f.canvas_view(), Qt::RightButton, {}, on_a);
}

void TestClassroom::screens_add_their_own_actions()
{
    OpenWindow open(Window::Reflection);
    Form4& f = *open.reflection;
    // The form is the parent and deletes the action together with itself. The lambda below
    // captures a local counter, which lives as long as the test runs.
    auto* extra = new QAction(QStringLiteral("もう一つ"), &f);
    extra->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_E));
    int runs = 0;
    connect(extra, &QAction::triggered, this, [&] { ++runs; });
    f.add_menu_action(extra);
    const QList<QAction*> actions = f.view().menu().actions();
    // indexOf gives -1 if the action was not added; the check below also excludes the very first
    // place.
    const qsizetype at = actions.indexOf(extra);
    QVERIFY(at > 0);
    // One entry lies between the screen's own action and the help, so added actions come just
    // ahead of the closing group of the menu.
    QCOMPARE(actions[at + 2]->text(), QStringLiteral("操作のしかた"));
    // The focus is on a child of the window, which shows that the shortcut works from any control
    // and not just from the form.
    f.ui().initial_screen_button->setFocus();
    press_key(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(runs, 1);
}

// On a board the menu, the help and the about box come as large as the window they open on.
void TestClassroom::menu_help_and_about_take_the_windows_scale()
{
    OpenWindow open(Window::Translation);
    Form2& f = *open.translation;
    f.view().set_windowed_scale(2.0);
    const double desktop = QApplication::font().pointSizeF();
    // pointSizeF gives -1 for a font set in pixels; twice that would make the comparisons below
    // meaningless.
    QVERIFY(desktop > 0);
    f.view().popup_menu(f.mapToGlobal(QPoint(600, 400)));
    QMenu& menu = f.view().menu();
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(menu.font().pointSizeF(), 2 * desktop);
    menu.hide();
    QTest::keyClick(&f, Qt::Key_F1);
    // Found by its object name among the window's children, so the dialog must be a child of the
    // form that opened it.
    auto* help = f.findChild<QDialog*>(QStringLiteral("help_window"));
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->font().pointSizeF(), 2 * desktop);
    // Noted at double scale, to be compared after the return to the designed size.
    const int wide = help->width();
    help->hide();
    // Back at the designed size, so is the help.
    f.view().set_windowed_scale(1.0);
    QTest::keyClick(&f, Qt::Key_F1);
    // The old pointer is used again on purpose: the second F1 has to show the same dialog anew
    // with the smaller font, not build another beside it.
    QCOMPARE(help->font().pointSizeF(), desktop);
    QVERIFY(help->width() < wide);
}

void TestClassroom::help_and_about()
{
    OpenWindow open(Window::Opening);
    QTest::keyClick(&open.widget(), Qt::Key_F1);
    auto* help = open.widget().findChild<QDialog*>(QStringLiteral("help_window"));
    QVERIFY(help && help->isVisible());
    // The keys are looked for as the user reads them. The message of a failed check is the key
    // itself, so it names the one the help does not mention.
    for (const char* key : {"F11", "Esc", "Page Down", "Home", "Ctrl+0", "Shift+F10", "F1"})
        QVERIFY2(help_text().contains(QLatin1String(key)), key);
    // Any version number of three parts is accepted, so a new release does not break the test.
    QVERIFY(about_text().contains(QStringLiteral("0.1.0")) ||
            about_text().contains(QRegularExpression(QStringLiteral("\\d+\\.\\d+\\.\\d+"))));
    QVERIFY(about_text().contains(QStringLiteral("MIT")));
    QVERIFY(about_text().contains(QStringLiteral("IPAフォントライセンス")));
}

void TestClassroom::settings_read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("full");
    // A null array, as opposed to an empty one, tells the test to create no file at all.
    QTest::newRow("no file") << QByteArray() << false << 100 << false;
    QTest::newRow("as written") << QByteArray(
                                       "[view]\ngrid=true\nzoom_percent=150\nfull_screen=true\n")
                                << true << 150 << true;
    // The length is given explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    QTest::newRow("garbage") << QByteArray("\x01\x02[[[==\xff\xfe\n\0\0zoom", 14) << false << 100
                             << false;
    // 175 is not one of the zoom steps, so the zoom falls back to 100 while the grid from the same
    // file is still taken: each value is judged on its own.
    QTest::newRow("a zoom between the steps")
        << QByteArray("[view]\nzoom_percent=175\ngrid=1\n") << true << 100 << false;
    QTest::newRow("words instead of values")
        << QByteArray(
               "[view]\ngrid=maybe\nzoom_percent=big\nfull_screen=@Variant(\\0\\0\\0\\x7f)\n")
        << false << 100 << false;
    // Too large for an int, so the reader must fall back to 100 and not pass on a value that
    // wrapped round.
    QTest::newRow("a huge zoom") << QByteArray("[view]\nzoom_percent=99999999999999999999\n")
                                 << false << 100 << false;
}

void TestClassroom::settings_read()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, grid);
    QFETCH(int, zoom);
    QFETCH(bool, full);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zukei.conf"));
    if (!file.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file object ends with this block, which writes out and closes the file before
        // QSettings opens it.
        f.write(file);
    }
    // A path of its own in the INI format keeps the test away from the settings of whoever runs
    // it.
    QSettings settings(path, QSettings::IniFormat);
    const ViewChoices choices = read_view_choices(settings);
    QCOMPARE(choices.grid, grid);
    QCOMPARE(choices.zoom_percent, zoom);
    QCOMPARE(choices.full_screen, full);
}

void TestClassroom::an_unwritable_settings_file_changes_nothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zukei.conf"));
    {
        // The extra braces close the file before its permissions are changed and before it is
        // read.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[view]\nzoom_percent=125\n");
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QSettings settings(path, QSettings::IniFormat);
    SharedViewChoices shared(&settings);
    QCOMPARE(shared.choices().zoom_percent, 125);
    // The choice must hold in memory even though it may not reach the file, so the running program
    // follows the user either way.
    shared.set({true, 200, false, {}});
    QCOMPARE(shared.choices().zoom_percent, 200);
    // Root may write anyway; either the old value stayed or the new one went in whole. The
    // file is read from a copy: a QSettings of the same path in this process would share the
    // first one's unwritten changes and fail to write them again.
    const QString copy = dir.filePath(QStringLiteral("stored.conf"));
    // The copy is made after set(), so it holds whatever had reached the disk by then.
    QVERIFY(QFile::copy(path, copy));
    QSettings again(copy, QSettings::IniFormat);
    const ViewChoices stored = read_view_choices(again);
    QVERIFY(stored.zoom_percent == 125 || stored == (ViewChoices{true, 200, false, {}}));
    // Some systems refuse to delete a read-only file, so the permission is given back before the
    // temporary directory is removed.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestClassroom::the_shell_shows_every_window_as_last_chosen()
{
    QTemporaryDir dir;
    // Declared after the directory and so destroyed before it: the settings can still write their
    // last changes while the directory exists.
    QSettings settings(dir.filePath(QStringLiteral("zukei.conf")), QSettings::IniFormat);
    write_view_choices(settings, {true, 150, false, {}});
    SharedViewChoices choices(&settings);
    ScriptedClock clock;
    // Shell is given the clock and the choices from outside, so both are declared before it and
    // outlive it.
    Shell shell(clock, &choices);
    shell.start();
    Form1& opening = shell.form1();
    QVERIFY(QTest::qWaitForWindowExposed(&opening));
    QCOMPARE(opening.view().zoom_percent(), 150);
    // The stored zoom must already be in force when the first window appears, not only after a key
    // has been pressed.
    QCOMPARE(opening.size(), twips_rect(0, 0, 7875, 4890).size() * 1.5);
    opening.ui().translation_box->setChecked(true);
    // The ticked box decides which screen the start button opens, so the order of these two clicks
    // matters.
    opening.ui().start_button->click();
    Form2& translation = shell.form2();
    QTRY_VERIFY(translation.isVisible());
    QVERIFY(translation.canvas().grid());
    QCOMPARE(translation.view().zoom_percent(), 150);
    // The F11 below is meant for this window, so the test waits until the change from the opening
    // screen is complete.
    QVERIFY(QTest::qWaitForWindowActive(&translation));
    // A choice made on one screen goes to the next one and into the file.
    QTest::keyClick(&translation, Qt::Key_F11);
    QVERIFY(choices.choices().full_screen);
    translation.ui().opening_button->click(); // オープニングへ
    // The opening window was not touched after F11, so it can only have learnt of full screen from
    // the shared choices.
    QTRY_VERIFY(opening.isFullScreen());
    QSettings again(dir.filePath(QStringLiteral("zukei.conf")), QSettings::IniFormat);
    // The grid and the 150 percent written at the start must still be there: full screen is stored
    // beside the zoom and does not replace it.
    QCOMPARE(read_view_choices(again), (ViewChoices{true, 150, true, {}}));
    // Closes the windows through the shell before the local objects are destroyed.
    shell.close_all();
}

QTEST_MAIN(TestClassroom)
#include "tst_classroom.moc"
