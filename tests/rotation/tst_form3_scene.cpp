// The rotation screen as the pupil first meets it: controls and texts, the start figure, the
// angle box with its step buttons, and what "初期画面", a resize and the return to the opening
// screen leave behind.

#include "window/controls.h"
#include "tests/rotation/form3_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace zukei;
using namespace zukei::test;

// Drives a Form3 with simulated mouse and keyboard input and checks it on three levels: the texts
// and states of the controls, the coordinates and mode of the scene, and the pixels of the canvas
// images. init() and cleanup() run around each test function and, where it has a _data() partner,
// around each of its rows, so a row starts from a new screen whatever the row before did to
// figure, angle or ticks.
class TestForm3Scene : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void first_showing_texts_and_controls();
    void first_showing_draws_start_triangle_and_centre();
    void trace_boxes_show_their_colours_data();
    void trace_boxes_show_their_colours();
    void typing_keeps_the_angle_in_range_data();
    void typing_keeps_the_angle_in_range();
    void set_text_keeps_the_angle_in_range_data();
    void set_text_keeps_the_angle_in_range();
    void step_buttons_data();
    void step_buttons();
    void a_step_button_held_down_repeats_data();
    void a_step_button_held_down_repeats();
    void text_that_is_not_a_number_rotates_by_zero();
    void initial_screen_keeps_angle_and_ticks();
    void resize_redraws_the_figure_where_it_is();
    void return_to_opening_and_back_restores_start_figure();

private:
    // The screen is built on a reference to this clock, so the clock is created first and deleted
    // last.
    ScriptedClock* clock = nullptr;
    Form3* screen = nullptr;
};

void TestForm3Scene::init()
{
    clock = new ScriptedClock;
    screen = new Form3(*clock);
    screen->show();
    // The tests call the activation step themselves after show(), here and on the way back from
    // the opening screen; the start figure is checked only after both.
    screen->activation_step();
}

void TestForm3Scene::cleanup()
{
    delete screen;
    delete clock;
}

void TestForm3Scene::first_showing_texts_and_controls()
{
    ScriptedClock fresh;
    Form3 created(fresh);
    // The load step ran in the constructor: the window's own "説明読んでね。" never shows.
    QCOMPARE(created.ui().hint->text(), editing_instruction);

    QCOMPARE(screen->windowTitle(), QStringLiteral("回転移動ver.ta"));
    QCOMPARE(screen->ui().automatic_button->text(), automatic_text);
    QCOMPARE(screen->ui().hint->text(), editing_instruction);
    QCOMPARE(screen->ui().angle_box->text(), QStringLiteral("45"));
    QCOMPARE(screen->ui().title->text(), QStringLiteral("三角形の回転移動"));
    QCOMPARE(screen->ui().angle_label->text(), QStringLiteral("回転する角度"));
    QCOMPARE(screen->ui().up_button->text(), QStringLiteral("▲"));
    QCOMPARE(screen->ui().down_button->text(), QStringLiteral("▼"));
    QCOMPARE(screen->ui().manual_button->text(), QStringLiteral("回転移動（手動）"));
    QCOMPARE(screen->ui().initial_screen_button->text(), QStringLiteral("初期画面"));
    QCOMPARE(screen->ui().trace_note->text(),
             QStringLiteral(
                 "←塗りつぶしのon/off機能です。チェックを変えると次の操作から反映されます。"));
    QVERIFY(screen->ui().manual_button->isVisible());
    QVERIFY(!screen->ui().trace_a_box->isChecked());
    QVERIFY(!screen->ui().trace_b_box->isChecked());
    QVERIFY(!screen->ui().trace_c_box->isChecked());
    QCOMPARE(screen->scene().mode(), RotationMode::Editing);
    QCOMPARE(screen->drag_state(), DragState::Idle);
    QCOMPARE(screen->scene().drag_target(), RotationDragTarget::None);
    // The label with its text fitted still fits the whole instruction.
    QVERIFY(screen->ui().hint->width() >=
            screen->ui().hint->fontMetrics().horizontalAdvance(editing_instruction));
}

void TestForm3Scene::first_showing_draws_start_triangle_and_centre()
{
    QCOMPARE(screen->scene().point_a(), start_a);
    QCOMPARE(screen->scene().point_b(), start_b);
    QCOMPARE(screen->scene().point_c(), start_c);
    QCOMPARE(screen->scene().point_o(), start_o);

    // Figure, centre and label are looked for in the overlay image, while the persistent image
    // must still be wholly white.
    const Canvas& canvas = screen->canvas();
    const QImage& overlay = canvas.overlay_image();
    QVERIFY(shows_triangle(*screen, start_a, start_b, start_c));
    // Sampled halfway along AB, so that the red found belongs to the side and not to something
    // drawn at a vertex.
    QVERIFY(ink_near(canvas, overlay, 0.5 * (start_a + start_b), side_red));
    QCOMPARE(count_pixels_unlike(canvas.persistent_image(), Qt::white), 0);

    // O: a black dot 10 pixels across on O.
    const QPointF o = canvas.to_pixel(start_o);
    // floor() picks the pixel that contains the point; int() alone would round toward zero and be
    // one off for negative coordinates.
    const auto overlay_at = [&](QPointF pixel) {
        return overlay.pixelColor(QPoint(int(std::floor(pixel.x())), int(std::floor(pixel.y()))));
    };
    QVERIFY(near(overlay_at(o), black, 10));
    QVERIFY(near(overlay_at(o + QPointF(3, 0)), black, 10));
    QVERIFY(near(overlay_at(o + QPointF(0, -3)), black, 10));
    // The dot's radius is 5, so the offsets of 3 above lie inside it and the offsets of 7 outside.
    // Both keep two pixels from the rim, where smoothing could blend the colours. Outside the dot
    // the overlay is transparent, not white.
    QCOMPARE(overlay_at(o + QPointF(7, 0)).alpha(), 0);
    QCOMPARE(overlay_at(o + QPointF(0, 7)).alpha(), 0);

    // Its label "O" stands to the right of O and below it, not above or to the left.
    const WorldPoint right_below_from{start_o.x + 0.3, start_o.y - 0.3};
    const WorldPoint right_below_to{start_o.x + 1.5, start_o.y - 1.6};
    // World y grows upward, so "below O" means a smaller y. The three areas begin 0.3 units away
    // from O to leave the dot out of the count: black from the dot would spoil the two zero counts
    // below.
    QVERIFY(ink_in(canvas, overlay, right_below_from, right_below_to, black) > 10);
    QCOMPARE(ink_in(canvas, overlay, {start_o.x - 1.5, start_o.y + 1.6},
                    {start_o.x - 0.3, start_o.y + 0.3}, black),
             0);
    QCOMPARE(ink_in(canvas, overlay, {start_o.x + 0.3, start_o.y + 1.6},
                    {start_o.x + 1.5, start_o.y + 0.3}, black),
             0);
}

void TestForm3Scene::trace_boxes_show_their_colours_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("background");

    QTest::newRow("OA") << 1 << "OAの軌跡" << QColor(128, 255, 255);
    QTest::newRow("OB") << 2 << "OBの軌跡" << QColor(255, 128, 255);
    QTest::newRow("OC") << 3 << "OCの軌跡" << QColor(128, 255, 128);
}

void TestForm3Scene::trace_boxes_show_their_colours()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QColor, background);
    TickBox* const boxes[] = {screen->ui().trace_a_box, screen->ui().trace_b_box,
                              screen->ui().trace_c_box};
    // The column counts from 1 and the array from 0: row "OC" holds 3 and takes boxes[2].
    TickBox* tick = boxes[box - 1];
    QCOMPARE(tick->text(), text);
    QVERIFY(tick->autoFillBackground());
    QCOMPARE(tick->palette().color(tick->backgroundRole()), background);
    // Besides the palette, the drawn result is checked, at a pixel close to the top right corner
    // that is meant to show bare background.
    QCOMPARE(tick->grab().toImage().pixelColor(tick->width() - 2, 1), background);
    // A click anywhere in the coloured rectangle ticks it.
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(tick->width() - 3, tick->height() / 2));
    QVERIFY(tick->isChecked());
}

void TestForm3Scene::typing_keeps_the_angle_in_range_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // The text passes through "-1", which is already below 0, so a correction may come before the
    // last key. The final "0" must then still leave "0" and not "00".
    QTest::newRow("negative becomes 0") << "-10"
                                        << "0";
    QTest::newRow("above 360 becomes 360") << "400"
                                           << "360";
    QTest::newRow("zero stays") << "0"
                                << "0";
    QTest::newRow("full turn stays") << "360"
                                     << "360";
    // The first three keys make 360, which is in range; the fourth makes 3600 and has to be
    // brought back to 360.
    QTest::newRow("a key after the correction replaces it") << "3600"
                                                            << "360";
    QTest::newRow("letters stay") << "abc"
                                  << "abc";
}

void TestForm3Scene::typing_keeps_the_angle_in_range()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    screen->ui().angle_box->setFocus();
    // The box starts with "45". Without emptying it first, the typed keys would join that text
    // instead of standing alone.
    screen->ui().angle_box->selectAll();
    QTest::keyClick(screen->ui().angle_box, Qt::Key_Backspace);
    // The keys arrive one by one, so the box meets each unfinished text on the way, whereas
    // setText() in the next test hands over the whole text at once.
    QTest::keyClicks(screen->ui().angle_box, typed);
    QCOMPARE(screen->ui().angle_box->text(), shown);
}

void TestForm3Scene::set_text_keeps_the_angle_in_range_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("shown");

    QTest::newRow("negative") << "-10"
                              << "0";
    QTest::newRow("above 360") << "400"
                               << "360";
    QTest::newRow("huge exponent") << "1e999"
                                   << "360";
    QTest::newRow("huge negative") << "-1e999"
                                   << "0";
    QTest::newRow("in range") << "12.5"
                              << "12.5";
    QTest::newRow("not a number") << "abc"
                                  << "abc";
    // A number followed by other characters is left alone here, though a step button does read its
    // leading 30 and goes on to 35.
    QTest::newRow("number with a unit") << "30度"
                                        << "30度";
}

void TestForm3Scene::set_text_keeps_the_angle_in_range()
{
    QFETCH(QString, set);
    QFETCH(QString, shown);
    screen->ui().angle_box->setText(set);
    QCOMPARE(screen->ui().angle_box->text(), shown);
}

void TestForm3Scene::step_buttons_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");

    QTest::newRow("up by 5") << "45" << true << "50";
    QTest::newRow("down by 5") << "45" << false << "40";
    // 358 + 5 = 363 is cut to 360, and in the row for 3 the result -2 is raised to 0: a step that
    // overshoots lands on the limit and is not refused.
    QTest::newRow("up past 360 clamped") << "358" << true << "360";
    QTest::newRow("up from 360 stays") << "360" << true << "360";
    QTest::newRow("down past 0 clamped") << "3" << false << "0";
    QTest::newRow("down from 0 stays") << "0" << false << "0";
    // Text without a leading number counts as 0, so one step up gives 5.
    QTest::newRow("up from letters") << "abc" << true << "5";
    QTest::newRow("up from a fraction") << "42.5" << true << "47.5";
    QTest::newRow("up from a number with a unit") << "30度" << true << "35";
}

void TestForm3Scene::step_buttons()
{
    QFETCH(QString, before);
    QFETCH(bool, up);
    QFETCH(QString, after);
    // The box corrects what setText() gives it, so the starting texts are chosen to pass
    // unchanged; otherwise the step would begin from another value.
    screen->ui().angle_box->setText(before);
    QTest::mouseClick(up ? screen->ui().up_button : screen->ui().down_button, Qt::LeftButton);
    QCOMPARE(screen->ui().angle_box->text(), after);
}

void TestForm3Scene::a_step_button_held_down_repeats_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("reached");

    // 45 to 65 takes four repeats of 5 degrees. The rows that run into a limit need only two, for
    // example 350, 355, 360.
    QTest::newRow("▲ held from 45") << "45" << true << 65;
    QTest::newRow("▼ held from 45") << "45" << false << 25;
    QTest::newRow("▲ held up to 360 stays there") << "350" << true << 360;
    QTest::newRow("▼ held down to 0 stays there") << "10" << false << 0;
}

// Held down, the button steps on by itself after its wait, one step at each repeat, as a spin
// box's arrows do; let go, it stops.
void TestForm3Scene::a_step_button_held_down_repeats()
{
    QFETCH(QString, before);
    QFETCH(bool, up);
    QFETCH(int, reached);
    QPushButton* button = up ? screen->ui().up_button : screen->ui().down_button;
    QVERIFY(button->autoRepeat());
    screen->ui().angle_box->setText(before);
    const auto angle = [this] { return screen->ui().angle_box->text().toInt(); };
    // The angle after each step, once the box has put it back in range.
    QStringList shown;
    // Context object of the connection below. It is declared after the list, so it is destroyed
    // before it, also when a failed check returns early, and the lambda cannot write to a list
    // that is gone. Slots run in the order they were connected, so the screen's own step,
    // connected earlier, is done when the lambda reads the box.
    const QObject listening;
    connect(button, &QPushButton::clicked, &listening,
            [this, &shown] { shown << screen->ui().angle_box->text(); });

    QTest::mousePress(button, Qt::LeftButton);
    // Pressing alone changes nothing: a step belongs to the clicked signal, which comes with a
    // repeat or with the release.
    QCOMPARE(screen->ui().angle_box->text(), before);
    // Generous: a loaded machine may fire the repeats late, never early.
    const int wait = 20 * (button->autoRepeatDelay() + 4 * button->autoRepeatInterval());
    // Compared with >= or <= because several repeats may have run between two looks at the box,
    // carrying the angle past the value waited for.
    QTRY_VERIFY_WITH_TIMEOUT(up ? angle() >= reached : angle() <= reached, wait);
    // At the end of the range the repeats go on and change nothing.
    if (reached == 0 || reached == 360) {
        QTest::qWait(3 * button->autoRepeatInterval());
        QVERIFY(button->isDown());
        QCOMPARE(angle(), reached);
    }
    QTest::mouseRelease(button, Qt::LeftButton);
    // Read after the release and not before, since letting go of a QPushButton emits clicked once
    // more and so adds a last step. The wait that follows shows that the repeats have ended.
    const QString released = screen->ui().angle_box->text();
    QTest::qWait(3 * button->autoRepeatInterval());
    QCOMPARE(screen->ui().angle_box->text(), released);

    // Every value on the way, 5 degrees apart, no step lost or doubled.
    int expected = before.toInt();
    for (const QString& text : shown) {
        // Replays the steps from the starting value with the same limits: from 350 the list must
        // read 355, 360, 360 and so on. A lost or doubled step shows up as a difference of 5 at
        // its place in the list.
        expected = std::clamp(expected + (up ? 5 : -5), 0, 360);
        QCOMPARE(text.toInt(), expected);
    }
}

void TestForm3Scene::text_that_is_not_a_number_rotates_by_zero()
{
    screen->ui().angle_box->setText(QStringLiteral("abc"));
    QTest::mouseClick(screen->ui().automatic_button, Qt::LeftButton);
    QCOMPARE(screen->ui().angle_box->text(), QStringLiteral("abc"));
    QCOMPARE(screen->scene().rotation_angle(), 0.0);
    // The mode is already Rotated when the click returns, so a turn by 0 still counts as a
    // finished rotation, with the triangle in its start position.
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    QVERIFY2(mode_table_disagreement(*screen).isEmpty(),
             qPrintable(mode_table_disagreement(*screen)));
    QVERIFY(shows_triangle(*screen, start_a, start_b, start_c));
}

void TestForm3Scene::initial_screen_keeps_angle_and_ticks()
{
    // Vertex, angle and tick are all changed before the rotation, so that the checks after the
    // reset can separate what is put back from what is kept.
    drag(*screen, start_a, {10, 2});
    screen->ui().angle_box->setText(QStringLiteral("90"));
    screen->ui().trace_b_box->setChecked(true);
    screen->ui().automatic_button->click();
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    QVERIFY(!screen->ui().manual_button->isVisible());

    // The reset takes back figure, step count, current angle, mode and drawn traces, but leaves
    // the pupil's own settings: the typed 90 and the tick for OB.
    QTest::mouseClick(screen->ui().initial_screen_button, Qt::LeftButton);
    QCOMPARE(screen->scene().mode(), RotationMode::Editing);
    QVERIFY2(mode_table_disagreement(*screen).isEmpty(),
             qPrintable(mode_table_disagreement(*screen)));
    QVERIFY(screen->ui().manual_button->isVisible());
    QCOMPARE(screen->ui().angle_box->text(), QStringLiteral("90"));
    QVERIFY(screen->ui().trace_b_box->isChecked());
    QVERIFY(!screen->ui().trace_a_box->isChecked());
    QCOMPARE(screen->scene().point_a(), start_a);
    QCOMPARE(screen->scene().step_count(), 0);
    QCOMPARE(screen->scene().current_angle(), 0.0);
    QCOMPARE(count_pixels_unlike(screen->canvas().persistent_image(), Qt::white), 0);
    QVERIFY(shows_triangle(*screen, start_a, start_b, start_c));
    QCOMPARE(trace_ink(screen->canvas().overlay_image()), 0);
}

void TestForm3Scene::resize_redraws_the_figure_where_it_is()
{
    const WorldPoint moved_a{10, 2};
    drag(*screen, start_a, moved_a);
    screen->ui().automatic_button->click();
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);

    // Larger and relatively taller, so that the whole figure stays in the frame.
    const double old_unit = screen->canvas().pixels_per_unit();
    // Multiplied before dividing, since 5 / 4 in integers would be 1. A width of 800, for example,
    // becomes 1000.
    screen->resize(screen->width() * 5 / 4, screen->height() * 3 / 2);
    QVERIFY(screen->canvas().pixels_per_unit() > old_unit);
    // A resize gives up the finished rotation and its traces but keeps the dragged vertex, unlike
    // the reset button, which restores the start figure as well.
    QCOMPARE(screen->scene().mode(), RotationMode::Editing);
    QCOMPARE(screen->scene().point_a(), moved_a);
    // The manual button hidden by the rotation stays hidden through a load step.
    QVERIFY2(mode_table_disagreement(*screen, false).isEmpty(),
             qPrintable(mode_table_disagreement(*screen, false)));
    QCOMPARE(count_pixels_unlike(screen->canvas().persistent_image(), Qt::white), 0);
    QVERIFY(shows_triangle(*screen, moved_a, start_b, start_c));
    QCOMPARE(trace_ink(screen->canvas().overlay_image()), 0);
    QVERIFY(ink_near(screen->canvas(), screen->canvas().overlay_image(), start_o, black));

    // Editing again: the moved vertex still drags.
    drag(*screen, moved_a, {9, 1});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(screen->scene().point_a(), (WorldPoint{9, 1}));
    QTest::mouseClick(screen->ui().initial_screen_button, Qt::LeftButton);
    QVERIFY(screen->ui().manual_button->isVisible());
}

void TestForm3Scene::return_to_opening_and_back_restores_start_figure()
{
    // The spy has to exist before the click, as it records only signals sent after its creation.
    QSignalSpy opening(screen, &MovementScreen::opening_requested);
    drag(*screen, start_c, {12, -7});
    screen->ui().automatic_button->click();
    QTest::mouseClick(screen->ui().opening_button, Qt::LeftButton);
    QCOMPARE(opening.count(), 1);
    QVERIFY(!screen->isVisible());
    // The screen leaves the Rotated mode while it is being hidden, not only when it is shown
    // again.
    QCOMPARE(screen->scene().mode(), RotationMode::Editing);
    QVERIFY2(mode_table_disagreement(*screen, false).isEmpty(),
             qPrintable(mode_table_disagreement(*screen, false)));

    screen->show();
    screen->activation_step();
    QCOMPARE(screen->scene().point_c(), start_c);
    QVERIFY(shows_triangle(*screen, start_a, start_b, start_c));
    QCOMPARE(count_pixels_unlike(screen->canvas().persistent_image(), Qt::white), 0);
}

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included after it,
// below.
QTEST_MAIN(TestForm3Scene)
#include "tst_form3_scene.moc"
