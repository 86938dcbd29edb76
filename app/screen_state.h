#pragma once

#include <QJsonArray>
#include <QJsonObject>

class QWidget;

namespace zukei {

class Shell;

/// What `window` shows, read-only, for what watches the program from outside (the browser
/// build's page): {"form": "Form2", "title": its caption, "controls": {designer name: {"kind":
/// "label" | "button" | "checkbox" | "edit" | "list", "text", "shown", "enabled"[, "checked"]}}},
/// and of a movement screen also "mode" (the scene's, "Editing" …), "animating" and "dragging".
/// Controls without a designer name are left out.
QJsonObject screen_state(const QWidget& window);

/// `screen_state` of the window the shell shows, or {"form": null} while none is shown.
QJsonObject shown_screen_state(const Shell& shell);

/// The frame costs (`FrameCosts::to_json`) of every window the shell has made, each named
/// by its form, oldest first within each window.
QJsonArray frame_costs(const Shell& shell);

} // namespace zukei
