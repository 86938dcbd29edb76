// The picture commands on a real screen: their keys, the file dialog's answers, the message on
// a failure, the printer, and the picture taken in the middle of an animation.
#include "translation/form2.h"
#include "window/picture_commands.h"
#include "tests/support/scripted_clock.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zukei;

namespace {

/// The translation screen with the picture commands' dialogs answered by the test.
struct Screen {
    test::ScriptedClock clock;
    Form2 form{clock};
    PictureCommands& commands = form.picture_commands();
    QString answer;
    QString answer_filter;
    QString suggested;
    QStringList messages;

    Screen()
    {
        form.show();
        form.activation_step();
        commands.ask_file_name = [this](const QString& offered, QString* filter) {
            suggested = offered;
            if (!answer_filter.isEmpty())
                *filter = answer_filter;
            return answer;
        };
        commands.show_message = [this](const QString& message) { messages << message; };
    }

    void press(QKeySequence::StandardKey key)
    {
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QTest::keySequence(&form, QKeySequence(key));
    }
};

QImage clipboard_png()
{
    QImage image;
    image.loadFromData(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")),
                       "PNG");
    return image;
}

} // namespace

class TestPictureCommands : public QObject {
    Q_OBJECT

private slots:
    void the_menu_lists_the_three_commands();
    void ctrl_c_copies_the_picture_shown();
    void the_copy_during_an_animation_is_the_frame_shown();
    void ctrl_s_saves_where_and_as_the_dialog_says_data();
    void ctrl_s_saves_where_and_as_the_dialog_says();
    void a_cancelled_dialog_writes_nothing();
    void a_failed_save_says_so_once_and_the_screen_goes_on();
    void printing_puts_the_picture_on_one_landscape_page();
};

void TestPictureCommands::the_menu_lists_the_three_commands()
{
    Screen s;
    QStringList texts;
    for (const QAction* action : s.commands.actions())
        texts << action->text() + u' ' + action->shortcut().toString(QKeySequence::PortableText);
    QCOMPARE(texts,
             (QStringList{QStringLiteral("図をコピー Ctrl+C"), QStringLiteral("図を保存… Ctrl+S"),
                          QStringLiteral("印刷… Ctrl+P")}));
}

void TestPictureCommands::ctrl_c_copies_the_picture_shown()
{
    Screen s;
    QGuiApplication::clipboard()->clear();
    s.press(QKeySequence::Copy);
    const QImage copied = clipboard_png();
    const QImage shown = s.form.canvas().composite_image();
    QCOMPARE(copied.size(), shown.size() * 2);
    // The red side A–B of the start figure, in both.
    const QPointF a = s.form.canvas().to_pixel({-13.5, -3});
    QVERIFY(copied.pixelColor((a * 2).toPoint()).red() > 200 &&
            copied.pixelColor((a * 2).toPoint()).green() < 80);
    QVERIFY(shown.pixelColor(a.toPoint()).red() > 200 &&
            shown.pixelColor(a.toPoint()).green() < 80);
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
}

void TestPictureCommands::the_copy_during_an_animation_is_the_frame_shown()
{
    Screen s;
    QImage shown_then;
    QImage copied_then;
    s.clock.reset();
    s.clock.at_pause(12, [&] {
        s.commands.copy();
        shown_then = s.form.canvas().composite_image();
        copied_then = clipboard_png();
    });
    s.form.ui().automatic_button->click();
    QVERIFY(!copied_then.isNull());
    const QImage halved =
        copied_then.scaled(shown_then.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int differing = 0;
    for (int y = 0; y < shown_then.height(); y += 4) {
        for (int x = 0; x < shown_then.width(); x += 4) {
            const QColor a = shown_then.pixelColor(x, y);
            const QColor b = halved.pixelColor(x, y);
            differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                     std::abs(a.blue() - b.blue()) >
                                 150
                             ? 1
                             : 0;
        }
    }
    QVERIFY2(differing < shown_then.width() * shown_then.height() / 16 / 100,
             qPrintable(QString::number(differing)));
    // Not the end of the movement: the image is still on its way.
    QVERIFY(s.form.canvas().composite_image() != shown_then);
}

void TestPictureCommands::ctrl_s_saves_where_and_as_the_dialog_says_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("starts");
    QTest::newRow("the name's extension") << "図.svg"
                                          << ""
                                          << "図.svg" << QByteArray("<?xml");
    QTest::newRow("no extension, the filter's") << "図"
                                                << "PDF 文書 (*.pdf)"
                                                << "図.pdf" << QByteArray("%PDF");
    QTest::newRow("no extension, no filter: png") << "図"
                                                  << ""
                                                  << "図.png" << QByteArray("\x89PNG");
}

void TestPictureCommands::ctrl_s_saves_where_and_as_the_dialog_says()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, starts);
    Screen s;
    QTemporaryDir dir;
    s.answer = dir.filePath(name);
    s.answer_filter = filter;
    s.press(QKeySequence::Save);
    QVERIFY2(QFileInfo(s.suggested).fileName().startsWith(QStringLiteral("平行移動_")),
             qPrintable(s.suggested));
    QVERIFY(s.suggested.endsWith(QStringLiteral(".png")));
    QFile file(dir.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(starts));
    QVERIFY(s.messages.isEmpty());
}

void TestPictureCommands::a_cancelled_dialog_writes_nothing()
{
    Screen s;
    QTemporaryDir dir;
    s.answer.clear();
    s.commands.save();
    QVERIFY(!s.suggested.isEmpty());
    QVERIFY(s.messages.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
}

void TestPictureCommands::a_failed_save_says_so_once_and_the_screen_goes_on()
{
    Screen s;
    QTemporaryDir dir;
    s.answer = dir.filePath(QStringLiteral("nowhere/図.png"));
    s.commands.save();
    QCOMPARE(s.messages.size(), 1);
    QVERIFY(s.messages[0].contains(QStringLiteral("図.png")));
    s.form.ui().automatic_button->click(); // the screen goes on
    QCOMPARE(s.form.scene().mode(), TranslationMode::Moved);
}

void TestPictureCommands::printing_puts_the_picture_on_one_landscape_page()
{
    Screen s;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    std::optional<QPageLayout> offered;
    s.commands.set_up_printer = [&](QPrinter& printer) {
        offered = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
    s.press(QKeySequence::Print);
    QVERIFY(offered);
    QCOMPARE(offered->orientation(), QPageLayout::Landscape);
    QCOMPARE(offered->pageSize().id(), QPageSize::A4);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    QVERIFY(info.waitForFinished());
    const QString facts = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
             qPrintable(facts));
    QVERIFY2(facts.contains(
                 QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.[0-9]+)? x 595"))),
             qPrintable(facts));
}

QTEST_MAIN(TestPictureCommands)
#include "tst_picture_commands.moc"
