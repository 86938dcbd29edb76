#pragma once

#include "app/language.h"
#include "screen/animator.h"
#include "app/shell.h"
#ifdef Q_OS_WASM
#include "app/page_hooks.h"
#endif
#include "window/view_choices.h"

#include <QSettings>
#include <memory>
#include <optional>

class QApplication;

namespace zukei {

/// Before the application object is made: where the desktop session has no D-Bus session
/// bus (DBUS_SESSION_BUS_ADDRESS unset, no bus in XDG_RUNTIME_DIR), D-Bus would start one
/// for Qt's accessibility bridge (dbus-launch and a dbus-daemon, which outlive the program,
/// and ~/.dbus): the address "disabled:" tells it not to. No screen reader listens on a bus
/// started that way.
void keep_from_launching_a_session_bus();

/// The program once its application object is made: its names, the settings file, its
/// icon, the language it speaks (`language` is --lang's, if given), the viewer's choices and
/// the shell, whose end ends the application's event loop. The program and its start-up
/// benchmark both run this.
class Program {
public:
    Program(QApplication& app, std::optional<Language> language);

    /// Shows the opening screen, and the figure file `figure_file` when one is named; the
    /// application's event loop runs the rest.
    void start(const QString& figure_file = QString());

private:
    /// What comes before the members below: the program's names, the viewer's settings (null
    /// where there are none to read or write), the language and the application-wide settings.
    struct Prepared {
        Prepared(QApplication& app, std::optional<Language> language);

        std::unique_ptr<QSettings> settings;
    };

    Prepared prepared_;
    TimerClock clock_;
    SharedViewChoices choices_;
    Shell shell_;
#ifdef Q_OS_WASM
    PageHooks page_hooks_{shell_};
#endif
};

} // namespace zukei
