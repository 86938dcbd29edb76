// What the program says about itself, against what it does: its English name, the same in the
// desktop's and the package's texts as in its own English texts; every key its windows take and
// every option its command line has, in the manual page and in the help (F1) in Japanese and in
// English, the example of defaults for every account that the manual page and the README give,
// and the help's key table as a reader sees it. The keys and options are the running
// program's own: each window is built as the program builds it and asked for its shortcuts,
// and the command line for its --help.

#include "app/command_line.h"
#include "app/form1.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/shell.h"
#include "reflection/form4.h"
#include "rotation/form3.h"
#include "translation/form2.h"
#include "window/controls.h"
#include "window/help.h"
#include "window/view_choices.h"
#include "tests/support/scripted_clock.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFontMetricsF>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QTextTable>
#include <QTranslator>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace zukei;

Q_DECLARE_METATYPE(zukei::Language)
Q_DECLARE_METATYPE(zukei::HelpPlatform)

namespace {

/// The program's English texts while it lives, where `language` is English.
class Speaking {
public:
    explicit Speaking(Language language)
    {
        if (language == Language::English) {
            translator_ = std::make_unique<QTranslator>();
            QVERIFY(translator_->load(QStringLiteral(":/i18n/zukei_en.qm")));
            QCoreApplication::installTranslator(translator_.get());
        }
    }
    ~Speaking()
    {
        if (translator_)
            QCoreApplication::removeTranslator(translator_.get());
    }

private:
    std::unique_ptr<QTranslator> translator_;
};

/// A key the program takes, and what it does there (for the test's row names).
struct ProgramKey {
    QKeyCombination key;
    QString what;
};

/// Every shortcut the window `window` has: its actions' and QShortcuts', in its menu or not.
QList<ProgramKey> window_keys(QWidget& window)
{
    QList<ProgramKey> keys;
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (action->associatedObjects().isEmpty())
            continue;
        const QString what = action->text().isEmpty() ? QStringLiteral("on ") + window.windowTitle()
                                                      : action->text().remove(u'&');
        for (const QKeySequence& sequence : action->shortcuts()) {
            for (int i = 0; i < sequence.count(); ++i)
                keys << ProgramKey{sequence[i], what};
        }
    }
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        for (const QKeySequence& sequence : shortcut->keys()) {
            for (int i = 0; i < sequence.count(); ++i)
                keys << ProgramKey{sequence[i], QStringLiteral("on ") + window.windowTitle()};
        }
    }
    return keys;
}

/// Every key the program takes, each once: those of its four windows as the program makes
/// them, and the keys of Qt's own controls that the windows are laid out for (the focus order,
/// the buttons and boxes, the menu key).
struct ProgramKeys {
    QList<ProgramKey> keys;
    /// Whether each of the four windows opened to be asked.
    bool every_window_opened = true;
};

const ProgramKeys& program_keys()
{
    static const ProgramKeys keys = [] {
        ProgramKeys program;
        QList<ProgramKey>& found = program.keys;
        found = {{Qt::Key_Tab, QStringLiteral("focus")},
                 {Qt::SHIFT | Qt::Key_Tab, QStringLiteral("focus")},
                 {Qt::Key_Space, QStringLiteral("buttons and boxes")},
                 {Qt::Key_Enter, QStringLiteral("buttons")},
                 {Qt::Key_Return, QStringLiteral("buttons")},
                 {Qt::Key_Menu, QStringLiteral("menu")}};
        const auto add = [&found](QWidget& window) {
            for (const ProgramKey& key : window_keys(window)) {
                const bool known = std::ranges::any_of(
                    found, [&key](const ProgramKey& k) { return k.key == key.key; });
                if (!known)
                    found << key;
            }
        };
        // The opening screen and the translation screen as the program starts; the rotation
        // and reflection screens as the pupil opens them.
        for (const auto movement : {0, 1, 2}) {
            test::ScriptedClock clock;
            Shell shell(clock);
            shell.start();
            Form1& opening = shell.form1();
            if (movement == 0) {
                add(opening);
                add(shell.form2());
                continue;
            }
            TickBox* box = movement == 1 ? opening.ui().rotation_box : opening.ui().reflection_box;
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::mouseClick(opening.ui().start_button, Qt::LeftButton);
            QWidget* screen = movement == 1 ? static_cast<QWidget*>(shell.form3())
                                            : static_cast<QWidget*>(shell.form4());
            if (screen)
                add(*screen);
            else
                program.every_window_opened = false;
        }
        return program;
    }();
    return keys;
}

/// The words a text uses for `key`: "Ctrl+plus", "Page Down", in Japanese "Ctrl+プラス", "→".
QString key_words(QKeyCombination key, Language language)
{
    const bool japanese = language == Language::Japanese;
    QString words;
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        words += QStringLiteral("Ctrl+");
    if (modifiers & Qt::AltModifier)
        words += QStringLiteral("Alt+");
    if (modifiers & Qt::MetaModifier)
        words += QStringLiteral("Meta+");
    if (modifiers & Qt::ShiftModifier)
        words += QStringLiteral("Shift+");
    switch (key.key()) {
    case Qt::Key_Plus:
        return words + (japanese ? QStringLiteral("プラス") : QStringLiteral("plus"));
    case Qt::Key_Minus:
        return words + (japanese ? QStringLiteral("マイナス") : QStringLiteral("minus"));
    case Qt::Key_Right:
        return words + (japanese ? QStringLiteral("→") : QStringLiteral("Right"));
    case Qt::Key_PageDown:
        return words + QStringLiteral("Page Down");
    case Qt::Key_PageUp:
        return words + QStringLiteral("Page Up");
    case Qt::Key_Menu:
        return words + (japanese ? QStringLiteral("メニューキー") : QStringLiteral("Menu key"));
    default:
        return words + QKeySequence(key.key()).toString(QKeySequence::PortableText);
    }
}

/// Whether `text` names `words` as a whole: "Tab" is not found in "Shift+Tab", nor "F1" in
/// "F10".
bool names(const QString& text, const QString& words)
{
    const QRegularExpression whole(QStringLiteral("(?<![\\w+-])") +
                                   QRegularExpression::escape(words) +
                                   QStringLiteral("(?![\\w+-])"));
    return text.contains(whole);
}

/// The manual page as man shows it, and the text of its section `name` with its lines joined.
QString manual_page_section(const QString& name)
{
    static const QString page = [] {
        if (QStringLiteral(ZUKEI_MAN).isEmpty() ||
            QStringLiteral(ZUKEI_MAN).endsWith(QLatin1String("-NOTFOUND"))) {
            qWarning("man not found (Debian package man-db)");
            return QString();
        }
        QProcess man;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // Wide enough that no line is broken: "Page Down" stays on one line.
        environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("1000"));
        environment.remove(QStringLiteral("MAN_KEEP_FORMATTING"));
        man.setProcessEnvironment(environment);
        man.start(QStringLiteral(ZUKEI_MAN),
                  {QStringLiteral("-l"), QStringLiteral(ZUKEI_MANUAL_PAGE)});
        if (!man.waitForFinished(120000) || man.exitCode() != 0) {
            qWarning("man -l %s: %s", ZUKEI_MANUAL_PAGE, man.readAllStandardError().constData());
            return QString();
        }
        return QString::fromUtf8(man.readAllStandardOutput());
    }();
    QString section;
    bool inside = false;
    for (const QString& line : page.split(u'\n')) {
        // A section begins with its name in capitals at the start of a line.
        if (!line.isEmpty() && !line.front().isSpace()) {
            inside = line.trimmed() == name;
            continue;
        }
        if (inside)
            section += line.simplified() + u' ';
    }
    return section;
}

/// The options the command line has, as its --help lists them in `language`.
QStringList command_line_options(Language language)
{
    const char* const arguments[] = {"zukei", "--lang", language == Language::English ? "en" : "ja",
                                     "--help"};
    const CommandLine help = read_command_line(4, arguments);
    QStringList options;
    static const QRegularExpression listed(QStringLiteral("^\\s+(-[^\\s,]+(?:, -[^\\s,]+)*)"));
    for (const QString& line : help.text.split(u'\n')) {
        const QRegularExpressionMatch m = listed.match(line);
        if (m.hasMatch())
            options << m.captured(1).split(QStringLiteral(", "));
    }
    return options;
}

/// The first text in the file at `path` that `pattern` captures.
QString captured(const QString& path, const QString& pattern)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("(%1 cannot be read)").arg(path);
    const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
    return expression.match(QString::fromUtf8(file.readAll())).captured(1);
}

/// The lines of the first example block in `path` after the line that holds `after`: between
/// .nf and .fi in a manual page, between ``` fences in Markdown.
QStringList example_lines(const QString& path, const QString& after)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QStringList example;
    bool found = false;
    bool inside = false;
    for (const QString& line : lines) {
        if (!found) {
            found = line.contains(after);
            continue;
        }
        const bool fence = line == QLatin1String(".nf") || line == QLatin1String(".fi") ||
                           line.startsWith(QLatin1String("```"));
        if (fence && inside)
            break;
        if (fence)
            inside = true;
        else if (inside)
            example << line;
    }
    return example;
}

/// Where the text of one table cell lies in its document: its left and right edge, and the
/// number of lines it takes.
struct CellText {
    double left = 0;
    double right = 0;
    int lines = 0;
};

CellText cell_text(const QTextDocument& document, const QTextTableCell& cell)
{
    CellText text{1e9, -1e9, 0};
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid() || !block.layout())
            continue;
        const QRectF box = document.documentLayout()->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            if (line.naturalTextWidth() <= 0)
                continue;
            text.left = std::min(text.left, box.left() + line.x());
            text.right = std::max(text.right, box.left() + line.x() + line.naturalTextWidth());
            ++text.lines;
        }
    }
    return text;
}

} // namespace

class TestTexts : public QObject {
    Q_OBJECT

private slots:
    void the_english_name_is_the_same_everywhere_data();
    void the_english_name_is_the_same_everywhere();
    void the_manual_page_names_every_key_data();
    void the_manual_page_names_every_key();
    void the_manual_page_names_every_option_data();
    void the_manual_page_names_every_option();
    void the_help_names_every_key_data();
    void the_help_names_every_key();
    void the_documented_defaults_for_every_account_work_data();
    void the_documented_defaults_for_every_account_work();
    void the_help_keeps_keys_and_descriptions_apart_data();
    void the_help_keeps_keys_and_descriptions_apart();
    void the_help_fits_its_screen_and_scrolls_to_its_end_data();
    void the_help_fits_its_screen_and_scrolls_to_its_end();
    void the_help_says_what_really_happens_data();
    void the_help_says_what_really_happens();
};

void TestTexts::the_english_name_is_the_same_everywhere_data()
{
    QTest::addColumn<QString>("name");
    const QString source = QStringLiteral(ZUKEI_SOURCE_DIR);
    QTest::newRow("desktop entry")
        << captured(source + QStringLiteral("/packaging/org.zukei.zukei.desktop"),
                    QStringLiteral("^Name=(.*)$"));
    QTest::newRow("AppStream") << captured(
        source + QStringLiteral("/packaging/org.zukei.zukei.metainfo.xml"),
        QStringLiteral("<name>([^<]*)</name>"));
    QTest::newRow("package summary")
        << captured(QStringLiteral(ZUKEI_BINARY_DIR "/CPackConfig.cmake"),
                    QStringLiteral("^set\\(CPACK_PACKAGE_DESCRIPTION_SUMMARY \"([^:\"]*)"));
    QTest::newRow("manual page") << captured(source + QStringLiteral("/packaging/zukei.1"),
                                             QStringLiteral("\\(図形の移動, ([^)]*)\\)"));
    QTest::newRow("README") << captured(source + QStringLiteral("/README.md"),
                                        QStringLiteral("図形の移動 \\(([^)]*)\\)"));
}

// The name the program's English texts give it (in its pictures' metadata, its windows and its
// help) is the one the menu of the desktop, a software centre and the package show.
void TestTexts::the_english_name_is_the_same_everywhere()
{
    QFETCH(QString, name);
    const Speaking speaking(Language::English);
    const QString own = QCoreApplication::translate("zukei::picture", "図形の移動");
    QVERIFY(own != QStringLiteral("図形の移動"));
    QCOMPARE(name, own);
}

void TestTexts::the_manual_page_names_every_key_data()
{
    QTest::addColumn<QString>("words");
    QVERIFY2(program_keys().every_window_opened, "a window did not open");
    for (const ProgramKey& key : program_keys().keys) {
        const QString words = key_words(key.key, Language::English);
        QTest::newRow(qPrintable(words + QStringLiteral(" (") + key.what + u')')) << words;
    }
}

void TestTexts::the_manual_page_names_every_key()
{
    QFETCH(QString, words);
    const QString keys = manual_page_section(QStringLiteral("KEYS"));
    QVERIFY2(!keys.isEmpty(), "the manual page has no section KEYS");
    QVERIFY2(names(keys, words), qPrintable(words + QStringLiteral(" is not in its KEYS")));
}

void TestTexts::the_manual_page_names_every_option_data()
{
    QTest::addColumn<QString>("option");
    QStringList options = command_line_options(Language::Japanese);
    for (const QString& option : command_line_options(Language::English)) {
        if (!options.contains(option))
            options << option;
    }
    QVERIFY(options.contains(QStringLiteral("--help")));
    for (const QString& option : std::as_const(options))
        QTest::newRow(qPrintable(option)) << option;
}

void TestTexts::the_manual_page_names_every_option()
{
    QFETCH(QString, option);
    const QString options = manual_page_section(QStringLiteral("OPTIONS"));
    QVERIFY2(!options.isEmpty(), "the manual page has no section OPTIONS");
    QVERIFY2(names(options, option), qPrintable(option + QStringLiteral(" is not in its OPTIONS")));
}

void TestTexts::the_help_names_every_key_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QKeyCombination>("key");
    QVERIFY2(program_keys().every_window_opened, "a window did not open");
    for (const Language language : {Language::Japanese, Language::English}) {
        for (const ProgramKey& key : program_keys().keys) {
            QTest::newRow(
                qPrintable((language == Language::English ? QStringLiteral("English: ")
                                                          : QStringLiteral("Japanese: ")) +
                           key_words(key.key, language) + QStringLiteral(" (") + key.what + u')'))
                << language << key.key;
        }
    }
}

// The help as a reader gets it, in the language it is shown in.
void TestTexts::the_help_names_every_key()
{
    QFETCH(Language, language);
    QFETCH(QKeyCombination, key);
    const Speaking speaking(language);
    QTextDocument help;
    help.setHtml(help_text());
    const QString words = key_words(key, language);
    QVERIFY2(names(help.toPlainText(), words), qPrintable(words + QStringLiteral(" is not in it")));
}

void TestTexts::the_documented_defaults_for_every_account_work_data()
{
    QTest::addColumn<QStringList>("example");
    QTest::newRow("manual page") << example_lines(
        QStringLiteral(ZUKEI_SOURCE_DIR "/packaging/zukei.1"), QStringLiteral("puts this in"));
    QTest::newRow("README") << example_lines(QStringLiteral(ZUKEI_SOURCE_DIR "/README.md"),
                                             QStringLiteral("### Defaults for every account"));
}

// The example file for /etc/xdg/zukei/zukei.conf, put in a folder of XDG_CONFIG_DIRS beneath
// an empty settings folder of the user's: each of its keys is one the program keeps, and the
// program reads each value as the example gives it.
void TestTexts::the_documented_defaults_for_every_account_work()
{
    QFETCH(QStringList, example);
    QVERIFY2(example.size() >= 2, "no example file found");
    const QTemporaryDir home;
    const QTemporaryDir system;
    QVERIFY(home.isValid() && system.isValid());
    QVERIFY(QDir().mkpath(system.filePath(QStringLiteral("zukei"))));
    QFile file(system.filePath(QStringLiteral("zukei/zukei.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(example.join(u'\n').toUtf8() + '\n');
    file.close();

    const QByteArray home_before = qgetenv("XDG_CONFIG_HOME");
    const QByteArray dirs_before = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system.path()));
    const std::unique_ptr<QSettings> settings = new_settings();
    const ViewChoices choices = settings ? read_view_choices(*settings) : ViewChoices{};
    const std::optional<Language> language =
        settings ? saved_language(*settings) : std::optional<Language>();
    qputenv("XDG_CONFIG_HOME", home_before);
    qputenv("XDG_CONFIG_DIRS", dirs_before);
    QVERIFY(settings);

    QString section = QStringLiteral("General");
    int keys = 0;
    for (const QString& line : std::as_const(example)) {
        if (line.startsWith(u'[')) {
            section = line.mid(1, line.indexOf(u']') - 1);
            continue;
        }
        if (!line.contains(u'='))
            continue;
        const QString name = line.section(u'=', 0, 0).trimmed();
        const QString value = line.section(u'=', 1).trimmed();
        const QString key = section == QLatin1String("General") ? name : section + u'/' + name;
        QVERIFY2(kept_setting_keys().contains(key), qPrintable(key + QStringLiteral(" is no key")));
        ++keys;
        if (key == language_setting_key())
            QCOMPARE(language, language_named(value));
        else if (key == QLatin1String("view/grid"))
            QCOMPARE(choices.grid, value == QLatin1String("true"));
        else if (key == QLatin1String("view/zoom_percent"))
            QCOMPARE(choices.zoom_percent, value.toInt());
        else if (key == QLatin1String("view/full_screen"))
            QCOMPARE(choices.full_screen, value == QLatin1String("true"));
        else if (key == QLatin1String("pictures/folder"))
            QCOMPARE(choices.picture_folder, value);
        else if (key == QLatin1String("view/frame_ms"))
            QCOMPARE(choices.frame_ms, value.toInt());
        else if (key == QLatin1String("view/manual_presses"))
            QCOMPARE(choices.manual_presses, value.toInt());
        else if (key == QLatin1String("view/turn_direction"))
            QCOMPARE(choices.turn_direction, value == QLatin1String("true"));
        else if (key == QLatin1String("view/clockwise"))
            QCOMPARE(choices.clockwise, value == QLatin1String("true"));
        else
            QFAIL(qPrintable(key + QStringLiteral(" is kept, but this test reads it not")));
    }
    QVERIFY(keys > 0);
}

void TestTexts::the_help_keeps_keys_and_descriptions_apart_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Japanese") << Language::Japanese;
    QTest::newRow("English") << Language::English;
}

// The key table as the help window lays it out: each key on one line, and a gap of at least an
// em between the widest key and the descriptions, so that no key runs into what it does.
void TestTexts::the_help_keeps_keys_and_descriptions_apart()
{
    QFETCH(Language, language);
    const Speaking speaking(language);
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    shell.form1().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shell.form1()));
    QTest::keyClick(&shell.form1(), Qt::Key_F1);
    const auto* help = shell.form1().findChild<QDialog*>(QStringLiteral("help_window"));
    QVERIFY(help && help->isVisible());
    const auto* label = help->findChild<QLabel*>();
    QVERIFY(label);

    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(label->font());
    document.setHtml(label->text());
    document.setTextWidth(label->contentsRect().width());
    const QTextTable* table = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if ((table = qobject_cast<QTextTable*>(frame)))
            break;
    }
    QVERIFY2(table, "the help has no key table");
    QCOMPARE(table->columns(), 2);

    double widest_key = -1e9;
    double descriptions = 1e9;
    for (int row = 0; row < table->rows(); ++row) {
        const CellText key = cell_text(document, table->cellAt(row, 0));
        const CellText description = cell_text(document, table->cellAt(row, 1));
        const QString keys = table->cellAt(row, 0).firstCursorPosition().block().text();
        QVERIFY2(key.lines == 1,
                 qPrintable(keys + QStringLiteral(" takes %1 lines").arg(key.lines)));
        QVERIFY2(description.lines >= 1, qPrintable(keys + QStringLiteral(" has no description")));
        widest_key = std::max(widest_key, key.right);
        descriptions = std::min(descriptions, description.left);
    }
    const double em = QFontMetricsF(label->font()).horizontalAdvance(QLatin1Char('M'));
    QVERIFY2(descriptions - widest_key >= em,
             qPrintable(QStringLiteral("the descriptions begin %1 px after the widest key, less "
                                       "than an em (%2 px)")
                            .arg(descriptions - widest_key)
                            .arg(em)));
}

void TestTexts::the_help_fits_its_screen_and_scrolls_to_its_end_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<double>("scale");
    for (const double scale : {1.0, 2.0}) {
        QTest::addRow("Japanese at %g", scale) << Language::Japanese << scale;
        QTest::addRow("English at %g", scale) << Language::English << scale;
    }
}

// The help is longer than a small screen (a 1366 x 768 laptop, a board zoomed to twice): its
// window stays on the screen, and its text scrolls to the end.
void TestTexts::the_help_fits_its_screen_and_scrolls_to_its_end()
{
    QFETCH(Language, language);
    QFETCH(double, scale);
    const Speaking speaking(language);
    test::ScriptedClock clock;
    Shell shell(clock);
    shell.start();
    show_help(&shell.form1(), scale);
    auto* help = shell.form1().findChild<QDialog*>(QStringLiteral("help_window"));
    QVERIFY(help && help->isVisible());
    const QRect room = help->screen()->availableGeometry();
    QVERIFY2(help->height() < room.height(),
             qPrintable(QStringLiteral("the help is %1 pixels high on a screen of %2")
                            .arg(help->height())
                            .arg(room.height())));
    QVERIFY(help->width() <= room.width());
    auto* scroll = help->findChild<QScrollArea*>();
    QVERIFY(scroll);
    QLabel* text = qobject_cast<QLabel*>(scroll->widget());
    QVERIFY(text);
    // Once laid out: no words are cut at the right, the whole text is laid out, and what the
    // window does not show is a scroll away.
    QTRY_VERIFY(text->width() <= scroll->viewport()->width());
    QTRY_VERIFY(text->height() >= text->heightForWidth(text->width()));
    const int hidden = text->height() - scroll->viewport()->height();
    QCOMPARE(scroll->verticalScrollBar()->maximum(), std::max(0, hidden));
}

void TestTexts::the_help_says_what_really_happens_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<HelpPlatform>("platform");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("said");
    const auto row = [](const char* name, Language language, HelpPlatform platform,
                        const char* words, bool said) {
        QTest::newRow(name) << language << platform << QString::fromUtf8(words) << said;
    };
    const Language ja = Language::Japanese;
    const Language en = Language::English;
    const HelpPlatform desktop = HelpPlatform::Desktop;
    const HelpPlatform browser = HelpPlatform::Browser;
    row("ja: turns anticlockwise", ja, desktop, "反時計回り", true);
    row("ja: not 左回り", ja, desktop, "左回り", false);
    row("ja: no doubled を", ja, desktop, "三角形ABCを点Oを", false);
    row("ja: the figure turns over with a drag", ja, desktop, "ドラッグすると図形が裏返ります",
        true);
    row("ja: seen from the picture's centre", ja, desktop, "図の中心から見て", true);
    row("ja: straight right is the reflection", ja, desktop, "真右なら折り返した位置", true);
    row("ja: not a mere mouse move", ja, desktop, "マウスを動かすと図形が裏返ります", false);
    row("ja: the same button undoes", ja, desktop, "「元に戻す」に変わり、押すと移動の前に", true);
    row("ja: locked until undone", ja, desktop, "元に戻すまで図形・点O・軸は動きません", true);
    row("ja: the next start keeps full screen", ja, desktop, "全画面表示は、次に起動したときも",
        true);
    row("ja: desktop zoom keys", ja, desktop, "Ctrl+0", true);
    row("ja: browser, no Ctrl+0", ja, browser, "Ctrl+0", false);
    row("ja: browser, no Ctrl+プラス", ja, browser, "Ctrl+プラス", false);
    row("ja: browser, no Ctrl+マイナス", ja, browser, "Ctrl+マイナス", false);
    row("ja: browser, F11", ja, browser, "F11", true);
    row("ja: browser, Ctrl+S", ja, browser, "Ctrl+S", true);
    row("ja: browser keeps the grid", ja, browser,
        "方眼とメニューでの選択は、次に開いたときもそのまま", true);
    row("ja: browser keeps no full screen", ja, browser, "全画面表示は、次に起動", false);
    row("en: the mirror line", en, desktop, "reflected in the mirror line", true);
    row("en: no axis", en, desktop, "axis", false);
    row("en: drag, from the centre", en, desktop, "drag on the picture", true);
    row("en: the same button undoes", en, desktop, "its button becomes Undo", true);
    row("en: locked until undone", en, desktop, "stay fixed until then", true);
    row("en: the next start keeps full screen", en, desktop, "full screen stay at the next start",
        true);
    row("en: desktop zoom keys", en, desktop, "Ctrl+minus", true);
    row("en: browser, no Ctrl+0", en, browser, "Ctrl+0", false);
    row("en: browser, no zoom", en, browser, "zoom", false);
    row("en: browser, F11", en, browser, "F11", true);
}

// The help as the reader gets it on each platform: what the screens really do, and only the
// keys that work there.
void TestTexts::the_help_says_what_really_happens()
{
    QFETCH(Language, language);
    QFETCH(HelpPlatform, platform);
    QFETCH(QString, words);
    QFETCH(bool, said);
    const Speaking speaking(language);
    QTextDocument help;
    help.setHtml(help_text(platform));
    const QString text = help.toPlainText();
    QVERIFY2(
        text.contains(words, Qt::CaseInsensitive) == said,
        qPrintable((said ? QStringLiteral("missing: ") : QStringLiteral("still there: ")) + words));
    QVERIFY2(!text.contains(QLatin1Char('%')), "a part of the help was not filled in");
}

QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
