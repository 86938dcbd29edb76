// A finger on a tablet or an interactive whiteboard: a touch press, move and release on a
// canvas act as a mouse press, move and release, and a tap presses a button or ticks a box.

#include "tests/desktop/desktop_windows.h"
#include "app/shell.h"

#include <QPointingDevice>
#include <cmath>

using namespace zukei;
using namespace zukei::test;

namespace {

/// One touch screen for the whole run, as the system has one.
QPointingDevice* touch_screen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

QPoint at_pixel(const Canvas& canvas, WorldPoint p)
{
    return canvas.to_pixel(p).toPoint();
}

/// A finger put down at `from`, slid to `to` in small steps, and lifted there.
void swipe(CanvasView& view, WorldPoint from, WorldPoint to)
{
    CanvasView* const canvas_view = &view;
    const Canvas& canvas = view.canvas();
    QTest::touchEvent(canvas_view, touch_screen()).press(0, at_pixel(canvas, from), canvas_view);
    for (int i = 1; i <= 20; ++i) {
        const WorldPoint p = from + (i / 20.0) * (to - from);
        QTest::touchEvent(canvas_view, touch_screen()).move(0, at_pixel(canvas, p), canvas_view);
    }
    QTest::touchEvent(canvas_view, touch_screen()).release(0, at_pixel(canvas, to), canvas_view);
}

void tap(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    QTest::touchEvent(widget, touch_screen()).press(0, centre, widget);
    QTest::touchEvent(widget, touch_screen()).release(0, centre, widget);
}

/// Within the distance one device-independent pixel stands for.
bool close_to(const Canvas& canvas, WorldPoint a, WorldPoint b)
{
    const double pixel = 1.0 / canvas.pixels_per_unit();
    return std::abs(a.x - b.x) <= pixel && std::abs(a.y - b.y) <= pixel;
}

} // namespace

class TestTouch : public QObject {
    Q_OBJECT

private slots:
    void a_finger_drags_a_point_data();
    void a_finger_drags_a_point();
    void a_finger_turns_the_mirror_image_over();
    void a_finger_moves_the_arrow_copy();
    void taps_press_buttons_and_tick_boxes();
};

void TestTouch::a_finger_drags_a_point_data()
{
    QTest::addColumn<Window>("window");
    QTest::newRow("C of the translation screen") << Window::Translation;
    QTest::newRow("O of the rotation screen") << Window::Rotation;
    QTest::newRow("the first axis point of the reflection screen") << Window::Reflection;
}

void TestTouch::a_finger_drags_a_point()
{
    QFETCH(Window, window);
    OpenWindow open(window);
    Canvas& c = open.screen()->canvas();
    CanvasView& view = open.screen()->canvas_view();
    const auto dragged = [&] {
        if (open.translation)
            return open.translation->scene().point_c();
        if (open.rotation)
            return open.rotation->scene().point_o();
        return open.reflection->scene().axis_p1();
    };
    const WorldPoint from = dragged();
    const WorldPoint to = from + WorldPoint{4, -3};
    const QImage before = c.composite_image();
    swipe(view, from, to);
    QVERIFY2(close_to(c, dragged(), to),
             qPrintable(QStringLiteral("(%1, %2)").arg(dragged().x).arg(dragged().y)));
    QVERIFY(c.composite_image() != before);
    // The finger is lifted: moving the mouse over the canvas carries nothing along.
    QTest::mouseMove(&view, at_pixel(c, to + WorldPoint{0.5, 0}));
    QVERIFY(close_to(c, dragged(), to));
}

void TestTouch::a_finger_turns_the_mirror_image_over()
{
    OpenWindow open(Window::Reflection);
    Form4& f = *open.reflection;
    f.ui().automatic_button->click();
    QCOMPARE(f.scene().mode(), ReflectionMode::Reflected);
    Canvas& c = f.canvas();
    CanvasView* view = &f.canvas_view();
    const QImage before = c.overlay_image();
    QTest::touchEvent(view, touch_screen()).press(0, at_pixel(c, {5, -5}), view);
    QCOMPARE(f.drag_state(), DragState::Dragging);
    QTest::touchEvent(view, touch_screen()).move(0, at_pixel(c, {-5, -6}), view);
    QVERIFY(c.overlay_image() != before);
    QTest::touchEvent(view, touch_screen()).release(0, at_pixel(c, {-5, -6}), view);
    QCOMPARE(f.drag_state(), DragState::Idle);
}

void TestTouch::a_finger_moves_the_arrow_copy()
{
    OpenWindow open(Window::Translation);
    Form2& f = *open.translation;
    f.ui().automatic_button->click();
    QCOMPARE(f.scene().mode(), TranslationMode::Moved);
    Canvas& c = f.canvas();
    const WorldPoint handle = f.scene().green_point();
    swipe(f.canvas_view(), handle, f.scene().point_a());
    QVERIFY(close_to(c, f.scene().green_point(), f.scene().point_a()));
    // The arrow itself stays where it was; only its copy moved.
    QCOMPARE(f.scene().point_p(), (WorldPoint{-9, 5}));
}

void TestTouch::taps_press_buttons_and_tick_boxes()
{
    ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    QVERIFY(QTest::qWaitForWindowExposed(&shell.form1()));
    tap(shell.form1().ui().reflection_box);
    QVERIFY(shell.form1().ui().reflection_box->isChecked());
    QCOMPARE(shell.form1().selected_movement(), Movement::Reflection);
    tap(shell.form1().ui().start_button);
    Form4* f = shell.form4();
    QVERIFY(f && f->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(f));
    tap(f->ui().automatic_button);
    QCOMPARE(f->scene().mode(), ReflectionMode::Reflected);
    tap(f->ui().close_all_button); // "すべて閉じる"
    QVERIFY(shell.ended());
}

QTEST_MAIN(TestTouch)
#include "tst_touch.moc"
