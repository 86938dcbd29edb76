// The keyboard alone: the focus follows each window's control table, Space ticks a box,
// Space, Enter and Return press a button, the angle box takes typed text, and a whole visit
// runs without the mouse.

#include "tests/desktop/desktop_windows.h"
#include "app/shell.h"

#include <QSignalSpy>
#include <numbers>

using namespace zukei;
using namespace zukei::test;

namespace {

// Gives the caption of the focused widget through shown_text. When nothing has the focus it
// returns a readable placeholder instead of touching a null pointer, so comparisons fail with a
// clear message and the Tab loops below simply go on.
QString focused_text()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? shown_text(focus) : QStringLiteral("(no focus)");
}

// The search covers the whole widget tree and takes the common base class, so check boxes are
// returned as well as push buttons, and hidden ones too. The tests rely on this to catch a key
// that reaches the wrong control.
QList<QAbstractButton*> buttons_of(QWidget& window)
{
    return window.findChildren<QAbstractButton*>();
}

} // namespace

// Each test opens its own window or a whole Shell, sends keys and then looks at the focus, the
// signals and the scene. press_key is given no target, so what a key does depends on the focus
// left by the steps before it: adding, dropping or reordering a press shifts the meaning of those
// that follow.
class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: that one runs first and
    // fills the table, then the test runs once for each row. Renaming one means renaming the
    // other.
    void focus_follows_the_control_table_data();
    void focus_follows_the_control_table();
    void keys_press_the_focused_button_data();
    void keys_press_the_focused_button();
    void space_ticks_the_focused_box_data();
    void space_ticks_the_focused_box();
    void enter_presses_nothing_but_a_focused_button_data();
    void enter_presses_nothing_but_a_focused_button();
    void the_angle_box_takes_typed_text();
    void each_screen_is_opened_used_and_left_with_keys_data();
    void each_screen_is_opened_used_and_left_with_keys();
    void a_rotation_with_the_keyboard_alone();
    void keys_after_the_last_manual_step_press_nothing_data();
    void keys_after_the_last_manual_step_press_nothing();
};

void TestKeyboard::focus_follows_the_control_table_data()
{
    QTest::addColumn<Window>("window");
    for (Window w : all_windows())
        QTest::newRow(window_name(w)) << w;
}

void TestKeyboard::focus_follows_the_control_table()
{
    QFETCH(Window, window);
    OpenWindow open(window);
    const QList<Control> chain = focus_chain(window);

    // The labels take no focus, so it starts on the first control that does.
    QCOMPARE(focused_text(), chain.first().text);
    // The loop takes one Tab more than there are steps between the controls, so it also checks the
    // way round from the last to the first. With five controls, Tab 5 expects chain[5 % 5], the
    // first one.
    for (qsizetype i = 1; i <= chain.size(); ++i) {
        press_key(Qt::Key_Tab);
        const Control& expected = chain[i % chain.size()];
        QVERIFY2(QApplication::focusWidget() == open.control(expected.name),
                 qPrintable(QStringLiteral("Tab %1 reached \"%2\", not %3 \"%4\"")
                                .arg(i)
                                .arg(focused_text(), expected.name, expected.text)));
    }
    // Back the other way, from the first control round to the last.
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        // The forward loop ended on the first control, so the first Backtab must wrap to the last
        // one. The index then counts down to 0, which leaves the focus on the first control again.
        press_key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), open.control(chain[i].name));
    }
}

void TestKeyboard::keys_press_the_focused_button_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<Qt::Key>("key");
    // Return is the key of the main block and Enter that of the number pad. Qt gives them
    // different codes, so handling one does not cover the other and each needs its own row.
    const std::pair<const char*, Qt::Key> keys[] = {
        {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
    for (Window w : all_windows()) {
        for (const auto& [name, key] : keys)
            QTest::addRow("%s, %s", window_name(w), name) << w << key;
    }
}

void TestKeyboard::keys_press_the_focused_button()
{
    QFETCH(Window, window);
    QFETCH(Qt::Key, key);
    for (const Control& c : control_table(window)) {
        if (c.kind != Kind::Button)
            continue;
        // A fresh window for each button: pressing one may hide another or the window.
        OpenWindow open(window);
        // A QSignalSpy is a QObject and cannot be copied, while QList needs elements that can be,
        // hence the shared pointers. Each spy stays next to its button so that the check below can
        // tell the focused one from the rest.
        QList<std::pair<QAbstractButton*, std::shared_ptr<QSignalSpy>>> spies;
        for (QAbstractButton* b : buttons_of(open.widget()))
            spies.append({b, std::make_shared<QSignalSpy>(b, &QAbstractButton::clicked)});
        QWidget* button = open.control(c.name);
        // The focus is set directly, so this test does not depend on the Tab order, which has a
        // test of its own.
        button->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), button);
        press_key(key);
        for (const auto& [b, spy] : spies) {
            // All buttons are checked, not just the focused one: exactly one click there and none
            // elsewhere. This catches a key that is handled twice as well as one that also
            // triggers another button.
            QVERIFY2(spy->count() == (b == button ? 1 : 0),
                     qPrintable(QStringLiteral("focus on \"%1\": \"%2\" was pressed %3 times")
                                    .arg(c.text, b->text())
                                    .arg(spy->count())));
        }
    }
}

void TestKeyboard::space_ticks_the_focused_box_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("box");
    // The rows come from the control table, so a check box added to one of these two windows there
    // is tested without a change here.
    for (Window w : {Window::Opening, Window::Rotation}) {
        for (const Control& c : control_table(w)) {
            if (c.kind == Kind::CheckBox)
                QTest::addRow("%s, %s", window_name(w), qPrintable(c.name)) << w << c.name;
        }
    }
}

void TestKeyboard::space_ticks_the_focused_box()
{
    QFETCH(Window, window);
    QFETCH(QString, box);
    OpenWindow open(window);
    // The cast gives null if the named control is not a check box, and the next line stops the
    // test before the pointer is used.
    auto* tick = qobject_cast<QCheckBox*>(open.control(box));
    QVERIFY(tick);
    QSignalSpy toggled(tick, &QCheckBox::toggled);
    tick->setFocus(Qt::TabFocusReason);
    // The box has to start unticked: the first Space must tick it and the second must clear it.
    press_key(Qt::Key_Space);
    QVERIFY(tick->isChecked());
    press_key(Qt::Key_Space);
    QVERIFY(!tick->isChecked());
    // The box's own reaction runs for each change, as for a click.
    QCOMPARE(toggled.count(), 2);
    if (window == Window::Opening) {
        // Two presses left the box clear, so a third is needed to select it. The last character of
        // the control's name is the number of the movement: "Check2" must give movement 2. The
        // count of toggles was compared before this press and is not affected by it.
        press_key(Qt::Key_Space);
        QCOMPARE(int(open.opening->selected_movement()), box.back().digitValue());
    }
}

void TestKeyboard::enter_presses_nothing_but_a_focused_button_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("opening screen, ticked box") << Window::Opening << "Check1" << true;
    QTest::newRow("opening screen, unticked box") << Window::Opening << "Check2" << false;
    // The ticked column has no effect in this row, because the angle box is not a check box and
    // both casts in the test give null.
    QTest::newRow("rotation screen, angle box") << Window::Rotation << "Text1" << false;
    QTest::newRow("rotation screen, trace box") << Window::Rotation << "Check3" << true;
}

void TestKeyboard::enter_presses_nothing_but_a_focused_button()
{
    QFETCH(Window, window);
    QFETCH(QString, focus);
    QFETCH(bool, ticked);
    OpenWindow open(window);
    QWidget* focused = open.control(focus);
    // The state is set before any spy exists, so only the key presses below can be recorded.
    if (auto* box = qobject_cast<QCheckBox*>(focused))
        box->setChecked(ticked);
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (QAbstractButton* b : open.widget().findChildren<QPushButton*>())
        spies.append(std::make_shared<QSignalSpy>(b, &QAbstractButton::clicked));
    std::unique_ptr<QSignalSpy> started;
    // The request to start is watched apart from the buttons, since the window could emit it on
    // Return without any button being clicked.
    if (open.opening)
        started = std::make_unique<QSignalSpy>(open.opening.get(), &Form1::start_requested);

    focused->setFocus(Qt::TabFocusReason);
    press_key(Qt::Key_Return);
    press_key(Qt::Key_Enter);

    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 0);
    if (started)
        QCOMPARE(started->count(), 0);
    if (auto* box = qobject_cast<QCheckBox*>(focused))
        QCOMPARE(box->isChecked(), ticked);
    // On the rotation screen the keys must neither start a rotation nor alter the angle, which is
    // still the 45 the box opened with.
    if (open.rotation) {
        QCOMPARE(open.rotation->scene().mode(), RotationMode::Editing);
        QCOMPARE(open.rotation->ui().angle_box->text(), QStringLiteral("45"));
    }
    // The keys must not move the focus on or close the window either.
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(open.widget().isVisible());
}

void TestKeyboard::the_angle_box_takes_typed_text()
{
    OpenWindow open(Window::Rotation);
    Form3& f = *open.rotation;
    QCOMPARE(QApplication::focusWidget(), f.ui().angle_box);
    // Selecting everything first makes the typed digits replace the 45 already in the box instead
    // of being added to it.
    press_key(Qt::Key_A, Qt::ControlModifier);
    type_text(QStringLiteral("120"));
    QCOMPARE(f.ui().angle_box->text(), QStringLiteral("120"));
    // From here the value is followed by hand: Backspace turns 120 into 12, one press of "▲" adds
    // 5 and gives 17, and two presses of "▼" take off 5 each and give 7.
    press_key(Qt::Key_Backspace);
    QCOMPARE(f.ui().angle_box->text(), QStringLiteral("12"));
    press_key(Qt::Key_Tab); // "▲"
    press_key(Qt::Key_Space);
    QCOMPARE(f.ui().angle_box->text(), QStringLiteral("17"));
    press_key(Qt::Key_Tab); // "▼"
    press_key(Qt::Key_Return);
    press_key(Qt::Key_Return);
    QCOMPARE(f.ui().angle_box->text(), QStringLiteral("7"));
    press_key(Qt::Key_Tab); // the automatic rotation takes the typed angle
    press_key(Qt::Key_Enter);
    QCOMPARE(f.scene().mode(), RotationMode::Rotated);
    // 7 degrees in radians. The scene must use the value reached by typing and stepping together,
    // not the 45 or the 120 from before. QCOMPARE allows for rounding when it compares doubles.
    QCOMPARE(f.scene().rotation_angle(), 7.0 * std::numbers::pi / 180.0);
}

void TestKeyboard::each_screen_is_opened_used_and_left_with_keys_data()
{
    QTest::addColumn<int>("movement");
    QTest::newRow("translation") << 1;
    QTest::newRow("rotation") << 2;
    QTest::newRow("reflection") << 3;
}

void TestKeyboard::each_screen_is_opened_used_and_left_with_keys()
{
    QFETCH(int, movement);
    // The clock is declared before the shell that is built on it, so it is also destroyed after
    // it.
    ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    QVERIFY(QTest::qWaitForWindowActive(&shell.form1()));
    QCOMPARE(QApplication::focusWidget(), shell.form1().ui().translation_box);

    // The focus starts on the box of movement 1, so movement - 1 Tabs reach the wanted box: none
    // for translation, two for reflection.
    for (int i = 1; i < movement; ++i)
        press_key(Qt::Key_Tab);
    press_key(Qt::Key_Space);
    QCOMPARE(int(shell.form1().selected_movement()), movement);
    // The number of Tabs left to the start button differs with the box just ticked, so the loop
    // goes by the focus and not by a count.
    while (QApplication::focusWidget() != shell.form1().ui().start_button)
        press_key(Qt::Key_Tab);
    press_key(Qt::Key_Return);

    // form2() returns a reference, the other two return pointers. The casts give the branches one
    // common type, and the check that follows rejects a null screen before it is used.
    MovementScreen* screen = movement == 1   ? static_cast<MovementScreen*>(&shell.form2())
                             : movement == 2 ? static_cast<MovementScreen*>(shell.form3())
                                             : static_cast<MovementScreen*>(shell.form4());
    QVERIFY(screen && screen->isVisible());
    QVERIFY(!shell.form1().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(screen));
    QCOMPARE(QApplication::focusWidget()->window(), screen);

    // The automatic movement, then its undo, each from the focused movement button.
    QPushButton* automatic = movement == 1   ? shell.form2().ui().automatic_button
                             : movement == 2 ? shell.form3()->ui().automatic_button
                                             : shell.form4()->ui().automatic_button;
    // The caption is kept because the button serves for both the movement and its undo. After the
    // undo only the first four characters and the word for automatic are compared, so the rest of
    // the caption may differ.
    const QString before = automatic->text();
    automatic->setFocus(Qt::TabFocusReason);
    press_key(Qt::Key_Return);
    QCOMPARE(automatic->text(),
             movement == 1 ? QStringLiteral("移動前に戻す") : QStringLiteral("元に戻す"));
    // Pauses counted by the clock show that the movement really ran through its timed steps and
    // did not merely change the caption.
    QVERIFY(clock.pauses() > 0);
    press_key(Qt::Key_Space);
    QVERIFY(automatic->text().startsWith(before.left(4)));
    QVERIFY(automatic->text().contains(QStringLiteral("自動")));

    // "オープニングへ" lies further along the chain.
    const QString opening = QStringLiteral("オープニングへ");
    // The limit ends the search if the caption is never reached. The comparison after it then
    // fails with the text that was found, instead of the test hanging.
    for (int i = 0; i < 20 && focused_text() != opening; ++i)
        press_key(Qt::Key_Tab);
    QCOMPARE(focused_text(), opening);
    press_key(Qt::Key_Enter);
    QVERIFY(!screen->isVisible());
    QVERIFY(shell.form1().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&shell.form1()));

    // "閉じる" ends the program.
    for (int i = 0; i < 10 && focused_text() != QStringLiteral("閉じる"); ++i)
        press_key(Qt::Key_Tab);
    // If the search above ran out, this Space would land on another control and the check for the
    // end of the program would fail.
    press_key(Qt::Key_Space);
    QVERIFY(shell.ended());
}

// One long visit in which each step starts from the focus the last one left. It goes through the
// automatic rotation, its undo, the thirty manual steps, the reset and the end of the program, and
// so checks that the chain stays usable while a button is hidden and shown again.
void TestKeyboard::a_rotation_with_the_keyboard_alone()
{
    ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    QVERIFY(QTest::qWaitForWindowActive(&shell.form1()));
    press_key(Qt::Key_Tab);   // "　回　転　移　動"
    press_key(Qt::Key_Space); // ticked
    press_key(Qt::Key_Tab);
    press_key(Qt::Key_Tab); // "スタート"
    QCOMPARE(focused_text(), QStringLiteral("スタート"));
    press_key(Qt::Key_Enter);
    Form3* f = shell.form3();
    QVERIFY(f && QTest::qWaitForWindowActive(f));

    QCOMPARE(QApplication::focusWidget(), f->ui().angle_box);
    press_key(Qt::Key_A, Qt::ControlModifier);
    type_text(QStringLiteral("90"));
    for (int i = 0; i < 5; ++i) // past "▲" and "▼" and the two movement buttons to "OAの軌跡"
        press_key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->ui().trace_a_box);
    press_key(Qt::Key_Space);
    QVERIFY(f->ui().trace_a_box->isChecked());
    press_key(Qt::Key_Backtab);
    // The first Backtab goes to the manual button, the second to the automatic one. Both are still
    // visible here, so two presses are needed.
    press_key(Qt::Key_Backtab); // "回転移動（自動）"
    QCOMPARE(QApplication::focusWidget(), f->ui().automatic_button);
    press_key(Qt::Key_Return);
    QCOMPARE(f->scene().mode(), RotationMode::Rotated);
    // 90 degrees typed, a quarter turn in radians.
    QCOMPARE(f->scene().rotation_angle(), std::numbers::pi / 2.0);
    QVERIFY(f->ui().manual_button->isHidden());

    // The hidden manual button drops out of the chain; the undo brings it back.
    press_key(Qt::Key_Tab);
    // Before the rotation the trace box was two Tabs from the automatic button; with the manual
    // button hidden it is one.
    QCOMPARE(QApplication::focusWidget(), f->ui().trace_a_box);
    press_key(Qt::Key_Backtab);
    press_key(Qt::Key_Space);
    QCOMPARE(f->scene().mode(), RotationMode::Editing);
    press_key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->ui().manual_button);
    press_key(Qt::Key_Enter);
    QCOMPARE(f->scene().mode(), RotationMode::Rotating);
    // The press that enters the manual rotation already carries out its first step. That is why
    // the loop below starts at 1 and adds 29 presses to make thirty.
    QCOMPARE(f->scene().step_count(), 1);

    // The thirtieth step hides the focused button; the focus moves on along the chain.
    for (int i = 1; i < 30; ++i)
        press_key(Qt::Key_Return);
    QCOMPARE(f->scene().mode(), RotationMode::Rotated);
    // A hidden widget must not keep the focus, or the following Tabs would have no usable starting
    // point. The focus has to be on something visible in this same window.
    QVERIFY(QApplication::focusWidget() != f->ui().manual_button);
    QVERIFY(QApplication::focusWidget()->isVisible());
    QCOMPARE(QApplication::focusWidget()->window(), f);

    for (int i = 0; i < 20 && focused_text() != QStringLiteral("初期画面"); ++i)
        press_key(Qt::Key_Tab);
    press_key(Qt::Key_Space);
    QCOMPARE(f->scene().mode(), RotationMode::Editing);
    QVERIFY(f->ui().manual_button->isVisible());
    press_key(Qt::Key_Tab);
    press_key(Qt::Key_Tab); // "すべて閉じる"
    QCOMPARE(focused_text(), QStringLiteral("すべて閉じる"));
    press_key(Qt::Key_Return);
    QVERIFY(shell.ended());
}

void TestKeyboard::keys_after_the_last_manual_step_press_nothing_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QString>("undo");
    // The undo caption here differs from the one the translation screen shows after its automatic
    // movement, "移動前に戻す": a manual movement ends with "元に戻す" on both screens.
    QTest::newRow("translation") << Window::Translation << QStringLiteral("Command2")
                                 << QStringLiteral("元に戻す");
    QTest::newRow("rotation") << Window::Rotation << QStringLiteral("Command4")
                              << QStringLiteral("元に戻す");
}

// The pupil presses the focused manual button thirty times with Space; the last press ends
// the movement and hides the button. Qt would hand its focus to the next control ("初期画面"
// on the translation screen, "OAの軌跡" on the rotation screen), so that one Space too many
// threw the figure away or ticked a trace. The keys that press a control now press nothing,
// and Tab still goes on along the window's controls.
void TestKeyboard::keys_after_the_last_manual_step_press_nothing()
{
    QFETCH(Window, window);
    QFETCH(QString, manual);
    QFETCH(QString, undo);
    OpenWindow open(window);
    auto* button = qobject_cast<QPushButton*>(open.control(manual));
    QVERIFY(button);
    button->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 30; ++i)
        press_key(Qt::Key_Space);
    QVERIFY(button->isHidden());
    // The focus is parked on the canvas, which belongs to the window but is not one of its
    // buttons, so a further Space has nothing to press.
    QCOMPARE(QApplication::focusWidget(), &open.screen()->canvas_view());

    auto* automatic = qobject_cast<QPushButton*>(open.control(QStringLiteral("Command1")));
    QCOMPARE(automatic->text(), undo);
    // QImage shares its pixels until one side is written to, so these copies keep the picture of
    // this moment even if the canvas is drawn on later.
    const QImage persistent = open.screen()->canvas().persistent_image();
    const QImage overlay = open.screen()->canvas().overlay_image();
    const QList<QAbstractButton*> buttons = buttons_of(open.widget());
    // One entry for each button in the same order as the list above, so that the states can be
    // compared by index afterwards. Push buttons that cannot be checked just give false.
    QList<bool> ticks;
    for (const QAbstractButton* b : buttons)
        ticks << b->isChecked();
    // Space comes again at the end to show that Return and Enter have not moved the focus to a
    // control that it would press.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        press_key(key);
    QCOMPARE(automatic->text(), undo);
    QVERIFY(button->isHidden());
    // The ticks alone would not reveal a pressed push button. An undo or a reset would show in the
    // caption or in the pixels of the two layers, so these are compared as well.
    QVERIFY(open.screen()->canvas().persistent_image() == persistent);
    QVERIFY(open.screen()->canvas().overlay_image() == overlay);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        QVERIFY2(buttons[i]->isChecked() == ticks[i], qPrintable(buttons[i]->objectName()));

    // The canvas must not trap the focus: one Tab has to lead to a visible control of the same
    // window.
    press_key(Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    QVERIFY(next && next != &open.screen()->canvas_view());
    QVERIFY(next->isVisible() && next->window() == &open.widget());
}

// Supplies a main function that creates the application object and runs the slots. The moc output
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
