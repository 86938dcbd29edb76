/*
 * Turns the state of live widgets into JSON, only reading them. screen_state walks a window's
 * descendants, has control_state describe each named one, and adds the form's name, the title and,
 * for a movement screen, what it is doing. shown_screen_state and frame_costs take their windows
 * from a Shell and name them by the same form_name, so their results can be matched.
 */
#include "app/screen_state.h"

#include "app/shell.h"
#include "screen/movement_screen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace zukei {

namespace {

QString form_name(const QWidget& window)
{
    const QString name = QLatin1String(window.metaObject()->className());
    // Drops the namespace: "zukei::Form2" gives "Form2". Without a colon lastIndexOf gives -1, so
    // mid(0) keeps the whole name.
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

/// The control's entry, or an empty object for a widget that is no control.
QJsonObject control_state(const QWidget& window, const QWidget& widget)
{
    QJsonObject state;
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        state[QStringLiteral("kind")] = QStringLiteral("label");
        state[QStringLiteral("text")] = label->text();
    } else if (const auto* box = qobject_cast<const QCheckBox*>(&widget)) {
        state[QStringLiteral("kind")] = QStringLiteral("checkbox");
        state[QStringLiteral("text")] = box->text();
        state[QStringLiteral("checked")] = box->isChecked();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        // A check box is a QAbstractButton too, so its test has to come before this one.
        state[QStringLiteral("kind")] = QStringLiteral("button");
        state[QStringLiteral("text")] = button->text();
        if (button->isCheckable())
            state[QStringLiteral("checked")] = button->isChecked();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        state[QStringLiteral("kind")] = QStringLiteral("edit");
        state[QStringLiteral("text")] = edit->text();
    } else if (const auto* list = qobject_cast<const QComboBox*>(&widget)) {
        state[QStringLiteral("kind")] = QStringLiteral("list");
        state[QStringLiteral("text")] = list->currentText();
    } else {
        // Leaves before "shown" and "enabled" are set: either would make the object non-empty, and
        // screen_state would list the widget.
        return state;
    }
    // Shown where the window would show it, whether or not the window itself is shown.
    state[QStringLiteral("shown")] = widget.isVisibleTo(&window);
    // Unlike "shown", this depends on the window too: disabling a parent disables its children.
    state[QStringLiteral("enabled")] = widget.isEnabled();
    return state;
}

} // namespace

QJsonObject screen_state(const QWidget& window)
{
    QJsonObject controls;
    for (const QWidget* widget : window.findChildren<const QWidget*>()) {
        // findChildren also descends into dialogs and menus parented to this window; their widgets
        // have another window() and are left out.
        if (widget->objectName().isEmpty() || widget->window() != &window)
            continue;
        QJsonObject state = control_state(window, *widget);
        if (!state.isEmpty())
            controls[widget->objectName()] = state;
    }
    QJsonObject out{{QStringLiteral("form"), form_name(window)},
                    {QStringLiteral("title"), window.windowTitle()},
                    {QStringLiteral("controls"), controls}};
    if (const auto* screen = qobject_cast<const MovementScreen*>(&window)) {
        out[QStringLiteral("mode")] = screen->mode_name();
        out[QStringLiteral("animating")] = screen->animating();
        out[QStringLiteral("dragging")] = screen->drag_state() == DragState::Dragging;
    }
    return out;
}

QJsonObject shown_screen_state(const Shell& shell)
{
    if (const ViewedWindow* window = shell.shown_window())
        return screen_state(*window);
    return {{QStringLiteral("form"), QJsonValue::Null}};
}

QJsonArray frame_costs(const Shell& shell)
{
    QJsonArray all;
    for (const ViewedWindow* window : shell.windows()) {
        // Appended one by one to keep the result flat: windows with three and two costs give five
        // entries, not two arrays.
        for (const QJsonValue& cost : window->frame_costs().to_json(form_name(*window)))
            all.append(cost);
    }
    return all;
}

} // namespace zukei
