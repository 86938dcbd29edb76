/*
 * Checks what the translation window shows at rest: the look of its controls, the start figure,
 * the arrow, and the state after a resize, a return from the opening screen or a reset. The tests
 * read widget properties directly and judge drawings by sampling pixels of the canvas's two
 * images. While the mode is Editing, the figure lies on the overlay and the persistent image is
 * plain white, so a white persistent image is the recurring proof that a translation has been
 * wiped. Each test function builds its own window, usually through Screen, whose start figure is
 * already on and whose scripted clock lets an animation finish inside the click that starts it.
 * Tests that look at earlier moments build Form2 themselves and call show() and then
 * activation_step(), the step that puts the start points in.
 */
#include "window/fonts.h"
#include "tests/translation/form2_probe.h"

#include <QFontInfo>

using namespace zukei;
using namespace zukei::test;

namespace {

// Goes through the widget's own background role, so it reads the colour for whichever palette
// entry the widget uses as its background.
QColor background(const QWidget* w)
{
    return w->palette().color(w->backgroundRole());
}

/// Whether there is dark (label) ink in the box right of and below a label's corner at
/// `point` + (0.3, 1.2).
bool label_ink_near(const Canvas& canvas, const QImage& image, WorldPoint point)
{
    // The offset is added in world units before conversion, but the box scanned below is a fixed
    // 20 by 25 pixels, so it does not grow with the window.
    const QPointF corner = device_point(canvas, image, point + WorldPoint{0.3, 1.2});
    for (int y = int(corner.y()); y < int(corner.y()) + 25; ++y) {
        for (int x = int(corner.x()); x < int(corner.x()) + 20; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The alpha test is essential on the overlay: a fully transparent pixel reads as red,
            // green and blue 0 and would otherwise pass for black ink.
            if (c.alpha() > 200 && c.red() < 80 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs the private slots in turn, and a slot ending in _data fills the table for its
// namesake, which then runs once per row. No slot relies on what another left behind.
class TestForm2Scene : public QObject {
    Q_OBJECT

private slots:
    void controls_match_the_window_table_data();
    void controls_match_the_window_table();
    void labels_take_the_size_of_their_text();
    void first_showing_has_the_load_step_texts();
    void first_showing_draws_the_start_figure_on_the_overlay();
    void figure_drawn_before_the_first_activation_is_harmless();
    void arrow_has_its_head_at_q_data();
    void arrow_has_its_head_at_q();
    void arrow_goes_on_the_layer_asked_for();
    void resize_keeps_the_points_and_goes_back_to_editing();
    void resize_after_a_translation_keeps_the_manual_button_hidden();
    void returning_from_the_opening_screen_shows_the_start_figure();
    void initial_screen_puts_everything_back();
};

// Each row gives a button's object name, its rectangle in window pixels, its colour and its font.
// The column names and types must agree with the QFETCH lines of the test.
void TestForm2Scene::controls_match_the_window_table_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::newRow("Command1") << "Command1" << QRect(16, 80, 153, 25) << QColor(255, 128, 0)
                              << "ＭＳ Ｐゴシック" << 12.0;
    QTest::newRow("Command2") << "Command2" << QRect(176, 80, 153, 25) << QColor(255, 192, 192)
                              << "ＭＳ Ｐゴシック" << 12.0;
    QTest::newRow("Command3") << "Command3" << QRect(16, 112, 153, 25) << QColor(192, 255, 192)
                              << "ＭＳ Ｐゴシック" << 14.25;
}

void TestForm2Scene::controls_match_the_window_table()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QColor, colour);
    QFETCH(QString, family);
    QFETCH(double, points);
    Screen s;
    // The lookup is by object name, so renaming a button in the form makes this null and stops the
    // row at the next line instead of crashing.
    const auto* button = s.form.findChild<QPushButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->geometry(), place);
    QCOMPARE(button->palette().color(QPalette::Button), colour);
    // families() holds the names asked for, not the font the system picked, so this holds on
    // machines without the Japanese fonts. value(0) gives an empty string if no family was set.
    QCOMPARE(button->font().families().value(0), family);
    QCOMPARE(button->font().pointSizeF(), points);
    QVERIFY(!button->isHidden());
}

void TestForm2Scene::labels_take_the_size_of_their_text()
{
    Screen s;
    QCOMPARE(s.form.ui().title->text(), QStringLiteral("三角形の平行移動"));
    QCOMPARE(s.form.ui().title->pos(), QPoint(16, 16));
    QCOMPARE(s.form.ui().title->font().families().value(0), QStringLiteral("ＭＳ 明朝"));
    QCOMPARE(s.form.ui().title->font().pointSizeF(), 20.25);
    QCOMPARE(background(s.form.ui().title), QColor(Qt::white));
    QCOMPARE(s.form.ui().hint->pos(), QPoint(16, 56));
    QCOMPARE(s.form.ui().hint->font().families().value(0), QStringLiteral("ＭＳ Ｐ明朝"));
    QCOMPARE(s.form.ui().hint->font().pointSizeF(), 15.75);
    QCOMPARE(s.form.ui().hint->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(background(s.form.ui().hint), QColor(Qt::white));

    QCOMPARE(s.form.ui().title->size(), s.form.ui().title->sizeHint());
    // After every change of its text, through each text the screen gives it.
    QCOMPARE(s.form.ui().hint->size(), s.form.ui().hint->sizeHint());
    // The first manual step empties the hint, so the label has to shrink to the size hint of an
    // empty text.
    s.form.ui().manual_button->click();
    QCOMPARE(s.form.ui().hint->size(), s.form.ui().hint->sizeHint());
    // With the click above this makes 30 steps, which completes the translation. The next
    // automatic click therefore undoes it, and the one after that runs the animation.
    click_manual(s, 29);
    QCOMPARE(s.form.ui().hint->text(), text::check_after_steps);
    QCOMPARE(s.form.ui().hint->size(), s.form.ui().hint->sizeHint());
    s.form.ui().automatic_button->click();
    QCOMPARE(s.form.ui().hint->text(), text::reshape_after_undo);
    QCOMPARE(s.form.ui().hint->size(), s.form.ui().hint->sizeHint());
    s.form.ui().automatic_button->click();
    QCOMPARE(s.form.ui().hint->text(), text::check_after_animation);
    QCOMPARE(s.form.ui().hint->size(), s.form.ui().hint->sizeHint());
}

void TestForm2Scene::first_showing_has_the_load_step_texts()
{
    ScriptedClock clock;
    // Built without Screen so that the texts can be read between construction and show(). They are
    // read again after activation, which must not change them.
    Form2 form(clock);
    // The load step has run while the window is still hidden.
    QVERIFY(!form.isVisible());
    QCOMPARE(form.windowTitle(), QStringLiteral("平行移動ver.ra"));
    QCOMPARE(form.ui().automatic_button->text(), text::automatic);
    QCOMPARE(form.ui().hint->text(), text::reshape);
    QCOMPARE(form.ui().manual_button->text(), text::manual);
    QCOMPARE(form.scene().mode(), TranslationMode::Editing);
    QCOMPARE(form.scene().step_count(), 0);
    QCOMPARE(form.drag_state(), DragState::Idle);
    QCOMPARE(form.scene().drag_target(), Form2::DragTarget::None);
    form.show();
    form.activation_step();
    QCOMPARE(form.ui().automatic_button->text(), text::automatic);
    QCOMPARE(form.ui().hint->text(), text::reshape);
    QVERIFY(form.ui().manual_button->isVisible());
    QCOMPARE(mode_disagreement(form), QString());
}

void TestForm2Scene::first_showing_draws_the_start_figure_on_the_overlay()
{
    Screen s;
    const Canvas& canvas = s.form.canvas();
    QCOMPARE(s.form.scene().point_a(), start_a);
    QCOMPARE(s.form.scene().point_b(), start_b);
    QCOMPARE(s.form.scene().point_c(), start_c);
    QCOMPARE(s.form.scene().point_p(), start_p);
    QCOMPARE(s.form.scene().point_q(), start_q);

    // Before any translation nothing may be on the persistent layer; the whole figure belongs to
    // the overlay.
    QCOMPARE(count_pixels_unlike(s.persistent(), Qt::white), 0);
    QVERIFY(red_sides_at(canvas, s.overlay(), start_a, start_b, start_c));
    QVERIFY(blue_shaft(canvas, s.overlay(), start_p, start_q));
    for (const WorldPoint& v : {start_a, start_b, start_c, start_p, start_q})
        QVERIFY(label_ink_near(canvas, s.overlay(), v));
    // 6 pixels wide: the side BC (horizontal) is red 2 pixels off its line, not 5.
    const QPointF mid = device_point(canvas, s.overlay(), {-9, -8});
    QVERIFY(near(s.overlay().pixelColor(int(mid.x()), int(mid.y()) - 2), Qt::red, 10));
    QVERIFY(s.overlay().pixelColor(int(mid.x()), int(mid.y()) - 5).alpha() == 0);
}

void TestForm2Scene::figure_drawn_before_the_first_activation_is_harmless()
{
    // Showing the window resizes it before the start figure goes on: the figure is drawn
    // with all five points at the origin, the arrow's head of length 0.
    ScriptedClock clock;
    // Built by hand to catch the moment between show() and activation_step(), which a Screen has
    // already passed.
    Form2 form(clock);
    form.show();
    QCOMPARE(form.scene().point_q(), WorldPoint{});
    QVERIFY(has_color_near(form.canvas(), form.canvas().overlay_image(), {0, 0}, Qt::blue, 1, 10));
    QVERIFY(transparent_at(form.canvas(), form.canvas().overlay_image(), {0.8, 0}));
    form.activation_step();
    // Activation has to clear the overlay before drawing. If it drew on top, the blue dot at the
    // origin would remain beside the start figure.
    QVERIFY(transparent_at(form.canvas(), form.canvas().overlay_image(), {0, 0}));
    QVERIFY(red_sides_at(form.canvas(), form.canvas().overlay_image(), start_a, start_b, start_c));
}

void TestForm2Scene::arrow_has_its_head_at_q_data()
{
    QTest::addColumn<WorldPoint>("p");
    QTest::addColumn<WorldPoint>("q");
    QTest::newRow("long arrow") << WorldPoint{-9, -5} << WorldPoint{7, -2};
    QTest::newRow("arrow pointing left") << WorldPoint{8, -6} << WorldPoint{-4, -6};
    // The head strokes keep their 1.5 units and reach back past P.
    QTest::newRow("shorter than its head") << WorldPoint{0, -5} << WorldPoint{0.5, -5};
}

void TestForm2Scene::arrow_has_its_head_at_q()
{
    QFETCH(WorldPoint, p);
    QFETCH(WorldPoint, q);
    Screen s;
    // Removes the start figure, so that the ink found below can only come from the arrow drawn
    // next.
    s.form.canvas().clear_overlay();
    s.form.scene().draw_arrow(Layer::overlay, p, q);
    const Canvas& canvas = s.form.canvas();
    const auto [first, second] = head_ends(p, q);
    QVERIFY(has_color_near(canvas, s.overlay(), first, Qt::blue, 1, 10));
    QVERIFY(has_color_near(canvas, s.overlay(), second, Qt::blue, 1, 10));
    // Halfway along one head stroke: this shows a line running from Q to the end, not just ink at
    // the end itself.
    QVERIFY(has_color_near(canvas, s.overlay(), 0.5 * (first + q), Qt::blue, 1, 10));
    // Nothing where a head at P, or a head opened 60 degrees, would be.
    const auto [at_p_first, at_p_second] = head_ends(q, p);
    QVERIFY(!has_color_near(canvas, s.overlay(), at_p_first, Qt::blue, 1, 60));
    QVERIFY(!has_color_near(canvas, s.overlay(), at_p_second, Qt::blue, 1, 60));
    // The direction from Q back to P. For the arrow pointing left, P - Q is (12, 0), so the angle
    // is 0 and the point 60 degrees off the shaft is about (-4 + 0.75, -6 + 1.3) = (-3.25, -4.7),
    // which must hold no blue.
    const double angle = std::atan2(p.y - q.y, p.x - q.x);
    const WorldPoint wide = q + WorldPoint{1.5 * std::cos(angle + std::numbers::pi / 3),
                                           1.5 * std::sin(angle + std::numbers::pi / 3)};
    QVERIFY(!has_color_near(canvas, s.overlay(), wide, Qt::blue, 1, 60));
    QVERIFY(label_ink_near(canvas, s.overlay(), p));
    QVERIFY(label_ink_near(canvas, s.overlay(), q));
}

void TestForm2Scene::arrow_goes_on_the_layer_asked_for()
{
    Screen s;
    Canvas& canvas = s.form.canvas();
    // Both layers start empty, so blue at (1, 1) can only come from the call below.
    canvas.clear_all();
    s.form.scene().draw_arrow(Layer::persistent, {1, 1}, {1, 1});
    // A point arrow is a 6-pixel blue dot at Q, on the layer asked for and on no other.
    QVERIFY(has_color_near(canvas, s.persistent(), {1, 1}, Qt::blue, 1, 10));
    QVERIFY(!has_color_near(canvas, s.overlay(), {1, 1}, Qt::blue, 1, 60));
}

void TestForm2Scene::resize_keeps_the_points_and_goes_back_to_editing()
{
    Screen s;
    drag(s.form, start_c, {-3, -6});
    // Seven steps go past step 5, which leaves a trail, so the persistent layer holds the figure
    // and a trail for the resize to wipe.
    click_manual(s, 7);
    QCOMPARE(s.form.scene().mode(), TranslationMode::Stepping);
    // A visible widget gets its resize event inside resize(), so the results can be checked at
    // once.
    s.form.resize(1000, 700);
    QCOMPARE(s.form.scene().mode(), TranslationMode::Editing);
    QCOMPARE(s.form.scene().step_count(), 0);
    QCOMPARE(s.form.scene().point_c(), (WorldPoint{-3, -6}));
    // The view stays 40 units wide and its height follows the window's proportions: 40 * 700 /
    // 1000 = 28 units, so the top edge is at 14.
    QCOMPARE(s.form.frame().top, 0.5 * 40 * 700 / 1000.0);
    QCOMPARE(count_pixels_unlike(s.persistent(), Qt::white), 0);
    QVERIFY(red_sides_at(s.form.canvas(), s.overlay(), start_a, start_b, {-3, -6}));
    QVERIFY(blue_shaft(s.form.canvas(), s.overlay(), start_p, start_q));
    QCOMPARE(mode_disagreement(s.form), QString());
    // The next manual step starts again at step 1.
    s.form.ui().manual_button->click();
    QCOMPARE(s.form.scene().step_count(), 1);
}

void TestForm2Scene::resize_after_a_translation_keeps_the_manual_button_hidden()
{
    Screen s;
    s.form.ui().automatic_button->click();
    QVERIFY(!s.manual_shown());
    // The resize resets mode, texts and drawing but not the button's visibility. Here Editing goes
    // together with a hidden manual button, so each part is checked by itself.
    s.form.resize(900, 600);
    QCOMPARE(s.form.scene().mode(), TranslationMode::Editing);
    QCOMPARE(s.form.ui().automatic_button->text(), text::automatic);
    QCOMPARE(s.form.ui().hint->text(), text::reshape);
    QVERIFY(!s.manual_shown());
    QCOMPARE(count_pixels_unlike(s.persistent(), Qt::white), 0);
    // The automatic translation and its undo bring the manual button back.
    s.form.ui().automatic_button->click();
    s.form.ui().automatic_button->click();
    QVERIFY(s.manual_shown());
    QCOMPARE(mode_disagreement(s.form), QString());
}

void TestForm2Scene::returning_from_the_opening_screen_shows_the_start_figure()
{
    Screen s;
    QSignalSpy opening(&s.form, &MovementScreen::opening_requested);
    // Moving Q first makes the later comparison with start_q meaningful: the return must discard
    // the pupil's changes.
    drag(s.form, start_q, {2, 0});
    s.form.ui().automatic_button->click();
    s.form.ui().opening_button->click();
    QCOMPARE(opening.count(), 1);
    QVERIFY(!s.form.isVisible());
    // The reset has already happened while the window is hidden; the start points are checked only
    // after the window is shown and activated again.
    QCOMPARE(s.form.scene().mode(), TranslationMode::Editing);
    QCOMPARE(s.form.ui().automatic_button->text(), text::automatic);
    QCOMPARE(count_pixels_unlike(s.persistent(), Qt::white), 0);
    s.form.show();
    s.form.activation_step();
    QCOMPARE(s.form.scene().point_q(), start_q);
    QVERIFY(blue_shaft(s.form.canvas(), s.overlay(), start_p, start_q));
    QVERIFY(transparent_at(s.form.canvas(), s.overlay(), {1, 2}));
}

// Unlike a resize, this button also restores the points and shows the manual button again. The
// last overlay sample is taken 0.3 units above the green point's centre, because that centre is
// the middle of PQ and the arrow's shaft covers it even after the reset.
void TestForm2Scene::initial_screen_puts_everything_back()
{
    Screen s;
    drag(s.form, start_a, {-10, 0});
    s.form.ui().automatic_button->click();
    QVERIFY(!s.manual_shown());
    s.form.ui().initial_screen_button->click();
    QCOMPARE(s.form.scene().mode(), TranslationMode::Editing);
    QCOMPARE(s.form.scene().point_a(), start_a);
    QCOMPARE(s.form.ui().automatic_button->text(), text::automatic);
    QCOMPARE(s.form.ui().hint->text(), text::reshape);
    QVERIFY(s.manual_shown());
    QCOMPARE(count_pixels_unlike(s.persistent(), Qt::white), 0);
    QVERIFY(red_sides_at(s.form.canvas(), s.overlay(), start_a, start_b, start_c));
    // The green point of the translation is gone with the overlay.
    QVERIFY(transparent_at(s.form.canvas(), s.overlay(),
                           s.form.scene().green_point() + WorldPoint{0, 0.3}));
    QCOMPARE(mode_disagreement(s.form), QString());
}

// The generated moc file has to be included after the class, because a Q_OBJECT class defined in a
// .cpp file has no header from which its meta-object code could be built.
QTEST_MAIN(TestForm2Scene)
#include "tst_form2_scene.moc"
