#pragma once

#include "app/language.h"
#include "screen/animator.h"
#include "app/shell.h"
#include "window/view_choices.h"

#include <QSettings>
#include <optional>

class QApplication;

namespace zukei {

/// The program once its application object is made: its name for the desktop's settings, its
/// icon, the language it speaks (`language` is --lang's, if given), the viewer's choices and
/// the shell, whose end ends the application's event loop. The program and its start-up
/// benchmark both run this.
class Program {
public:
    Program(QApplication& app, std::optional<Language> language);

    /// Shows the opening screen; the application's event loop runs the rest.
    void start();

private:
    /// What comes before the members below: the names the settings are kept under, the
    /// language and the application-wide settings.
    struct Prepared {
        Prepared(QApplication& app, std::optional<Language> language);
    };

    Prepared prepared_;
    TimerClock clock_;
    QSettings settings_;
    SharedViewChoices choices_;
    Shell shell_;
};

} // namespace zukei
