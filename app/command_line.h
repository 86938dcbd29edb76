#pragma once

#include "app/language.h"

#include <QString>
#include <optional>
#include <utility>

namespace zukei {

/// What the program's command line asks for. Read before the application object exists, so
/// that --help and --version answer on a machine without any display.
struct CommandLine {
    enum class Action {
        Run,    ///< open the windows
        Print,  ///< print `text` on standard output and end with status 0 (--help, --version)
        Refuse, ///< print `text` on standard error and end with status 2
    };
    CommandLine() = default;
    CommandLine(Action action, QString text, std::optional<Language> language = std::nullopt)
        : action(action), text(std::move(text)), language(language)
    {
    }

    Action action = Action::Run;
    QString text;
    /// The language asked for with --lang, for this run only.
    std::optional<Language> language;
    /// The figure file to open, when one is named.
    QString figure_file;
    /// Qt's -platform and -display, when given.
    QString platform;
    QString display;
};

/// Reads the arguments after the program's name. The program's own options are -h/--help,
/// -v/--version and --lang ja|en, and one argument may name a figure file to open. The help and the
/// refusals speak --lang's language, or else the desktop's; they read no settings, so the language
/// chosen in the menu does not count here. Qt's own
/// (-platform, -style, -display, ...) are left for the application object. Any other option,
/// and a second argument that is not an option, is refused.
CommandLine read_command_line(int argc, const char* const* argv);

/// Whether the windows of a run have nowhere to open: no X display (DISPLAY, -display) and no
/// Wayland display (WAYLAND_DISPLAY), and no platform asked for (-platform, else
/// QT_QPA_PLATFORM) that needs neither, such as offscreen. Qt would print its plugin message
/// and abort. Never on Windows, in the browser or on macOS, which need no such display.
bool no_display(const CommandLine& command);

/// The one line that says so, in the language the program would speak (--lang, the choice
/// kept in the settings, the desktop's languages).
QString no_display_text(const CommandLine& command);

} // namespace zukei
