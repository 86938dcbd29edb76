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
};

/// Reads the arguments after the program's name. The program's own options are -h/--help,
/// -v/--version and --lang ja|en; the help speaks the language the program would. Qt's own
/// (-platform, -style, -display, ...) are left for the application object. Any other option, and
/// any argument that is not an option, is refused.
CommandLine read_command_line(int argc, const char* const* argv);

} // namespace zukei
