/*
 * Drives the program as a user would, by clicks, closes and resizes, and checks which windows are
 * visible and what state they are left in. All cases but the last build a Shell on a scripted
 * clock and call start() first. A movement screen is then reached by ticking its box on the
 * opening screen and clicking the start button. The clock lets a case step in at a chosen pause of
 * an animation. The last case builds the windows directly, to look up their controls by name.
 */
#include "app/form1.h"
#include "translation/form2.h"
#include "rotation/form3.h"
#include "reflection/form4.h"
#include "window/controls.h"
#include "tests/support/scripted_clock.h"
#include "app/shell.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

using namespace zukei;

namespace {

// Asks for the colour under the widget's own background role, because kinds of widget differ in
// the role they paint their background with.
QColor background(const QWidget* w)
{
    return w->palette().color(w->backgroundRole());
}

/// Counts the close events each window receives.
class CloseCounter : public QObject {
public:
    // A window that got no close event has no entry, and value() then gives 0.
    QMap<const QObject*, int> closes;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event is counted and passed on: returning true would swallow it, and the window
        // would not close.
        if (event->type() == QEvent::Close)
            ++closes[watched];
        return false;
    }
};

// Leaves out windows that exist but are hidden, as the shell hides a screen rather than destroying
// it. The order of topLevelWidgets() is not fixed, so the cases compare lists of one window at
// most.
QList<QWidget*> visible_windows()
{
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            shown << w;
    }
    return shown;
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void start_up_shows_the_opening_screen_only();
    void opening_screen_matches_its_table();
    void choice_rule_data();
    void choice_rule();
    void a_click_anywhere_on_a_box_ticks_it();
    void start_rule_opens_the_chosen_screen_data();
    void start_rule_opens_the_chosen_screen();
    void start_with_nothing_chosen_does_nothing();
    void returning_keeps_the_choice();
    void close_actions_end_the_program_data();
    void close_actions_end_the_program();
    void close_all_closes_each_window_once();
    void nothing_opens_after_the_end();
    void closing_during_an_animation_stops_it();
    void reopening_a_screen_left_at_no_size_starts_it_afresh();
    void a_press_left_behind_on_a_hidden_screen_clicks_nothing_data();
    void a_press_left_behind_on_a_hidden_screen_clicks_nothing();
    void a_window_destroyed_by_another_client_ends_the_program_data();
    void a_window_destroyed_by_another_client_ends_the_program();
    void windows_stop_at_the_largest_client_size_data();
    void windows_stop_at_the_largest_client_size();
    void controls_answer_to_their_designer_names_data();
    void controls_answer_to_their_designer_names();
};

void TestShell::start_up_shows_the_opening_screen_only()
{
    // Here and in the cases below the clock is declared before the shell, so it is destroyed after
    // the shell that uses it.
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    QVERIFY(shell.form1().isVisible());
    // The translation screen is made once the opening screen has been painted.
    QVERIFY(!shell.translation_screen_made());
    // QTRY_VERIFY runs the event loop until the condition holds or its time is up, which gives the
    // opening screen its first paint. The check before it ran with no events handled since
    // start().
    QTRY_VERIFY(shell.translation_screen_made());
    QVERIFY(!shell.form2().isVisible());
    QCOMPARE(shell.form2().frame().right, 20.0); // its load step has run while hidden
    // The rotation and reflection screens are given as pointers that stay null until they are
    // first opened, unlike the translation screen, which is made ahead of use.
    QVERIFY(!shell.form3());
    QVERIFY(!shell.form4());
    QCOMPARE(shell.form1().selected_movement(), Movement::None);
    QCOMPARE(visible_windows().size(), 1);
}

void TestShell::opening_screen_matches_its_table()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    Form1& f = shell.form1();
    QCOMPARE(f.windowTitle(), QStringLiteral("図形の移動ver.mo"));
    QCOMPARE(f.size(), QSize(525, 326));
    QCOMPARE(f.ui().title->text(), QStringLiteral("1年生数学　図形の移動"));
    QCOMPARE(f.ui().prompt->text(),
             QStringLiteral("三角形をどのように移動するのか、選んでください。"));
    QCOMPARE(f.ui().translation_box->text(), QStringLiteral("　平　行　移　動"));
    QCOMPARE(f.ui().rotation_box->text(), QStringLiteral("　回　転　移　動"));
    QCOMPARE(f.ui().reflection_box->text(), QStringLiteral("　対　称　移　動"));
    QCOMPARE(f.ui().start_button->text(), QStringLiteral("スタート"));
    QCOMPARE(f.ui().close_button->text(), QStringLiteral("閉じる"));
    QCOMPARE(f.ui().translation_box->geometry(), QRect(24, 104, 289, 49));
    QCOMPARE(f.ui().reflection_box->geometry(), QRect(24, 216, 289, 49));
    // The start button spans the three boxes: top with Check1's, bottom with Check3's.
    QCOMPARE(f.ui().start_button->geometry().top(), f.ui().translation_box->geometry().top());
    // bottom() is top + height - 1, so the third box ends at 216 + 49 - 1 = 264. With its top at
    // 104 the start button is therefore 161 high.
    QCOMPARE(f.ui().start_button->geometry().bottom(), f.ui().reflection_box->geometry().bottom());
    QCOMPARE(f.ui().close_button->geometry(), QRect(336, 272, 113, 17));
    QCOMPARE(f.ui().start_button->palette().color(QPalette::Button), QColor(192, 255, 192));
    QCOMPARE(background(f.ui().translation_box), QColor(Qt::white));
    // families() gives the font that was asked for, not the one found, so this holds on a machine
    // without that font.
    QCOMPARE(f.ui().translation_box->font().families().first(), QStringLiteral("ＭＳ Ｐ明朝"));
    QCOMPARE(f.ui().translation_box->font().pointSizeF(), 15.75);
    // Focus starts on the first box and runs down the boxes to the buttons.
    QList<QWidget*> order{f.ui().translation_box};
    // The focus chain is a ring, so the walk ends when it is back at the first box. It also passes
    // through labels and other widgets that Tab does not stop at; the focus policy sorts those
    // out.
    for (QWidget* w = f.ui().translation_box->nextInFocusChain(); w != f.ui().translation_box;
         w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    }
    QCOMPARE(order,
             (QList<QWidget*>{f.ui().translation_box, f.ui().rotation_box, f.ui().reflection_box,
                              f.ui().start_button, f.ui().close_button}));
}

void TestShell::choice_rule_data()
{
    // Boxes are numbered from 1, top to bottom, and a selection of 0 means none. The same numbers
    // are compared with the Movement values in the test.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("selected");
    QTest::newRow("nothing clicked") << QList<int>{} << 0;
    QTest::newRow("tick the first") << QList<int>{1} << 1;
    QTest::newRow("tick then untick") << QList<int>{2, 2} << 0;
    QTest::newRow("second replaces first") << QList<int>{1, 2} << 2;
    QTest::newRow("third replaces second") << QList<int>{2, 3} << 3;
    // The click on the third box has unticked the first, so the last click ticks the first again
    // and does not clear it. The row above it ends at 3 by the same rule.
    QTest::newRow("back to the first") << QList<int>{1, 3, 1} << 1;
}

void TestShell::choice_rule()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, selected);
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    Form1& f = shell.form1();
    TickBox* boxes[] = {f.ui().translation_box, f.ui().rotation_box, f.ui().reflection_box};
    for (int n : clicks)
        QTest::mouseClick(boxes[n - 1], Qt::LeftButton);
    QCOMPARE(int(f.selected_movement()), selected);
    // All three boxes are checked after the clicks, not just the selected one: a box that lost its
    // tick must also have gone back from green to white.
    for (int n = 1; n <= 3; ++n) {
        const bool chosen = n == selected;
        QCOMPARE(boxes[n - 1]->isChecked(), chosen);
        QCOMPARE(background(boxes[n - 1]), chosen ? QColor(0, 255, 0) : QColor(Qt::white));
    }
}

void TestShell::a_click_anywhere_on_a_box_ticks_it()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    // The second box is clicked three pixels in from its right and bottom edges. A box that took
    // clicks only on its mark and its text would miss this one.
    TickBox* box = shell.form1().ui().rotation_box;
    // Far right of the box, past its text, and near its bottom edge.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() - 3));
    QVERIFY(box->isChecked());
    QCOMPARE(shell.form1().selected_movement(), Movement::Rotation);
}

void TestShell::start_rule_opens_the_chosen_screen_data()
{
    QTest::addColumn<int>("movement");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::newRow("translation") << 1 << QStringLiteral("平行移動ver.ra") << QSize(861, 560);
    QTest::newRow("rotation") << 2 << QStringLiteral("回転移動ver.ta") << QSize(902, 560);
    QTest::newRow("reflection") << 3 << QStringLiteral("対称移動ver.mo") << QSize(846, 560);
}

void TestShell::start_rule_opens_the_chosen_screen()
{
    QFETCH(int, movement);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    Form1& f = shell.form1();
    TickBox* boxes[] = {f.ui().translation_box, f.ui().rotation_box, f.ui().reflection_box};
    QTest::mouseClick(boxes[movement - 1], Qt::LeftButton);
    QTest::mouseClick(f.ui().start_button, Qt::LeftButton);
    // Exactly one window must be visible, which covers both halves of the change: the chosen
    // screen was shown and the opening screen hidden. The size compared is that of the client
    // area, without the window frame.
    QList<QWidget*> shown = visible_windows();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->windowTitle(), caption);
    QCOMPARE(shown.first()->size(), client);
    QVERIFY(!f.isVisible());
}

void TestShell::start_with_nothing_chosen_does_nothing()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    QTest::mouseClick(shell.form1().ui().start_button, Qt::LeftButton);
    // The first start click came with no box touched. These two clicks tick a box and untick it,
    // so the second start click meets a choice that was made and taken back.
    QTest::mouseClick(shell.form1().ui().translation_box, Qt::LeftButton);
    QTest::mouseClick(shell.form1().ui().translation_box, Qt::LeftButton);
    QTest::mouseClick(shell.form1().ui().start_button, Qt::LeftButton);
    QCOMPARE(visible_windows(), QList<QWidget*>{&shell.form1()});
}

void TestShell::returning_keeps_the_choice()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    QTest::mouseClick(shell.form1().ui().reflection_box, Qt::LeftButton);
    QTest::mouseClick(shell.form1().ui().start_button, Qt::LeftButton);
    // The pointer is kept to be compared after the second start. A screen made anew each time
    // would have another address and would have lost its state.
    Form4* screen = shell.form4();
    QVERIFY(screen && screen->isVisible());
    QTest::mouseClick(screen->ui().opening_button, Qt::LeftButton); // "オープニングへ"
    QCOMPARE(visible_windows(), QList<QWidget*>{&shell.form1()});
    QVERIFY(shell.form1().ui().reflection_box->isChecked());
    QCOMPARE(shell.form1().selected_movement(), Movement::Reflection);
    QTest::mouseClick(shell.form1().ui().start_button, Qt::LeftButton);
    QCOMPARE(shell.form4(), screen); // the same window, shown again
    QCOMPARE(visible_windows(), QList<QWidget*>{screen});
}

void TestShell::close_actions_end_the_program_data()
{
    // Movement 0 stands for the opening screen itself; 1 to 3 are opened through their boxes
    // first.
    QTest::addColumn<int>("movement");
    QTest::addColumn<QString>("action");
    QTest::newRow("閉じる before the other screens exist") << 0 << QStringLiteral("button");
    QTest::newRow("close box of the opening screen") << 0 << QStringLiteral("close box");
    QTest::newRow("すべて閉じる on translation") << 1 << QStringLiteral("button");
    QTest::newRow("close box of translation") << 1 << QStringLiteral("close box");
    QTest::newRow("すべて閉じる on rotation") << 2 << QStringLiteral("button");
    QTest::newRow("close box of rotation") << 2 << QStringLiteral("close box");
    QTest::newRow("すべて閉じる on reflection") << 3 << QStringLiteral("button");
    QTest::newRow("close box of reflection") << 3 << QStringLiteral("close box");
}

void TestShell::close_actions_end_the_program()
{
    QFETCH(int, movement);
    QFETCH(QString, action);
    test::ScriptedClock clock;
    Shell shell(clock);
    // The spy is connected before start(), so no signal from the shell is missed. The count must
    // be exactly 1, although ending the program closes several windows.
    QSignalSpy ended(&shell, &Shell::program_ended);
    shell.start();
    Form1& f = shell.form1();
    // These are the values for movement 0. For the others the switch below puts in the screen that
    // was opened and its own close-all button.
    QWidget* window = &f;
    QPushButton* close_button = f.ui().close_button;
    if (movement != 0) {
        TickBox* boxes[] = {f.ui().translation_box, f.ui().rotation_box, f.ui().reflection_box};
        QTest::mouseClick(boxes[movement - 1], Qt::LeftButton);
        QTest::mouseClick(f.ui().start_button, Qt::LeftButton);
        switch (movement) {
        case 1:
            window = &shell.form2();
            close_button = shell.form2().ui().close_all_button;
            break;
        case 2:
            window = shell.form3();
            close_button = shell.form3()->ui().close_all_button;
            break;
        default:
            window = shell.form4();
            close_button = shell.form4()->ui().close_all_button;
            break;
        }
    }
    // close() sends the window the same close event as the close box of its frame does.
    if (action == QStringLiteral("button"))
        QTest::mouseClick(close_button, Qt::LeftButton);
    else
        window->close();
    QCOMPARE(ended.count(), 1);
    QVERIFY(shell.ended());
    QVERIFY(visible_windows().isEmpty());
}

void TestShell::close_all_closes_each_window_once()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    QTest::mouseClick(shell.form1().ui().rotation_box, Qt::LeftButton);
    QTest::mouseClick(shell.form1().ui().start_button, Qt::LeftButton);
    CloseCounter counter;
    // Only the rotation screen is visible at this point. The opening and translation screens are
    // hidden, but they too must get a close event, and just one.
    QWidget* windows[] = {&shell.form1(), &shell.form2(), shell.form3()};
    for (QWidget* w : windows)
        w->installEventFilter(&counter);
    shell.form3()->close(); // the close box of the visible screen
    shell.close_all();      // and once more, as a late click would
    for (QWidget* w : windows)
        QCOMPARE(counter.closes.value(w), 1);
    QVERIFY(!shell.form4()); // never opened, never created
}

// close_all() has hidden the windows by then. click() does not need a visible button, so it
// reaches the start handler just as a late event would, with the translation box still ticked.
void TestShell::nothing_opens_after_the_end()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    QTest::mouseClick(shell.form1().ui().translation_box, Qt::LeftButton);
    shell.close_all();
    // A start click that was already queued when the program ended.
    shell.form1().ui().start_button->click();
    QVERIFY(visible_windows().isEmpty());
}

void TestShell::closing_during_an_animation_stops_it()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    QTest::mouseClick(shell.form1().ui().translation_box, Qt::LeftButton);
    QTest::mouseClick(shell.form1().ui().start_button, Qt::LeftButton);
    Form2& screen = shell.form2();
    const QString before = screen.ui().automatic_button->text();
    // Reset just before the animation, so that the pause numbers below belong to it.
    clock.reset();
    // The callback runs inside the fifth pause, so the close is handled while the click on the
    // automatic button is still being worked on. That click returns only when the animation has
    // stopped, and the checks can follow at once.
    clock.at_pause(5, [&] { QTest::mouseClick(screen.ui().close_all_button, Qt::LeftButton); });
    QTest::mouseClick(screen.ui().automatic_button, Qt::LeftButton);
    QVERIFY(shell.ended());
    QCOMPARE(clock.pauses(), 5);                            // no frame after the close
    QCOMPARE(screen.ui().automatic_button->text(), before); // and none of the animation's end steps
    QVERIFY(visible_windows().isEmpty());
}

// A screen left for the opening screen while its client area had no size kept its figure
// and mode (nothing can be drawn at no size); shown again, its start figure goes on, and the
// mode must be the start figure's, not the one it was left in.
void TestShell::reopening_a_screen_left_at_no_size_starts_it_afresh()
{
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    Form1& f = shell.form1();
    QTest::mouseClick(f.ui().reflection_box, Qt::LeftButton);
    QTest::mouseClick(f.ui().start_button, Qt::LeftButton);
    Form4* screen = shell.form4();
    QVERIFY(screen);
    const QSize designed = screen->size();
    // The animation runs to its end inside click(), which leaves the screen in Reflected: a mode
    // that must not survive the return to the opening screen.
    screen->ui().automatic_button->click();
    QCOMPARE(screen->scene().mode(), ReflectionMode::Reflected);
    // A width of 0 is enough to leave no client area. The buttons are worked with click() from
    // here, as it does not depend on where they lie.
    screen->resize(0, 500);
    screen->ui().opening_button->click(); // "オープニングへ"
    QVERIFY(f.isVisible());
    QTest::mouseClick(f.ui().start_button,
                      Qt::LeftButton); // "スタート", the reflection still chosen
    QVERIFY(screen->isVisible());
    // The mode is looked at twice, first while the screen still has no width and then after the
    // designed size is back, since the drawing that was not possible before can happen on that
    // resize.
    QCOMPARE(screen->scene().mode(), ReflectionMode::Editing);
    screen->resize(designed);
    QCOMPARE(screen->scene().mode(), ReflectionMode::Editing);
    QCOMPARE(screen->ui().automatic_button->text(), QStringLiteral("対称移動（自動）"));
}

// A button held down by the mouse while its screen is left by the keyboard (Space on
// オープニングへ) must not click when the mouse is let go over the opening screen: Qt sends
// the moves and the release to the button the press went to, even on a hidden window, and a
// move back over its place would press it again.
void TestShell::a_press_left_behind_on_a_hidden_screen_clicks_nothing_data()
{
    QTest::addColumn<int>("movement");
    QTest::addColumn<QString>("button");
    // Four buttons on each of two screens make eight rows. For "opening", the button held by the
    // mouse and the one worked by the keyboard are the same.
    for (const char* button : {"automatic", "initial screen", "opening", "close all"}) {
        QTest::addRow("translation, %s", button) << 1 << QString::fromLatin1(button);
        QTest::addRow("reflection, %s", button) << 3 << QString::fromLatin1(button);
    }
}

void TestShell::a_press_left_behind_on_a_hidden_screen_clicks_nothing()
{
    QFETCH(int, movement);
    QFETCH(QString, button);
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    Form1& f = shell.form1();
    QTest::mouseClick(movement == 1 ? f.ui().translation_box : f.ui().reflection_box,
                      Qt::LeftButton);
    QTest::mouseClick(f.ui().start_button, Qt::LeftButton);
    // The two screens are of different classes, so one side is cast to give the conditional a
    // common type.
    QWidget* screen = movement == 1 ? static_cast<QWidget*>(&shell.form2()) : shell.form4();
    QVERIFY(screen && screen->isVisible());
    // A generic lambda, because the two screens' control sets are different types that share these
    // member names. It returns the button to hold and the button that leaves the screen.
    const auto pick = [&](const auto& ui) {
        const QMap<QString, QPushButton*> buttons{{"automatic", ui.automatic_button},
                                                  {"initial screen", ui.initial_screen_button},
                                                  {"opening", ui.opening_button},
                                                  {"close all", ui.close_all_button}};
        return std::pair{buttons.value(button), ui.opening_button};
    };
    const auto [held, opening] =
        movement == 1 ? pick(shell.form2().ui()) : pick(shell.form4()->ui());
    const QString automatic_before = movement == 1 ? shell.form2().ui().automatic_button->text()
                                                   : shell.form4()->ui().automatic_button->text();
    const QPoint centre = held->rect().center();
    // The press goes to the native window and not straight to the button. In this way Qt itself
    // finds the button and remembers it as the one that gets the moves and the release.
    QTest::mousePress(screen->windowHandle(), Qt::LeftButton, {}, held->mapTo(screen, centre));
    QVERIFY(held->isDown());
    opening->click(); // Space on "オープニングへ", the mouse still held
    QCOMPARE(visible_windows(), QList<QWidget*>{&f});
    // The pointer, still held, moves over the opening screen where the button was, and lets go.
    const QPoint over = f.mapFromGlobal(held->mapToGlobal(centre));
    // The pointer first moves to a point beside the centre and then onto it, so that the button
    // sees real movement over its old place before the release.
    QTest::mouseMove(f.windowHandle(), over + QPoint(1, 1));
    QTest::mouseMove(f.windowHandle(), over);
    QTest::mouseRelease(f.windowHandle(), Qt::LeftButton, {}, over);
    // In the "close all" rows a click made by the release would have ended the program.
    QVERIFY(!shell.ended());
    QCOMPARE(visible_windows(), QList<QWidget*>{&f});
    // Opens the screen again to look for traces. A click on the automatic button behind the
    // opening screen would show in its label or, for the reflection screen, in the mode.
    QTest::mouseClick(f.ui().start_button, Qt::LeftButton);
    QCOMPARE(visible_windows(), QList<QWidget*>{screen});
    const QString automatic_after = movement == 1 ? shell.form2().ui().automatic_button->text()
                                                  : shell.form4()->ui().automatic_button->text();
    QCOMPARE(automatic_after, automatic_before);
    if (movement == 3)
        QCOMPARE(shell.form4()->scene().mode(), ReflectionMode::Editing);
}

void TestShell::a_window_destroyed_by_another_client_ends_the_program_data()
{
    QTest::addColumn<bool>("animating");
    QTest::addColumn<bool>("own_window");
    QTest::addColumn<bool>("ends");
    QTest::newRow("the visible screen, idle") << false << true << true;
    QTest::newRow("the visible screen, during an animation") << true << true << true;
    QTest::newRow("some other client's window") << true << false << false;
}

// What xcb hands the program when the X server destroys one of its windows: a DestroyNotify
// event (the protocol's layout), sent through the native event filters as Qt does.
void TestShell::a_window_destroyed_by_another_client_ends_the_program()
{
    QFETCH(bool, animating);
    QFETCH(bool, own_window);
    QFETCH(bool, ends);
    test::ScriptedClock clock;
    Shell shell(clock);
    QSignalSpy ended(&shell, &Shell::program_ended);
    shell.start();
    QTest::mouseClick(shell.form1().ui().translation_box, Qt::LeftButton);
    QTest::mouseClick(shell.form1().ui().start_button, Qt::LeftButton);
    Form2& screen = shell.form2();
    // The members follow the event's wire layout: 1 + 1 + 2 + 4 + 4 bytes, which pack without
    // gaps. Their order and widths must not be changed, as a filter reads the memory as an xcb
    // event.
    struct {
        quint8 response_type = 17;
        quint8 pad = 0;
        quint16 sequence = 1;
        quint32 event = 0;
        quint32 window = 0;
    } destroyed;
    // An id 1000 further on stands for a window of another client; the event itself is the same,
    // so only the id can make the difference.
    destroyed.event = destroyed.window =
        own_window ? quint32(screen.internalWinId()) : quint32(screen.internalWinId() + 1000);
    // internalWinId() is 0 as long as a widget has no native window. With 0 the event would name
    // no window, and the rows would prove nothing.
    QVERIFY(screen.internalWinId() != 0);
    const auto destroy = [&] {
        qintptr result = 0;
        // The type name is the one Qt's xcb platform uses for its native events; a filter that
        // checks it would ignore the event under another name.
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &destroyed,
                                                                &result);
    };
    clock.reset();
    if (animating) {
        // The event arrives in the middle of the animation, in its fifth pause. In the idle rows
        // it comes with nothing running.
        clock.at_pause(5, destroy);
        QTest::mouseClick(screen.ui().automatic_button, Qt::LeftButton);
    } else {
        destroy();
    }
    // Lets whatever the event put in the queue run before the state is read.
    QCoreApplication::processEvents();
    QCOMPARE(shell.ended(), ends);
    QCOMPARE(ended.count(), ends ? 1 : 0);
    if (animating && ends)
        QVERIFY(clock.pauses() <= 6); // the animation stops at its next pause
    QCOMPARE(visible_windows().isEmpty(), ends);
}

// A window stretched far beyond any display stops at the largest client size, so that neither
// its own image nor a screen's canvas layers ask for gigabytes; it is painted at that size.
void TestShell::windows_stop_at_the_largest_client_size_data()
{
    // Movement is 0 for the opening screen. The last column says whether the widget is resized or
    // its native window.
    QTest::addColumn<int>("movement");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<bool>("by_the_window_system");
    QTest::newRow("opening screen, widest a widget gets")
        << 0 << QSize(16777215, 16777215) << false;
    QTest::newRow("translation screen, widest a widget gets")
        << 1 << QSize(16777215, 16777215) << false;
    QTest::newRow("rotation screen, 100000 square") << 2 << QSize(100000, 100000) << false;
    QTest::newRow("reflection screen, tall and thin") << 3 << QSize(300, 30000) << false;
    // The size comes from the window system, past the widget's own bound, as an X server
    // with no window manager gives it.
    QTest::newRow("opening screen, given the largest X size") << 0 << QSize(32767, 32767) << true;
    QTest::newRow("translation screen, given the largest X size")
        << 1 << QSize(32767, 32767) << true;
    QTest::newRow("rotation screen, given a wide size") << 2 << QSize(32767, 500) << true;
    QTest::newRow("reflection screen, given a tall size") << 3 << QSize(500, 32767) << true;
}

void TestShell::windows_stop_at_the_largest_client_size()
{
    QFETCH(int, movement);
    QFETCH(QSize, asked);
    QFETCH(bool, by_the_window_system);
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    Form1& f = shell.form1();
    if (movement > 0) {
        TickBox* boxes[] = {f.ui().translation_box, f.ui().rotation_box, f.ui().reflection_box};
        QTest::mouseClick(boxes[movement - 1], Qt::LeftButton);
        QTest::mouseClick(f.ui().start_button, Qt::LeftButton);
    }
    // value(0) gives null for an empty list, so a screen that failed to open is a failed check and
    // not a crash.
    QWidget* window = visible_windows().value(0);
    QVERIFY(window);
    // QWidget::resize() is held to the widget's own maximum size before anything reaches the
    // window. Resizing the QWindow goes round that limit, so the program has to bring the size
    // back itself.
    if (by_the_window_system)
        window->windowHandle()->resize(asked);
    else
        window->resize(asked);
    QCoreApplication::processEvents();
    // boundedTo() limits width and height separately. A window asked to be 300 by 30000 keeps its
    // 300 and is cut in height alone.
    const QSize held = asked.boundedTo(largest_client_size);
    QCOMPARE(window->size(), held);
    // The cast gives null for the opening screen, which has no canvas to check.
    if (auto* screen = qobject_cast<MovementScreen*>(window)) {
        QCOMPARE(screen->canvas().size(), held);
        // The image is measured in device-independent pixels, so that the comparison also holds on
        // a display with scaling.
        QCOMPARE(screen->canvas().persistent_image().deviceIndependentSize().toSize(), held);
        // The same value as at start-up: a larger window does not change the right edge of the
        // frame.
        QCOMPARE(screen->frame().right, 20.0);
    }
    // repaint() paints before it returns, where update() would only ask for it, so the painting at
    // this size happens within the case.
    window->repaint();
}

// Each window's controls are found by the names the designer gave them, and each name finds
// the control the window itself calls by it, not a neighbour.
void TestShell::controls_answer_to_their_designer_names_data()
{
    // The same name stands for different controls from window to window: Command2 closes the
    // program on the opening screen, starts the manual movement on the translation screen and goes
    // back to the opening on the reflection screen. The expected text tells them apart.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("opening screen, start") << 1 << "Command1" << QStringLiteral("スタート");
    QTest::newRow("opening screen, close") << 1 << "Command2" << QStringLiteral("閉じる");
    QTest::newRow("opening screen, reflection box")
        << 1 << "Check3" << QStringLiteral("　対　称　移　動");
    QTest::newRow("opening screen, instruction")
        << 1 << "Label2" << QStringLiteral("三角形をどのように移動するのか、選んでください。");
    QTest::newRow("translation, manual") << 2 << "Command2" << QStringLiteral("平行移動（手動）");
    QTest::newRow("translation, close all") << 2 << "Command5" << QStringLiteral("すべて閉じる");
    QTest::newRow("translation, title") << 2 << "Label1" << QStringLiteral("三角形の平行移動");
    QTest::newRow("rotation, angle box") << 3 << "Text1" << QStringLiteral("45");
    QTest::newRow("rotation, angle down") << 3 << "Command3" << QStringLiteral("▼");
    QTest::newRow("rotation, trace of OB") << 3 << "Check2" << QStringLiteral("OBの軌跡");
    QTest::newRow("rotation, opening") << 3 << "Command6" << QStringLiteral("オープニングへ");
    QTest::newRow("rotation, angle label") << 3 << "Label3" << QStringLiteral("回転する角度");
    QTest::newRow("reflection, initial screen") << 4 << "Command3" << QStringLiteral("初期画面");
    QTest::newRow("reflection, opening") << 4 << "Command2" << QStringLiteral("オープニングへ");
    QTest::newRow("reflection, close all") << 4 << "Command4" << QStringLiteral("すべて閉じる");
}

void TestShell::controls_answer_to_their_designer_names()
{
    QFETCH(int, window);
    QFETCH(QString, name);
    QFETCH(QString, text);
    test::ScriptedClock clock;
    // The windows are made without a shell and are not shown, which is enough for looking up their
    // children. Declared after the clock, the window is destroyed before it.
    std::unique_ptr<QWidget> shown;
    switch (window) {
    case 1:
        shown = std::make_unique<Form1>();
        break;
    case 2:
        shown = std::make_unique<Form2>(clock);
        break;
    case 3:
        shown = std::make_unique<Form3>(clock);
        break;
    default:
        shown = std::make_unique<Form4>(clock);
        break;
    }
    // Looks for all the children of that name and not just the first, so a name given to two
    // controls fails the count.
    const auto found = shown->findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    // Labels, buttons, boxes and text fields each have a text property, so one line reads them
    // without a cast. A control without one would give an empty string and fail.
    QCOMPARE(found[0]->property("text").toString(), text);
}

// The windows are widgets and need the QApplication this macro makes. The moc output is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
