#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace zukei {

namespace {

/// Qt's own options that take a value; QGuiApplication and QApplication read them from the
/// same command line.
const char* const qt_options_with_value[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "geometry", "qwindowicon", "icon", "qwindowtitle", "title", "qwindowscreen",
    "style", "stylesheet", "session", "display", "name", "dialogs", "fontengine",
    "qmljsdebugger", "visual", "ncols", "cmap"};
/// Qt's own options that stand alone.
const char* const qt_flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync",
                                "testability"};

QString usage()
{
    return QStringLiteral(
               "Usage: zukei [options]\n"
               "%1\n"
               "\n"
               "Options:\n"
               "  -h, --help     Show this help and exit.\n"
               "  -v, --version  Show the version and exit.\n"
               "\n"
               "Qt's own options, such as -platform and -style, are also accepted.\n")
        .arg(QStringLiteral(ZUKEI_DESCRIPTION));
}

QString refusal(const QString& what)
{
    return QStringLiteral("zukei: %1\nTry 'zukei --help' for the options.\n").arg(what);
}

} // namespace

CommandLine read_command_line(int argc, const char* const* argv)
{
    QStringList arguments{QStringLiteral("zukei")};
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Qt's options are single words after one dash: -platform, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : qt_options_with_value) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : qt_flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments)) {
        // The parser names an unknown option without its dashes; the pupil's teacher typed
        // them.
        const QString unknown = parser.unknownOptionNames().value(0);
        for (const QString& argument : arguments) {
            const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1)
                                     .section(QLatin1Char('='), 0, 0);
            if (!unknown.isEmpty() && argument.startsWith(QLatin1Char('-')) && name == unknown)
                return {CommandLine::Action::Refuse,
                        refusal(QStringLiteral("unknown option '%1'").arg(argument))};
        }
        return {CommandLine::Action::Refuse, refusal(parser.errorText())};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return {CommandLine::Action::Refuse,
                refusal(QStringLiteral("unexpected argument '%1'; the program opens no file")
                            .arg(parser.positionalArguments().constFirst()))};
    }
    if (parser.isSet(help))
        return {CommandLine::Action::Print, usage()};
    if (parser.isSet(version))
        return {CommandLine::Action::Print,
                QStringLiteral("zukei %1\n").arg(QStringLiteral(ZUKEI_VERSION))};
    return {};
}

} // namespace zukei
