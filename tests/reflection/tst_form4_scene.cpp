/*
 * Drives the reflection form through its buttons, drags and resizing, and checks its controls, its
 * texts and the pixels left on the two canvas layers. Each test builds its own Screen and works on
 * that alone. The table-driven tests fetch their columns by name from the function of the same
 * name ending in _data. Drawings are judged by sampling the persistent and the overlay image at
 * world points, so a check that ink is absent only counts beside one that shows the right drawing
 * is there.
 */
#include "tests/reflection/form4_probe.h"

#include <QPalette>
#include <QSignalSpy>
#include <numbers>

using namespace zukei;
using namespace zukei::test;

namespace {

/// Black ink in the box where the label of `vertex` is printed: its top-left corner 0.3
/// right of and 1.2 above the vertex, one unit high and wide.
bool label_printed(const Canvas& canvas, const QImage& image, WorldPoint vertex)
{
    // The samples run from 0.4 to about 1.25 right of the vertex and from 1.1 down to about 0.15
    // above it. On the 846 x 560 screen a unit is 560 / 26.477541 = 21.15 pixels, so a step of
    // 0.05 is about one pixel, fine enough to meet thin strokes.
    for (double dx = 0.1; dx < 1.0; dx += 0.05) {
        for (double dy = 0.1; dy < 1.1; dy += 0.05) {
            if (ink_near(canvas, image, vertex + WorldPoint{0.3 + dx, 1.2 - dy}, blackish, 0))
                return true;
        }
    }
    return false;
}

/// A world point `pixels` device pixels right of `at`.
WorldPoint pixels_right(const Canvas& canvas, WorldPoint at, double pixels)
{
    // Dividing by the scale turns pixels into units: 3.5 pixels at 21.15 to a unit are 0.165
    // units.
    return at + WorldPoint{pixels / canvas.pixels_per_unit(), 0};
}

// The ways back to the start figure; start_figure_comes_back has one case for each value.
enum class Reset { Activation, InitialScreen, Opening, Resize };

} // namespace

// Lets addColumn and QFETCH carry a Reset. The macro specialises a global Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Reset)

class TestForm4Scene : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots and pairs each with its _data slot by name, so the two must
    // be renamed together.
    void controls_match_the_window_table_data();
    void controls_match_the_window_table();
    void first_showing_texts_and_controls();
    void first_showing_draws_the_axis_and_the_triangle();
    void label2_keeps_its_size();
    void start_figure_comes_back_data();
    void start_figure_comes_back();
    void activation_keeps_mode_and_texts_data();
    void activation_keeps_mode_and_texts();
};

// Each control as the window table places it, in pixels at 96 dpi.
void TestForm4Scene::controls_match_the_window_table_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QColor>("colour"); ///< the button's own colour, invalid for none

    QTest::newRow("Label2, the instruction")
        << "Label2" << text::reshape << QRect(16, 56, 321, 25) << QColor();
    QTest::newRow("Command1, automatic reflection")
        << "Command1" << text::automatic << QRect(16, 80, 129, 25) << QColor(255, 128, 0);
    QTest::newRow("Command3, initial screen") << "Command3" << QStringLiteral("初期画面")
                                              << QRect(16, 112, 97, 25) << QColor(192, 255, 192);
    QTest::newRow("Command2, opening screen")
        << "Command2" << QStringLiteral("オープニングへ") << QRect(16, 144, 89, 20) << QColor();
    QTest::newRow("Command4, close all")
        << "Command4" << QStringLiteral("すべて閉じる") << QRect(16, 168, 89, 17) << QColor();
}

void TestForm4Scene::controls_match_the_window_table()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, place);
    QFETCH(QColor, colour);
    Screen s;
    // The lookup goes by object name and gives null when nothing matches; the check after it ends
    // the test before the pointer is used.
    const auto* control = s.form.findChild<QWidget*>(name);
    QVERIFY(control);
    // Read as a property, the text comes the same way from a label and from a button.
    QCOMPARE(control->property("text").toString(), text);
    QCOMPARE(control->geometry(), place);
    if (colour.isValid())
        QCOMPARE(control->palette().color(QPalette::Button), colour);
    QVERIFY(control->isVisible());
}

void TestForm4Scene::first_showing_texts_and_controls()
{
    Screen s;
    Form4& f = s.form;
    QCOMPARE(f.windowTitle(), QStringLiteral("対称移動ver.mo"));
    QCOMPARE(f.ui().title->text(), QStringLiteral("三角形の対称移動"));
    QCOMPARE(f.ui().title->pos(), QPoint(16, 16));
    // The title has no fixed size: it is as large as its text asks for.
    QCOMPARE(f.ui().title->size(), f.ui().title->sizeHint());
    QCOMPARE(f.ui().hint->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    QCOMPARE(f.scene().mode(), ReflectionMode::Editing);
    QCOMPARE(f.drag_state(), DragState::Idle);
    QCOMPARE(f.scene().drag_target(), Form4::DragTarget::None);
    QCOMPARE(mode_disagreement(f), QString());
}

void TestForm4Scene::first_showing_draws_the_axis_and_the_triangle()
{
    Screen s;
    Form4& f = s.form;
    const Canvas& canvas = s.canvas();
    // 846 x 560 pixels: the frame is 26.477541 units high.
    QVERIFY(std::abs(f.frame().top - 13.238771) < 1e-6);
    // The outer parentheses keep the preprocessor from splitting the argument at the comma inside
    // the braces. With the top at 13.238771 the point is (0, 12.238771).
    QCOMPARE(f.scene().axis_p1(), (WorldPoint{0, f.frame().top - 1}));
    QCOMPARE(f.scene().axis_p2(), (WorldPoint{0, f.frame().bottom + 1}));
    QCOMPARE(f.scene().point_a(), start_a);
    QCOMPARE(f.scene().point_b(), start_b);
    QCOMPARE(f.scene().point_c(), start_c);

    // The axis and its end dots are on the persistent layer only, the triangle on the
    // overlay only.
    QVERIFY(solid_line(canvas, s.persistent(), f.scene().axis_p1(), f.scene().axis_p2(), blackish));
    // (0, 3) lies on the axis, so black ink here would mean the axis was drawn on the overlay too.
    QVERIFY(!ink_near(canvas, s.overlay(), {0, 3}, blackish));
    for (const WorldPoint& end : {f.scene().axis_p1(), f.scene().axis_p2()}) {
        // The two samples bracket the dot: it reaches 3.5 pixels to the right of its centre but
        // not 7.
        QVERIFY(ink_near(canvas, s.persistent(), pixels_right(canvas, end, 3.5), blackish, 0));
        QVERIFY(!ink_near(canvas, s.persistent(), pixels_right(canvas, end, 7), blackish, 0));
    }
    // The 2-pixel axis line itself is narrower than the dots.
    QVERIFY(!ink_near(canvas, s.persistent(), pixels_right(canvas, {0, 0}, 3.5), blackish, 0));
    QVERIFY(solid_triangle(canvas, s.overlay(), start_a, start_b, start_c, reddish));
    QCOMPARE(count_ink(canvas, s.persistent(), reddish), 0);
    for (const WorldPoint& v : {start_a, start_b, start_c})
        QVERIFY(label_printed(canvas, s.overlay(), v));
}

void TestForm4Scene::label2_keeps_its_size()
{
    Screen s;
    // click() runs the button's slot before it returns, so the text can be compared at once. The
    // first click reflects, the second undoes.
    s.form.ui().automatic_button->click();
    QCOMPARE(s.form.ui().hint->text(), text::turn_over);
    QCOMPARE(s.form.ui().hint->geometry(), QRect(16, 56, 321, 25));
    s.form.ui().automatic_button->click();
    QCOMPARE(s.form.ui().hint->text(), text::reshape_after_undo);
    QCOMPARE(s.form.ui().hint->geometry(), QRect(16, 56, 321, 25));
}

void TestForm4Scene::start_figure_comes_back_data()
{
    QTest::addColumn<Reset>("reset");
    QTest::addColumn<bool>("reflect_first");
    // Activation has no row after a reflection: it keeps the Reflected mode, as
    // activation_keeps_mode_and_texts shows, while the shared checks below demand Editing.
    QTest::newRow("activation") << Reset::Activation << false;
    QTest::newRow("初期画面") << Reset::InitialScreen << false;
    QTest::newRow("初期画面 after a reflection") << Reset::InitialScreen << true;
    QTest::newRow("オープニングへ") << Reset::Opening << false;
    QTest::newRow("オープニングへ after a reflection") << Reset::Opening << true;
    QTest::newRow("resize") << Reset::Resize << false;
    QTest::newRow("resize after a reflection") << Reset::Resize << true;
}

void TestForm4Scene::start_figure_comes_back()
{
    QFETCH(Reset, reset);
    QFETCH(bool, reflect_first);
    Screen s;
    Form4& f = s.form;
    const WorldPoint moved_a{-6, 3};
    const WorldPoint moved_p1{5, 10};
    drag(f, start_a, moved_a);
    drag(f, f.scene().axis_p1(), moved_p1);
    // Proves that the drags took effect; otherwise the comparisons after the reset would pass with
    // nothing to reset.
    QCOMPARE(f.scene().point_a(), moved_a);
    QCOMPARE(f.scene().axis_p1(), moved_p1);
    // This has to follow the drags, since in the Reflected mode a press moves no point.
    if (reflect_first)
        f.ui().automatic_button->click();

    // A spy counts only what is emitted after it is made, so it comes before the click.
    QSignalSpy opening(&f, &MovementScreen::opening_requested);
    switch (reset) {
    case Reset::Activation:
        f.activation_step();
        break;
    case Reset::InitialScreen:
        QTest::mouseClick(f.ui().initial_screen_button, Qt::LeftButton);
        break;
    case Reset::Opening:
        QTest::mouseClick(f.ui().opening_button, Qt::LeftButton);
        QVERIFY(f.isHidden());
        QCOMPARE(opening.count(), 1);
        break;
    case Reset::Resize:
        // The frame stays 40 units wide: 846 / 21.15 = 40 before, and now 1000 / 40 = 25 pixels to
        // a unit. The height is then 700 / 25 = 28 units and the top 14. Pending events are
        // delivered before the frame is read.
        f.resize(1000, 700);
        QCoreApplication::processEvents();
        QCOMPARE(f.frame().top, 14.0);
        break;
    }
    QCOMPARE(f.scene().point_a(), start_a);
    QCOMPARE(f.scene().point_b(), start_b);
    QCOMPARE(f.scene().point_c(), start_c);
    // Taken from the present frame, because a resize moves the axis ends: y is 13 after it,
    // 12.238771 otherwise.
    QCOMPARE(f.scene().axis_p1(), (WorldPoint{0, f.frame().top - 1}));
    QCOMPARE(f.scene().axis_p2(), (WorldPoint{0, f.frame().bottom + 1}));
    QCOMPARE(f.scene().mode(), ReflectionMode::Editing);
    // These are the first texts, not the ones an undo leaves, even in the rows that reflected
    // before the reset.
    QCOMPARE(f.ui().automatic_button->text(), text::automatic);
    QCOMPARE(f.ui().hint->text(), text::reshape);
    QCOMPARE(mode_disagreement(f), QString());
    // Nothing of the reshaped figure is left.
    const Canvas& canvas = s.canvas();
    // The middle of the reshaped side AB is (-10, 1). The start side from (-4, 7) to (-14, -1)
    // passes x = -10 at y = 2.2, well outside the two pixels searched.
    QVERIFY(!ink_near(canvas, s.overlay(), 0.5 * (moved_a + start_b), reddish, 2));
    // The middle of the dragged axis lies 2.5 units right of x = 0, far from the restored one.
    QVERIFY(!ink_near(canvas, s.persistent(), 0.5 * (moved_p1 + f.scene().axis_p2()), blackish, 2));
}

void TestForm4Scene::activation_keeps_mode_and_texts_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<ReflectionMode>("mode");
    QTest::addColumn<QString>("command1");
    QTest::addColumn<QString>("label2");
    // The texts after an undo differ from the first ones, so this row would show an activation
    // that rewrote them.
    QTest::newRow("after an undo")
        << 2 << ReflectionMode::Editing << text::automatic_after_undo << text::reshape_after_undo;
    QTest::newRow("after a reflection")
        << 1 << ReflectionMode::Reflected << text::undo << text::turn_over;
}

void TestForm4Scene::activation_keeps_mode_and_texts()
{
    QFETCH(int, clicks);
    QFETCH(ReflectionMode, mode);
    QFETCH(QString, command1);
    QFETCH(QString, label2);
    Screen s;
    for (int i = 0; i < clicks; ++i)
        s.form.ui().automatic_button->click();
    s.form.activation_step();
    QCOMPARE(s.scene.mode(), mode);
    QCOMPARE(s.form.ui().automatic_button->text(), command1);
    QCOMPARE(s.form.ui().hint->text(), label2);
    // A reflection leaves only the blue image on the overlay; activation brings the red start
    // triangle there even though the mode stays Reflected.
    QVERIFY(solid_triangle(s.canvas(), s.overlay(), start_a, start_b, start_c, reddish));
}

// The tests create widgets, so they need the application object this macro sets up.
QTEST_MAIN(TestForm4Scene)
#include "tst_form4_scene.moc"
