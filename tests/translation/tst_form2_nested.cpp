/*
 * Tests what the pupil's input does while the translation animation is still running. An action is
 * registered for a numbered pause of the scripted clock, then a click on the automatic button runs
 * the whole animation before it returns, with the action nested inside. The pause count then tells
 * whether the animation ran on or stopped, and the layer images tell whether anything was drawn
 * afterwards. Actions must therefore be registered before that click.
 */
#include "tests/translation/form2_probe.h"

using namespace zukei;
using namespace zukei::test;

namespace {

/// What the pupil does inside one pause of the running animation.
enum class Nested {
    // Three kinds of outcome are expected: both movement clicks and `PressAndMove` let the
    // animation run on, `InitialScreen`, `Resize` and `Opening` bring back the start state, and
    // `CloseAll` ends the animation.
    AutomaticClick,
    ManualClick,
    InitialScreen,
    Resize,
    Opening,
    CloseAll,
    PressAndMove,
};

} // namespace

// The test data columns need the enum as a meta type, and the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Nested)

class TestForm2Nested : public QObject {
    Q_OBJECT

private slots:
    void input_during_the_animation_data();
    void input_during_the_animation();
    void clicks_on_both_movement_buttons_in_one_pause();
    void initial_screen_in_the_last_pause_skips_the_end_steps();
    void close_window_during_the_animation_ends_it();
};

void TestForm2Nested::input_during_the_animation_data()
{
    QTest::addColumn<int>("manual_steps");
    QTest::addColumn<Nested>("nested");
    QTest::addColumn<int>("pause");
    const struct {
        const char* name;
        Nested nested;
    } actions[] = {
        {"平行移動(自動) is ignored", Nested::AutomaticClick},
        {"平行移動（手動） is ignored", Nested::ManualClick},
        {"初期画面 cancels", Nested::InitialScreen},
        {"a resize cancels", Nested::Resize},
        {"オープニングへ cancels", Nested::Opening},
        {"すべて閉じる ends it", Nested::CloseAll},
        {"a drag on a vertex finds the Moved mode", Nested::PressAndMove},
    };
    // Seven actions from two starting states make 14 rows; both pauses fall inside the run, 10 of
    // 30 and 3 of 18.
    for (const auto& a : actions) {
        QTest::addRow("from Editing, pause 10: %s", a.name) << 0 << a.nested << 10;
        QTest::addRow("from Stepping at 12, pause 3: %s", a.name) << 12 << a.nested << 3;
    }
    QTest::newRow("from Editing, first pause: 初期画面 cancels") << 0 << Nested::InitialScreen << 1;
    QTest::newRow("from Stepping at 29, only pause: a resize cancels") << 29 << Nested::Resize << 1;
}

void TestForm2Nested::input_during_the_animation()
{
    QFETCH(int, manual_steps);
    QFETCH(Nested, nested);
    QFETCH(int, pause);
    Screen s;
    QSignalSpy opening(&s.form, &MovementScreen::opening_requested);
    // As the shell does: the close action ends the animation.
    connect(&s.form, &MovementScreen::close_all_requested, &s.form,
            [&] { s.form.animator().cancel(); });
    // Manual steps take no clock pause, so `pauses()` counts the animation's frames alone.
    click_manual(s, manual_steps);
    // The animation finishes what the manual steps began: after 12 steps 18 frames remain, after
    // 29 just one.
    const int frames = 30 - manual_steps;
    QImage persistent_after_action;
    QImage overlay_after_action;
    // The lambda refers to the locals above; they are still alive when it runs, because the
    // animation ends before this function goes on.
    s.clock.at_pause(pause, [&] {
        switch (nested) {
        case Nested::AutomaticClick:
            QTest::mouseClick(s.form.ui().automatic_button, Qt::LeftButton);
            break;
        case Nested::ManualClick:
            QTest::mouseClick(s.form.ui().manual_button, Qt::LeftButton);
            break;
        case Nested::InitialScreen:
            QTest::mouseClick(s.form.ui().initial_screen_button, Qt::LeftButton);
            break;
        case Nested::Resize:
            s.form.resize(1000, 640);
            break;
        case Nested::Opening:
            QTest::mouseClick(s.form.ui().opening_button, Qt::LeftButton);
            break;
        case Nested::CloseAll:
            QTest::mouseClick(s.form.ui().close_all_button, Qt::LeftButton);
            break;
        case Nested::PressAndMove:
            s.form.mouse_down(start_c);
            s.form.mouse_move(start_c + WorldPoint{0.5, 0.5});
            s.form.mouse_up(start_c + WorldPoint{0.5, 0.5});
            break;
        }
        // Taken at the very end of the action, so any later difference was drawn by the animation
        // after the action.
        persistent_after_action = s.persistent().copy();
        overlay_after_action = s.overlay().copy();
    });

    QTest::mouseClick(s.form.ui().automatic_button, Qt::LeftButton);

    // This holds for every action: the translation leaves the original points alone, and a press
    // on C during it moves nothing.
    QCOMPARE(s.form.scene().point_c(), start_c);
    switch (nested) {
    case Nested::AutomaticClick:
    case Nested::ManualClick:
    case Nested::PressAndMove:
        // The animation ran to its end as if nothing had happened.
        QCOMPARE(s.clock.pauses(), frames);
        QCOMPARE(s.form.scene().mode(), TranslationMode::Moved);
        QCOMPARE(s.form.ui().automatic_button->text(), text::undo_after_animation);
        // The start triangle moved by PQ = (16, 3): A from (-11, 2) to (5, 5), B to (0, -5) and C
        // to (14, -5).
        QVERIFY(red_sides_at(s.form.canvas(), s.persistent(), {5, 5}, {0, -5}, {14, -5}));
        break;
    case Nested::InitialScreen:
    case Nested::Resize:
    case Nested::Opening:
        // The animation stopped at the pause where the screen was rebuilt, drawing nothing
        // more and skipping its end steps.
        QCOMPARE(s.clock.pauses(), pause);
        QCOMPARE(s.form.scene().mode(), TranslationMode::Editing);
        QCOMPARE(s.form.scene().step_count(), 0);
        QCOMPARE(s.form.ui().automatic_button->text(), text::automatic);
        QCOMPARE(s.form.ui().hint->text(), text::reshape);
        QVERIFY(s.manual_shown());
        QCOMPARE(s.persistent(), persistent_after_action);
        QCOMPARE(s.overlay(), overlay_after_action);
        QCOMPARE(count_pixels_unlike(s.persistent(), Qt::white), 0);
        QVERIFY(red_sides_at(s.form.canvas(), s.overlay(), start_a, start_b, start_c));
        QCOMPARE(opening.count(), nested == Nested::Opening ? 1 : 0);
        QCOMPARE(s.form.isVisible(), nested != Nested::Opening);
        break;
    case Nested::CloseAll:
        QCOMPARE(s.clock.pauses(), pause);
        QVERIFY(!s.form.animating());
        QCOMPARE(s.persistent(), persistent_after_action);
        QCOMPARE(s.overlay(), overlay_after_action);
        // The checks below are for a screen that stays in use, so this case leaves here.
        return;
    }
    QCOMPARE(mode_disagreement(s.form), QString());

    // The screen goes on normally afterwards.
    s.clock.reset();
    s.form.ui().automatic_button->click();
    // After a finished animation the first click only undoes it, and a second one starts the next
    // run. After a cancelled one the first click already runs. Both ways give 30 pauses.
    if (s.form.scene().mode() == TranslationMode::Editing) {
        QCOMPARE(s.form.ui().automatic_button->text(), text::automatic_after_undo);
        s.form.ui().automatic_button->click();
    }
    QCOMPARE(s.form.scene().mode(), TranslationMode::Moved);
    QCOMPARE(s.clock.pauses(), 30);
    QCOMPARE(mode_disagreement(s.form), QString());
}

// The clicks come in a row within one pause, so an ignored click must not leave a state in which
// the next one counts. A full 30 pauses show that none of the four took effect.
void TestForm2Nested::clicks_on_both_movement_buttons_in_one_pause()
{
    Screen s;
    s.clock.at_pause(5, [&] {
        s.form.ui().automatic_button->click();
        s.form.ui().manual_button->click();
        s.form.ui().automatic_button->click();
    });
    s.clock.at_pause(20, [&] { s.form.ui().manual_button->click(); });
    s.form.ui().automatic_button->click();
    QCOMPARE(s.clock.pauses(), 30);
    QCOMPARE(s.form.scene().step_count(), 0);
    QCOMPARE(s.form.ui().automatic_button->text(), text::undo_after_animation);
    QCOMPARE(mode_disagreement(s.form), QString());
}

void TestForm2Nested::initial_screen_in_the_last_pause_skips_the_end_steps()
{
    Screen s;
    s.clock.at_pause(30, [&] { s.form.ui().initial_screen_button->click(); });
    s.form.ui().automatic_button->click();
    QCOMPARE(s.form.scene().mode(), TranslationMode::Editing);
    QCOMPARE(count_pixels_unlike(s.persistent(), Qt::white), 0);
    // No green point: the end steps did not run.
    QVERIFY(transparent_at(s.form.canvas(), s.overlay(), {-1, 6.9}));
    QCOMPARE(s.form.scene().green_point(), WorldPoint{});
    QCOMPARE(mode_disagreement(s.form), QString());
}

void TestForm2Nested::close_window_during_the_animation_ends_it()
{
    Screen s;
    connect(&s.form, &MovementScreen::close_all_requested, &s.form,
            [&] { s.form.animator().cancel(); });
    // Closes the window itself instead of clicking the button, so the request comes by way of the
    // close event.
    s.clock.at_pause(7, [&] { s.form.close(); });
    s.form.ui().automatic_button->click();
    QCOMPARE(s.clock.pauses(), 7);
    QVERIFY(!s.form.animating());
    QVERIFY(!s.form.isVisible());
    // Nothing was drawn after the close: no later trail, no end image.
    QVERIFY(!red_sides_at(s.form.canvas(), s.persistent(), {5, 5}, {0, -5}, {14, -5}));
}

QTEST_MAIN(TestForm2Nested)
#include "tst_form2_nested.moc"
