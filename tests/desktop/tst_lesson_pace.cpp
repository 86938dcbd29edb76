// The pace of the movement screens: the speed of their animations and the presses their
// manual buttons take, chosen by key or menu and kept with the viewer's choices.

#include "tests/desktop/desktop_windows.h"

#include "window/view_choices.h"
#include "window/window_view.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

using namespace zukei;
using namespace zukei::test;

namespace {

/// A translation or rotation screen seen through its manual steps.
struct Stepper {
    // The pointers and both callables borrow from a form owned elsewhere, so that form must
    // outlive the Stepper.
    MovementScreen* screen = nullptr;
    QPushButton* manual = nullptr;
    std::function<int()> steps;
    /// The movement has reached its end and left the stepping mode.
    std::function<bool()> done;
};

// Both lambdas hold a reference to the form and ask its scene at each call, so a Stepper made
// before the first press still reports the state after the last one. The overload for the rotation
// form differs only in the mode that counts as the end.
Stepper stepper(Form2& f)
{
    return {&f, f.ui().manual_button, [&f] { return f.scene().step_count(); },
            [&f] { return f.scene().mode() == TranslationMode::Moved; }};
}

Stepper stepper(Form3& f)
{
    return {&f, f.ui().manual_button, [&f] { return f.scene().step_count(); },
            [&f] { return f.scene().mode() == RotationMode::Rotated; }};
}

/// The menu entry of `screen` named `name`; null when it has none.
QAction* entry(QWidget& screen, const char* name)
{
    // findChild matches the object name exactly and searches nested children too, so these tests
    // depend on the names given to the actions, such as speed_140 or presses_5, and not on the
    // menu's wording.
    return screen.findChild<QAction*>(QLatin1String(name));
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data, and once when
// there is none. QFETCH finds a column by its name and type, so both must agree between the two
// slots.
class TestLessonPace : public QObject {
    Q_OBJECT

private slots:
    void the_speed_sets_every_pause_and_keeps_the_frames_data();
    void the_speed_sets_every_pause_and_keeps_the_frames();
    void the_real_clock_waits_at_least_the_pause_chosen_data();
    void the_real_clock_waits_at_least_the_pause_chosen();
    void fewer_presses_leave_what_thirty_leave_data();
    void fewer_presses_leave_what_thirty_leave();
    void a_count_changed_halfway_ends_on_the_thirtieth_step();
    void the_choices_are_kept_and_taken_by_the_next_screen();
    void stored_values_no_entry_offers_read_as_defaults_data();
    void stored_values_no_entry_offers_read_as_defaults();
};

void TestLessonPace::the_speed_sets_every_pause_and_keeps_the_frames_data()
{
    // The columns have to be declared before the first row, and each row streams its values in
    // this order.
    QTest::addColumn<Window>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("frames");
    // Key 0: no choice made, ふつう.
    QTest::newRow("translation, as designed") << Window::Translation << 0 << 70 << 30;
    QTest::newRow("translation, ゆっくり") << Window::Translation << int(Qt::Key_Y) << 140 << 30;
    QTest::newRow("translation, はやい") << Window::Translation << int(Qt::Key_H) << 35 << 30;
    // 45 degrees in thirtieths: the running sum passes 45 after 29 frames.
    QTest::newRow("rotation, ゆっくり") << Window::Rotation << int(Qt::Key_Y) << 140 << 29;
    // This row ends on the pause a screen starts with, so the test presses another speed first;
    // otherwise a dead key would go unnoticed.
    QTest::newRow("rotation, ふつう again") << Window::Rotation << int(Qt::Key_N) << 70 << 29;
    QTest::newRow("reflection, ゆっくり") << Window::Reflection << int(Qt::Key_Y) << 140 << 41;
    QTest::newRow("reflection, はやい") << Window::Reflection << int(Qt::Key_H) << 35 << 41;
}

void TestLessonPace::the_speed_sets_every_pause_and_keeps_the_frames()
{
    QFETCH(Window, window);
    QFETCH(int, key);
    QFETCH(int, ms);
    QFETCH(int, frames);
    OpenWindow open(window);
    auto* automatic = qobject_cast<QPushButton*>(open.control(QStringLiteral("Command1")));
    automatic->setFocus();
    if (key == int(Qt::Key_N)) {
        // Away from ふつう first, so that the key has something to change back.
        press_key(Qt::Key_H);
    }
    if (key != 0)
        press_key(Qt::Key(key));
    // The entry's name is built from the pause, so 140 looks for speed_140. In the row without a
    // key this shows that speed_70 is checked from the start.
    QVERIFY(entry(open.widget(), qPrintable(QStringLiteral("speed_%1").arg(ms)))->isChecked());
    // Counting starts afresh here, so that only the pauses of the run below are compared.
    open.clock.reset();
    automatic->click();
    // The scripted clock lets the whole run finish inside click(), so the counts can be read
    // straight away without an event loop.
    QVERIFY(!open.screen()->animating());
    QCOMPARE(open.clock.pauses(), frames);
    // The speed changes the length of a pause and not the number of frames: 30 frames take 4200 ms
    // at 140 and 1050 ms at 35.
    QCOMPARE(open.clock.total_ms(), frames * ms);
}

void TestLessonPace::the_real_clock_waits_at_least_the_pause_chosen_data()
{
    QTest::addColumn<int>("ms");
    QTest::newRow("ゆっくり") << 140;
    QTest::newRow("はやい") << 35;
}

void TestLessonPace::the_real_clock_waits_at_least_the_pause_chosen()
{
    QFETCH(int, ms);
    // Declared before the animator that refers to it, so that it is destroyed after it.
    TimerClock clock;
    Animator animator(clock);
    animator.set_pause_ms(ms);
    QElapsedTimer elapsed;
    std::vector<qint64> frames;
    // Stays at -1 unless the end callback runs, which makes the last check fail instead of passing
    // on a stale value.
    qint64 end = -1;
    // The spy has to be connected before start(), or an early signal could be missed.
    QSignalSpy finished(&animator, &Animator::finished);
    elapsed.start();
    animator.start(
        {4, [&](int) { frames.push_back(elapsed.elapsed()); }, [&] { end = elapsed.elapsed(); }});
    // Waiting runs the event loop that the timers need. The 10 seconds are only an upper limit;
    // four pauses of 140 ms come to 560 ms.
    QVERIFY(finished.wait(10000));
    QCOMPARE(frames.size(), std::size_t(4));
    // Only a lower bound is checked, because a real timer may fire late on a busy machine. The
    // loop starts at 1 since each frame is measured against the one before it.
    for (std::size_t k = 1; k < frames.size(); ++k)
        QVERIFY2(frames[k] - frames[k - 1] >= ms, qPrintable(QString::number(k)));
    // The last frame is held for a full pause as well before the end callback runs.
    QVERIFY(end - frames.back() >= ms);
}

void TestLessonPace::fewer_presses_leave_what_thirty_leave_data()
{
    QTest::addColumn<Window>("window");
    // K goes on from 30 to 10, and on to 5.
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("presses");
    QTest::newRow("translation in 10") << Window::Translation << 1 << 10;
    QTest::newRow("translation in 5") << Window::Translation << 2 << 5;
    QTest::newRow("rotation in 10") << Window::Rotation << 1 << 10;
    QTest::newRow("rotation in 5") << Window::Rotation << 2 << 5;
}

// Page Down takes the class through the movement in 10 or 5 presses; after each one both
// layers are the very pictures that thirty single steps leave at the same step: the trails of
// every fifth step and the guides, the image and the traces.
void TestLessonPace::fewer_presses_leave_what_thirty_leave()
{
    QFETCH(Window, window);
    QFETCH(int, keys);
    QFETCH(int, presses);
    // The clock comes before the screen that uses it, so it is still there when the screen is
    // destroyed.
    ScriptedClock reference_clock;
    std::unique_ptr<MovementScreen> reference_screen;
    Stepper reference;
    // The concrete form pointer is needed to choose the stepper overload, while the unique_ptr
    // keeps ownership through the base class.
    if (window == Window::Translation) {
        auto* f = new Form2(reference_clock);
        reference_screen.reset(f);
        reference = stepper(*f);
    } else {
        auto* f = new Form3(reference_clock);
        reference_screen.reset(f);
        reference = stepper(*f);
    }
    reference.screen->show();
    reference.screen->activation_step();

    OpenWindow open(window);
    const Stepper tested =
        window == Window::Translation ? stepper(*open.translation) : stepper(*open.rotation);
    // Only the opened screen gets the K presses; the reference keeps its starting count of 30 and
    // so moves one step a click.
    open.control(QStringLiteral("Command1"))->setFocus();
    for (int i = 0; i < keys; ++i)
        press_key(Qt::Key_K);
    QVERIFY(
        entry(open.widget(), qPrintable(QStringLiteral("presses_%1").arg(presses)))->isChecked());
    const Canvas& canvas = tested.screen->canvas();
    const Canvas& expected = reference.screen->canvas();
    // Images of different sizes never compare equal, so a mismatch here is reported before it can
    // look like a drawing error in the loop.
    QCOMPARE(canvas.persistent_image().size(), expected.persistent_image().size());
    for (int press = 1; press <= presses; ++press) {
        press_key(Qt::Key_PageDown);
        // The division must come out even for both screens to stand at the same step: 30 / 10 is 3
        // clicks for each press, 30 / 5 is 6.
        for (int i = 0; i < 30 / presses; ++i)
            reference.manual->click();
        const QString at = QStringLiteral("press %1").arg(press);
        QCOMPARE(tested.steps(), reference.steps());
        QVERIFY2(canvas.persistent_image() == expected.persistent_image(), qPrintable(at));
        QVERIFY2(canvas.overlay_image() == expected.overlay_image(), qPrintable(at));
        // The end must come with the last press and no earlier, and the manual button must
        // disappear at that same press.
        QCOMPARE(tested.done(), press == presses);
        QCOMPARE(tested.manual->isVisibleTo(tested.screen), press < presses);
    }
    // Done: another press changes nothing.
    const QImage last = canvas.composite_image();
    press_key(Qt::Key_PageDown);
    QVERIFY(canvas.composite_image() == last);
}

void TestLessonPace::a_count_changed_halfway_ends_on_the_thirtieth_step()
{
    OpenWindow open(Window::Translation);
    Form2& f = *open.translation;
    open.control(QStringLiteral("Command1"))->setFocus();
    press_key(Qt::Key_K);
    for (int i = 0; i < 3; ++i)
        press_key(Qt::Key_PageDown);
    // One K chooses 10 presses, which is three steps each, so three presses reach step 9.
    QCOMPARE(f.scene().step_count(), 9);
    // Six steps a press from step 9: 15, 21, 27, and the last press stops at 30.
    press_key(Qt::Key_K);
    for (int i = 0; i < 3; ++i)
        press_key(Qt::Key_PageDown);
    QCOMPARE(f.scene().step_count(), 27);
    QCOMPARE(f.scene().mode(), TranslationMode::Stepping);
    press_key(Qt::Key_PageDown);
    QCOMPARE(f.scene().mode(), TranslationMode::Moved);
    // The counter goes back to 0 once the movement is complete, so the mode and not the count
    // tells that step 30 was reached.
    QCOMPARE(f.scene().step_count(), 0);
}

void TestLessonPace::the_choices_are_kept_and_taken_by_the_next_screen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zukei.conf"));
    // The shared choices keep working with this object through a pointer, so it is declared first
    // and outlives them.
    QSettings settings(path, QSettings::IniFormat);
    SharedViewChoices shared(&settings);
    ScriptedClock clock;
    {
        Form2 translation(clock);
        translation.view().share(shared);
        translation.view().show_window();
        translation.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&translation));
        translation.ui().automatic_button->setFocus();
        press_key(Qt::Key_H);
        press_key(Qt::Key_K);
        press_key(Qt::Key_K);
        // H chose 35 ms, and two presses of K went from 30 to 10 and then 5. The shared choices
        // and the screen's own animator both follow at once.
        QCOMPARE(shared.choices().frame_ms, 35);
        QCOMPARE(shared.choices().manual_presses, 5);
        QCOMPARE(translation.animator().pause_ms(), 35);
        translation.hide();
    }
    // The first form is already destroyed here, so what this screen starts with can only come from
    // the shared choices.
    Form3 rotation(clock);
    rotation.view().share(shared);
    rotation.view().show_window();
    rotation.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&rotation));
    QCOMPARE(rotation.animator().pause_ms(), 35);
    QCOMPARE(rotation.scene().manual_presses(), 5);
    QVERIFY(entry(rotation, "presses_5")->isChecked());
    // Clockwise is off before T is pressed, which gives the later checks a real change to see.
    QVERIFY(!rotation.scene().clockwise());
    rotation.ui().automatic_button->setFocus();
    press_key(Qt::Key_D);
    press_key(Qt::Key_T);
    // Round from 5回 to 30回 again.
    press_key(Qt::Key_K);
    QCOMPARE(rotation.scene().manual_presses(), 30);
    QVERIFY(rotation.scene().turn_display());
    QVERIFY(rotation.scene().clockwise());

    // In the angle box too, where the letters of the other keys are typed: the box keeps its
    // angle.
    rotation.ui().angle_box->setFocus();
    press_key(Qt::Key_T);
    QVERIFY(!rotation.scene().clockwise());
    press_key(Qt::Key_T);
    // Two presses of D cancel out, so the turn display must still be on at the end. The Y that
    // follows is likewise undone by H, which leaves 35 ms to be stored.
    press_key(Qt::Key_D);
    press_key(Qt::Key_D);
    press_key(Qt::Key_Y);
    QCOMPARE(rotation.animator().pause_ms(), 140);
    press_key(Qt::Key_H);
    QCOMPARE(rotation.ui().angle_box->text(), QStringLiteral("45"));
    QVERIFY(rotation.scene().clockwise());
    QVERIFY(rotation.scene().turn_display());

    // QSettings objects on one path share their values within a process, so reading the same path
    // again could succeed without the file. A copy under another name has to be read from disk.
    // Nothing here calls sync(), so the values must already have been written when the copy is
    // made.
    const QString copy = dir.filePath(QStringLiteral("stored.conf"));
    QVERIFY(QFile::copy(path, copy));
    QSettings again(copy, QSettings::IniFormat);
    const ViewChoices stored = read_view_choices(again);
    QCOMPARE(stored.frame_ms, 35);
    QCOMPARE(stored.manual_presses, 30);
    QVERIFY(stored.turn_direction);
    QVERIFY(stored.clockwise);
}

void TestLessonPace::stored_values_no_entry_offers_read_as_defaults_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("clockwise");
    QTest::newRow("the entries' values")
        << QByteArray("[view]\nframe_ms=140\nmanual_presses=10\nclockwise=true\n") << 140 << 10
        << true;
    // Each value is judged on its own: the pause of 1 falls back to 70, while the valid count of 5
    // beside it is kept.
    QTest::newRow("a pause no entry has")
        << QByteArray("[view]\nframe_ms=1\nmanual_presses=5\n") << 70 << 5 << false;
    // Seven falls back to 30, and a stored 1 reads as true just as the word does.
    QTest::newRow("a count that does not divide thirty")
        << QByteArray("[view]\nmanual_presses=7\nclockwise=1\n") << 70 << 30 << true;
    QTest::newRow("words") << QByteArray(
                                  "[view]\nframe_ms=fast\nmanual_presses=all\nclockwise=yes\n")
                           << 70 << 30 << false;
    // Zero is a readable number but no entry offers it, so both values fall back to 70 and 30.
    QTest::newRow("no pause at all")
        << QByteArray("[view]\nframe_ms=0\nmanual_presses=0\n") << 70 << 30 << false;
}

void TestLessonPace::stored_values_no_entry_offers_read_as_defaults()
{
    QFETCH(QByteArray, file);
    QFETCH(int, ms);
    QFETCH(int, presses);
    QFETCH(bool, clockwise);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zukei.conf"));
    {
        // The inner block closes the file, and so flushes it, before QSettings opens the same
        // path.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    QSettings settings(path, QSettings::IniFormat);
    SharedViewChoices shared(&settings);
    QCOMPARE(shared.choices().frame_ms, ms);
    QCOMPARE(shared.choices().manual_presses, presses);
    QCOMPARE(shared.choices().clockwise, clockwise);
    // The screen takes them as they were read.
    ScriptedClock clock;
    Form2 screen(clock);
    screen.view().share(shared);
    screen.view().show_window();
    // The screen is checked besides the shared choices, since a value could be read correctly and
    // still not reach the animator or the scene.
    QCOMPARE(screen.animator().pause_ms(), ms);
    QCOMPARE(screen.scene().manual_presses(), presses);
}

QTEST_MAIN(TestLessonPace)
#include "tst_lesson_pace.moc"
