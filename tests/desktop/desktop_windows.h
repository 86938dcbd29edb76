/*
 * Builds any one of the four program windows for a test and gives the test its controls by name. A
 * control table lists name, opening text and kind for each window; OpenWindow fills a
 * name-to-widget map under the same names, so a test can walk the table and look up the live
 * widget beside each entry. The constructor creates the form, shows it, runs a movement screen's
 * activation step and waits until it is active, which the keyboard helpers rely on because they
 * send keys to the focused widget. The movement screens share one scripted clock, held by
 * OpenWindow, through which a test can act in the middle of an animation.
 */
#pragma once

// What the desktop tests share: each of the four windows built, shown and activated as the
// program does it, and its controls in the order of the window's control table with the
// texts the pupil reads once the window is open.

#include "window/controls.h"
#include "app/form1.h"
#include "translation/form2.h"
#include "rotation/form3.h"
#include "reflection/form4.h"
#include "tests/support/scripted_clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace zukei::test {

enum class Window { Opening, Translation, Rotation, Reflection };
enum class Kind { Label, CheckBox, Button, AngleBox };

// One expected row of a window's table. It holds plain data and no widget, so the _data functions
// can make test rows from it without opening a window.
struct Control {
    QString name; ///< the control's name in its window, e.g. "Command1"
    QString text; ///< what it shows when the window opens
    Kind kind;

    // Buttons, check boxes and the angle box take the keyboard focus; labels are the one kind that
    // does not.
    bool takes_focus() const { return kind != Kind::Label; }
};

/// The controls of `window` in the order of its table.
inline QList<Control> control_table(Window window)
{
    switch (window) {
    case Window::Opening:
        return {
            {"Label1", QStringLiteral("1年生数学　図形の移動"), Kind::Label},
            {"Label2", QStringLiteral("三角形をどのように移動するのか、選んでください。"),
             Kind::Label},
            {"Check1", QStringLiteral("　平　行　移　動"), Kind::CheckBox},
            {"Check2", QStringLiteral("　回　転　移　動"), Kind::CheckBox},
            {"Check3", QStringLiteral("　対　称　移　動"), Kind::CheckBox},
            {"Command1", QStringLiteral("スタート"), Kind::Button},
            {"Command2", QStringLiteral("閉じる"), Kind::Button},
        };
    case Window::Translation:
        return {
            {"Label1", QStringLiteral("三角形の平行移動"), Kind::Label},
            {"Label2", QStringLiteral("△ABCの形を変えたり,矢印PQの向きを変えてみよう。"),
             Kind::Label},
            {"Command1", QStringLiteral("平行移動(自動)"), Kind::Button},
            {"Command2", QStringLiteral("平行移動（手動）"), Kind::Button},
            {"Command3", QStringLiteral("初期画面"), Kind::Button},
            {"Command4", QStringLiteral("オープニングへ"), Kind::Button},
            {"Command5", QStringLiteral("すべて閉じる"), Kind::Button},
        };
    // The rows stand in table order, which is not the order of the numbers: Command2 and Command3,
    // the arrows, come before Command1. Sorting them by name would change what focus_chain
    // returns.
    case Window::Rotation:
        return {
            {"Label1", QStringLiteral("三角形の回転移動"), Kind::Label},
            {"Label2", QStringLiteral("△ABCの形や点Oの位置を変えてみよう。"), Kind::Label},
            {"Label3", QStringLiteral("回転する角度"), Kind::Label},
            {"Text1", QStringLiteral("45"), Kind::AngleBox},
            {"Command2", QStringLiteral("▲"), Kind::Button},
            {"Command3", QStringLiteral("▼"), Kind::Button},
            {"Command1", QStringLiteral("回転移動（自動）"), Kind::Button},
            {"Command4", QStringLiteral("回転移動（手動）"), Kind::Button},
            {"Check1", QStringLiteral("OAの軌跡"), Kind::CheckBox},
            {"Check2", QStringLiteral("OBの軌跡"), Kind::CheckBox},
            {"Check3", QStringLiteral("OCの軌跡"), Kind::CheckBox},
            {"Label4",
             QStringLiteral(
                 "←塗りつぶしのon/off機能です。チェックを変えると次の操作から反映されます。"),
             Kind::Label},
            {"Command5", QStringLiteral("初期画面"), Kind::Button},
            {"Command6", QStringLiteral("オープニングへ"), Kind::Button},
            {"Command7", QStringLiteral("すべて閉じる"), Kind::Button},
        };
    case Window::Reflection:
        return {
            {"Label1", QStringLiteral("三角形の対称移動"), Kind::Label},
            {"Label2", QStringLiteral("△ABCの形や軸の向きを変えてみましょう。"), Kind::Label},
            {"Command1", QStringLiteral("対称移動（自動）"), Kind::Button},
            {"Command3", QStringLiteral("初期画面"), Kind::Button},
            {"Command2", QStringLiteral("オープニングへ"), Kind::Button},
            {"Command4", QStringLiteral("すべて閉じる"), Kind::Button},
        };
    }
    // Reached for a value outside the enumeration, since each enumerator returns above.
    return {};
}

// Filters the table down to the controls that take focus and keeps its order. For the translation
// screen the two labels drop out and Command1 to Command5 remain.
inline QList<Control> focus_chain(Window window)
{
    QList<Control> chain;
    for (const Control& c : control_table(window)) {
        if (c.takes_focus())
            chain << c;
    }
    return chain;
}

// Plain ASCII names, used for test rows and failure messages.
inline const char* window_name(Window window)
{
    switch (window) {
    case Window::Opening:
        return "opening screen";
    case Window::Translation:
        return "translation screen";
    case Window::Rotation:
        return "rotation screen";
    case Window::Reflection:
        return "reflection screen";
    }
    return "";
}

// The list is built on the first call and lives until the program ends, so the returned reference
// may be kept and iterated freely.
inline const QList<Window>& all_windows()
{
    static const QList<Window> windows{Window::Opening, Window::Translation, Window::Rotation,
                                       Window::Reflection};
    return windows;
}

/// One of the four windows on its own, shown and active as when the pupil opens it: a
/// movement screen has run its activation step. Animations run on a clock that does not wait.
class OpenWindow {
public:
    // Creates the one form asked for, registers its controls under the names of control_table,
    // then shows and activates it. A name added to the table has to be added here too, or
    // control() answers null for it.
    explicit OpenWindow(Window window) : window_(window)
    {
        switch (window) {
        // The opening screen is no MovementScreen, so this case sets top_ itself and leaves
        // screen_ null; the three other cases set screen_ and get top_ from it below.
        case Window::Opening: {
            opening = std::make_unique<Form1>();
            Form1& f = *opening;
            add("Label1", f.ui().title);
            add("Label2", f.ui().prompt);
            add("Check1", f.ui().translation_box);
            add("Check2", f.ui().rotation_box);
            add("Check3", f.ui().reflection_box);
            add("Command1", f.ui().start_button);
            add("Command2", f.ui().close_button);
            top_ = opening.get();
            break;
        }
        case Window::Translation: {
            translation = std::make_unique<Form2>(clock);
            Form2& f = *translation;
            add("Label1", f.ui().title);
            add("Label2", f.ui().hint);
            add("Command1", f.ui().automatic_button);
            add("Command2", f.ui().manual_button);
            add("Command3", f.ui().initial_screen_button);
            add("Command4", f.ui().opening_button);
            add("Command5", f.ui().close_all_button);
            screen_ = translation.get();
            break;
        }
        case Window::Rotation: {
            rotation = std::make_unique<Form3>(clock);
            Form3& f = *rotation;
            add("Label1", f.ui().title);
            add("Label2", f.ui().hint);
            add("Label3", f.ui().angle_label);
            add("Text1", f.ui().angle_box);
            add("Command2", f.ui().up_button);
            add("Command3", f.ui().down_button);
            add("Command1", f.ui().automatic_button);
            add("Command4", f.ui().manual_button);
            add("Check1", f.ui().trace_a_box);
            add("Check2", f.ui().trace_b_box);
            add("Check3", f.ui().trace_c_box);
            add("Label4", f.ui().trace_note);
            add("Command5", f.ui().initial_screen_button);
            add("Command6", f.ui().opening_button);
            add("Command7", f.ui().close_all_button);
            screen_ = rotation.get();
            break;
        }
        case Window::Reflection: {
            reflection = std::make_unique<Form4>(clock);
            Form4& f = *reflection;
            add("Label1", f.ui().title);
            add("Label2", f.ui().hint);
            add("Command1", f.ui().automatic_button);
            add("Command3", f.ui().initial_screen_button);
            add("Command2", f.ui().opening_button);
            add("Command4", f.ui().close_all_button);
            screen_ = reflection.get();
            break;
        }
        }
        if (screen_)
            top_ = screen_;
        top_->show();
        // The activation step is called directly and after show(), so it has run by the time the
        // constructor returns.
        if (screen_)
            screen_->activation_step();
        top_->activateWindow();
        // Key events and focus need an active window. A failed QVERIFY leaves the constructor but
        // not the calling test: the test is marked as failed and still goes on with the object.
        QVERIFY(QTest::qWaitForWindowActive(top_));
    }

    Window window() const { return window_; }
    QWidget& widget() { return *top_; }
    /// The movement screen; null for the opening screen.
    MovementScreen* screen() { return screen_; }
    // Gives null for a name that was not registered, because QMap::value returns a default
    // pointer.
    QWidget* control(const QString& name) const { return controls_.value(name); }

    // Declared before the forms and so destroyed after them: three of the forms are constructed
    // with a reference to this clock. Moving it below them would let it go first.
    ScriptedClock clock;
    // Exactly one of these four pointers is set, the one for window(). Tests also use them as a
    // switch, as in "if (open.translation)".
    std::unique_ptr<Form1> opening;
    std::unique_ptr<Form2> translation;
    std::unique_ptr<Form3> rotation;
    std::unique_ptr<Form4> reflection;

private:
    void add(const QString& name, QWidget* widget) { controls_.insert(name, widget); }

    Window window_;
    QWidget* top_ = nullptr;
    MovementScreen* screen_ = nullptr;
    // The widgets belong to the form, not to the map, so the pointers are good for as long as the
    // form lives.
    QMap<QString, QWidget*> controls_;
};

/// What a control shows: a button's or a box's text, a label's, the angle box's.
inline QString shown_text(const QWidget* widget)
{
    // QAbstractButton is the common base of push buttons and check boxes, so one cast serves both
    // kinds.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    // Any other kind of widget gives an empty string, and so does a null pointer, since
    // qobject_cast passes null through.
    return {};
}

/// A key as the window system delivers it: to the widget with the keyboard focus.
inline void press_key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Asking the application for the focus, instead of naming a widget, makes the test depend on
    // where the focus really is. If there is none, the check fails the test and returns from this
    // helper without sending the key.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the keyboard focus");
    QTest::keyClick(focus, key, modifiers);
}

inline void type_text(const QString& text)
{
    // Each character goes as its own key click to the widget that had the focus at the start, even
    // if the focus moves during the typing.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the keyboard focus");
    QTest::keyClicks(focus, text);
}

} // namespace zukei::test

// Lets Window values travel through QTest's data columns and QFETCH. The macro has to stand
// outside the namespaces and name the type in full.
Q_DECLARE_METATYPE(zukei::test::Window)
