/*
 * Turns the raw arguments into a CommandLine value and tells whether a run would have a display to
 * open on, all before a Qt application object exists. The reader first settles a language for its
 * answers, then refuses bad input, then answers help or version, and otherwise returns a run.
 * no_display() tests that run, and no_display_text() words the message when the test says yes.
 * With no application to install a translator on, the texts are looked up in a translator of their
 * own.
 */
#include "app/command_line.h"

#include "app/settings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace zukei {

namespace {

/// Qt's own options that take a value; QGuiApplication and QApplication read them from the
/// same command line.
const char* const qt_options_with_value[] = {"platform",        "platformpluginpath",
                                             "platformtheme",   "plugin",
                                             "qwindowgeometry", "geometry",
                                             "qwindowicon",     "icon",
                                             "qwindowtitle",    "title",
                                             "qwindowscreen",   "style",
                                             "stylesheet",      "session",
                                             "display",         "name",
                                             "dialogs",         "fontengine",
                                             "qmljsdebugger",   "visual",
                                             "ncols",           "cmap"};
/// Qt's own options that stand alone.
const char* const qt_flags[] = {"reverse", "widgetcount", "nograb",
                                "dograb",  "sync",        "testability"};

/// The program's texts in one language, before there is an application object to install a
/// translator on.
class Texts {
public:
    explicit Texts(Language language)
    {
        // Without it the texts stay as written.
        if (language == Language::English &&
            !translator_.load(QStringLiteral(":/i18n/zukei_en.qm")))
            return;
    }
    // translate() gives an empty string for a text it has no entry for, or when nothing was
    // loaded; the source is then used, read as UTF-8. The context must match the QT_TRANSLATE_NOOP
    // marks, or no entry is found.
    QString operator()(const char* source) const
    {
        const QString text = translator_.translate("zukei::CommandLine", source);
        return text.isEmpty() ? QString::fromUtf8(source) : text;
    }

private:
    QTranslator translator_;
};

QString usage(const Texts& text)
{
    // The whole joined literal is the lookup key: after any change here the translation needs its
    // entry renewed, or the English help falls back to this Japanese.
    return text(QT_TRANSLATE_NOOP(
        "zukei::CommandLine",
        "使い方: zukei [オプション] [図形ファイル.zukei]\n"
        "図形の移動 (zukei): 中学1年の数学の教材です。三角形の平行移動・回転移動・\n"
        "対称移動を、アニメーションと手の操作で確かめます。\n"
        "\n"
        "オプション:\n"
        "  -h, --help     この説明を表示して終わります。\n"
        "  -v, --version  バージョンを表示して終わります。\n"
        "  --lang ja|en   この回だけ、日本語 (ja) か英語 (en) で表示します。\n"
        "\n"
        "図形ファイル (.zukei) を指定すると、その図形の画面を、図形を置いた\n"
        "はじめの状態で開きます。\n"
        "\n"
        "-platform や -style など、Qt のオプションも使えます。\n"
        "\n"
        "--lang がなければ、メニューの「言語 / Language」で選んだ言語、それも\n"
        "なければデスクトップの言語で表示します（英語が先なら英語、それ以外は日本語）。\n"
        "保存するのは、方眼・拡大・全画面表示・言語などの選択と、最後に図を保存した\n"
        "フォルダーだけです（~/.config/zukei/zukei.conf。全員の既定値は\n"
        "/etc/xdg/zukei/zukei.conf）。\n"
        "図と図形ファイルは、コピー・保存・印刷をしたときだけ書き出します。\n"
        "ネットワークは使いません。\n"
        "キーの一覧は、F1 の「操作のしかた」と man zukei にあります。\n"));
}

QString refusal(const Texts& text, const QString& what)
{
    return text(QT_TRANSLATE_NOOP("zukei::CommandLine",
                                  "zukei: %1\nTry 'zukei --help' for the options.\n"))
        .arg(what);
}

} // namespace

CommandLine read_command_line(int argc, const char* const* argv)
{
    // The parser skips the first entry as the program's name, so a fixed word stands there; with
    // argc 0 or 1 nothing follows it.
    QStringList arguments{QStringLiteral("zukei")};
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Qt's options are single words after one dash: -platform, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    // The value name is what makes the option take a value. Without it the en in '--lang en' would
    // count as the figure file.
    const QCommandLineOption lang(QStringLiteral("lang"), QString(), QStringLiteral("language"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(lang);
    // Qt's options are declared so that they do not count as unknown, and these with a value name
    // so that 'offscreen' in '-platform offscreen' is not taken for a figure file.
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

    // parse() only reports, where process() would print and end the program itself. Options
    // recognised before or after a bad one stay readable, so a refusal can still follow --lang.
    const bool parsed = parser.parse(arguments);
    // Empty both without --lang and with a word other than ja or en; isSet() tells the two apart
    // further down.
    const std::optional<Language> asked =
        parser.isSet(lang) ? language_named(parser.value(lang)) : std::nullopt;
    // Never the choice kept in the settings: --help and --version open no file, so that
    // nothing there can hold them up.
    const Texts text(
        choose_language(asked, std::nullopt, QLocale::system().uiLanguages()).language);
    if (!parsed) {
        // The parser names an unknown option without its dashes; the pupil's teacher typed
        // them.
        const QString unknown = parser.unknownOptionNames().value(0);
        for (const QString& argument : arguments) {
            // '--colour=red' loses its dashes and the part from the equals sign, which leaves
            // 'colour' to compare with the parser's name; the message quotes the argument whole.
            const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1)
                                     .section(QLatin1Char('='), 0, 0);
            if (!unknown.isEmpty() && argument.startsWith(QLatin1Char('-')) && name == unknown)
                return {CommandLine::Action::Refuse,
                        refusal(text,
                                text(QT_TRANSLATE_NOOP("zukei::CommandLine", "unknown option '%1'"))
                                    .arg(argument))};
        }
        return {CommandLine::Action::Refuse, refusal(text, parser.errorText())};
    }
    // The refusals come before help and version, so '--help a b' is refused and names b. Further
    // down, help wins over version when both are given.
    if (parser.positionalArguments().size() > 1) {
        return {CommandLine::Action::Refuse,
                refusal(text, text(QT_TRANSLATE_NOOP("zukei::CommandLine",
                                                     "unexpected argument '%1'; the program "
                                                     "opens one figure file"))
                                  .arg(parser.positionalArguments().at(1)))};
    }
    if (parser.isSet(lang) && !asked) {
        return {CommandLine::Action::Refuse,
                refusal(text, text(QT_TRANSLATE_NOOP("zukei::CommandLine",
                                                     "unknown language '%1'; the program "
                                                     "speaks ja (Japanese) and en (English)"))
                                  .arg(parser.value(lang)))};
    }
    if (parser.isSet(help))
        return {CommandLine::Action::Print, usage(text)};
    if (parser.isSet(version))
        return {CommandLine::Action::Print,
                QStringLiteral("zukei %1\n").arg(QStringLiteral(ZUKEI_VERSION))};
    CommandLine run(CommandLine::Action::Run, QString(), asked);
    // no_display() needs these two; QApplication reads argv for itself. value() is empty for an
    // option not given, but the name must be one declared above.
    run.platform = parser.value(QStringLiteral("platform"));
    run.display = parser.value(QStringLiteral("display"));
    run.figure_file = parser.positionalArguments().value(0);
    return run;
}

bool no_display(const CommandLine& command)
{
#if defined(Q_OS_WIN) || defined(Q_OS_WASM) || defined(Q_OS_DARWIN)
    // Windows, the browser and macOS open their windows without an X or Wayland display.
    Q_UNUSED(command);
    return false;
#else
    // -platform wins over the environment variable. With both empty the loop has no entries and
    // the display tests alone decide.
    const QString platform =
        command.platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : command.platform;
    // A list ("wayland;xcb") is tried in order; each entry may carry options ("xcb:...").
    for (const QString& entry : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        // One entry that needs no display is enough for false: 'xcb;offscreen' passes over xcb and
        // returns at offscreen. The prefix also covers names such as wayland-egl.
        if (name != QLatin1String("xcb") && !name.startsWith(QLatin1String("wayland")))
            return false;
    }
    return command.display.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

QString no_display_text(const CommandLine& command)
{
    // The saved choice counts here, unlike in read_command_line(). The settings may be null, and
    // then --lang or the desktop decides.
    const std::unique_ptr<QSettings> settings = new_settings();
    const Texts text(choose_language(command.language,
                                     settings ? saved_language(*settings) : std::nullopt,
                                     QLocale::system().uiLanguages())
                         .language);
    return text(QT_TRANSLATE_NOOP("zukei::CommandLine",
                                  "zukei: ウィンドウを開くディスプレイがありません（DISPLAY も "
                                  "WAYLAND_DISPLAY も設定されていません）。デスクトップの"
                                  "セッションから起動してください。\n"));
}

} // namespace zukei
