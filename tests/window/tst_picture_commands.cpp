// The picture commands on a real screen: their keys, the file dialog's answers, the question
// before a file is replaced, the message on a failure, the printer, the picture taken in the
// middle of an animation, and the dialogs themselves, which run no event loop of their own.
#include "translation/form2.h"
#include "picture/picture.h"
#include "window/fonts.h"
#include "window/picture_commands.h"
#include "tests/support/scripted_clock.h"
#include "window/window_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace zukei;

namespace {

/// The translation screen, with the picture commands' dialogs answered by the test unless
/// `real_dialogs`: then the program's own dialogs open.
struct Screen {
    // Declared before the form, which is built on it, so that it is also destroyed after the form.
    test::ScriptedClock clock;
    Form2 form{clock};
    PictureCommands& commands = form.picture_commands();
    /// What the file dialog answers, at once or, with `hold_answer`, when the test calls
    /// `pending_answer`.
    QString answer;
    // Passed on with the name; empty stands for no filter chosen.
    QString answer_filter;
    bool hold_answer = false;
    PictureCommands::FileAnswer pending_answer;
    // The name offered to the user. It stays empty until the file dialog is asked for, so a test
    // can tell whether that happened.
    QString suggested;
    // Failure messages in the order they came; a successful save must leave this empty.
    QStringList messages;
    /// The files the user was asked about before they were replaced, and the answer.
    QStringList questions;
    bool replace = true;

    explicit Screen(bool real_dialogs = false)
    {
        form.show();
        form.activation_step();
        if (real_dialogs)
            return;
        // The hooks capture this, so a Screen has to stay where it was built. They answer before
        // returning unless hold_answer is set, so a save is over by the time the key press
        // returns.
        commands.ask_file_name = [this](const QString& offered,
                                        const PictureCommands::FileAnswer& reply) {
            suggested = offered;
            if (hold_answer)
                pending_answer = reply;
            else
                reply(answer, answer_filter);
        };
        commands.show_message = [this](const QString& message) { messages << message; };
        commands.confirm_replace = [this](const QString& path,
                                          const PictureCommands::Answer& reply) {
            // The name without its folder, which is a temporary one and different on each run.
            questions << QFileInfo(path).fileName();
            reply(replace);
        };
    }

    // Sends the key through the window, so that the shortcut is tested along with its command. Qt
    // delivers shortcuts to the active window, hence the wait and the activation. A QVERIFY that
    // fails here returns from this helper only: the test is marked failed but runs on.
    void press(QKeySequence::StandardKey key)
    {
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QTest::keySequence(&form, QKeySequence(key));
    }
};

/// The visible dialogs of type `T` on `window`.
template <typename T> QList<T*> shown(QWidget& window)
{
    QList<T*> found;
    for (T* dialog : window.findChildren<T*>()) {
        // A closed dialog can remain a child of the window until it is deleted, so being found is
        // not enough.
        if (dialog->isVisible())
            found << dialog;
    }
    return found;
}

/// Answers a dialog of type `T` on `window` from the event loop, once it shows: from whatever
/// loop runs then, so that a dialog with a loop of its own is answered too, and the test learns
/// whether it was (`answered_inside`: the answer came while `inside` was true).
template <typename T> class Answerer {
public:
    // Create it before the command that opens the dialog. The window and the flag are kept by
    // reference and must outlive this object.
    Answerer(QWidget& window, const bool& inside, std::function<void(T&)> answer)
        : window_(window), inside_(inside), answer_(std::move(answer))
    {
        timer_.setInterval(5);
        // Runs on each tick until a dialog is there. The connection ends with timer_, a member, so
        // the captured this cannot be used after the Answerer has gone.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const QList<T*> dialogs = shown<T>(window_);
            if (dialogs.isEmpty())
                return;
            // Stopped before answering: the answer may run events while the dialog is still
            // visible, and a further tick would answer it twice.
            timer_.stop();
            answered_inside = inside_;
            answered = true;
            answer_(*dialogs.front());
        });
        timer_.start();
    }

    bool answered = false;
    bool answered_inside = false;

private:
    QWidget& window_;
    // A reference, not a copy: what counts is the value at the moment the dialog is answered.
    const bool& inside_;
    std::function<void(T&)> answer_;
    QTimer timer_;
};

// Gives empty bytes for a file that cannot be opened as well as for an empty one, so callers
// compare with known contents or check the first bytes.
QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed on return, so the bytes are there for the command that follows.
void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Decodes the clipboard's PNG form. Without one the data is empty, loading fails and the image
// stays null.
QImage clipboard_png()
{
    QImage image;
    image.loadFromData(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")),
                       "PNG");
    return image;
}

} // namespace

// Runs the picture commands on a real Form2. Where the answers are scripted, the tests look at
// what was asked and what was written; where the program's own dialogs open, they look at how the
// dialogs open, close and go. Files are kept in a QTemporaryDir, which removes them at the end of
// the test.
class TestPictureCommands : public QObject {
    Q_OBJECT

private slots:
    void the_menu_lists_the_three_commands();
    void ctrl_c_copies_the_picture_shown();
    void ctrl_c_at_a_larger_scale_copies_twice_the_designed_size();
    void the_copy_during_an_animation_is_the_frame_shown();
    void ctrl_s_saves_where_and_as_the_dialog_says_data();
    void ctrl_s_saves_where_and_as_the_dialog_says();
    void a_cancelled_dialog_writes_nothing();
    void a_failed_save_says_so_once_and_the_screen_goes_on();
    void an_existing_file_is_replaced_only_when_the_user_says_so_data();
    void an_existing_file_is_replaced_only_when_the_user_says_so();
    void the_picture_saved_is_the_one_shown_at_ctrl_s();
    void printing_puts_the_picture_on_one_landscape_page();
    void printing_draws_the_labels_in_the_screens_face();
    void the_dialogs_open_without_a_loop_of_their_own_data();
    void the_dialogs_open_without_a_loop_of_their_own();
    void a_name_typed_without_extension_is_asked_about_data();
    void a_name_typed_without_extension_is_asked_about();
    void a_screen_closed_with_a_dialog_open_is_safe_data();
    void a_screen_closed_with_a_dialog_open_is_safe();
};

void TestPictureCommands::the_menu_lists_the_three_commands()
{
    Screen s;
    QStringList texts;
    // The portable form writes the keys the same way on every platform and in every language.
    for (const QAction* action : s.commands.actions())
        texts << action->text() + u' ' + action->shortcut().toString(QKeySequence::PortableText);
    QCOMPARE(texts,
             (QStringList{QStringLiteral("図をコピー Ctrl+C"), QStringLiteral("図を保存… Ctrl+S"),
                          QStringLiteral("印刷… Ctrl+P")}));
}

void TestPictureCommands::ctrl_c_copies_the_picture_shown()
{
    Screen s;
    // Emptied first, so that a picture left by an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    s.press(QKeySequence::Copy);
    const QImage copied = clipboard_png();
    const QImage shown = s.form.canvas().composite_image();
    const QRect area = picture::area(s.form.canvas());
    QCOMPARE(copied.size(), area.size() * 2);
    // The red side A–B of the start figure, in both.
    const QPointF a = s.form.canvas().to_pixel({-13.5, -3});
    // From canvas pixels to picture pixels: take off the corner of the area, then double. The
    // point is the middle of AB, (-13.5, -3).
    const QPoint copied_a = ((a - QPointF(area.topLeft())) * 2).toPoint();
    // Bounds instead of pure red, since smoothing can mix the line's edge with the background.
    QVERIFY(copied.pixelColor(copied_a).red() > 200 && copied.pixelColor(copied_a).green() < 80);
    QVERIFY(shown.pixelColor(a.toPoint()).red() > 200 &&
            shown.pixelColor(a.toPoint()).green() < 80);
    // The same copy also offers the picture as SVG.
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
}

void TestPictureCommands::ctrl_c_at_a_larger_scale_copies_twice_the_designed_size()
{
    Screen s;
    s.press(QKeySequence::Copy);
    // Measured before the scale changes, as the size to compare with.
    const QSize designed = clipboard_png().size();
    s.form.view().set_windowed_scale(2.5);
    // 861 * 2.5 = 2152.5 is rounded up to 2153, and 560 * 2.5 = 1400.
    QCOMPARE(s.form.canvas().size(), QSize(2153, 1400));
    s.press(QKeySequence::Copy);
    const QSize copied = clipboard_png().size();
    // The window's scale is divided out before doubling: an area 1000 pixels wide on this canvas
    // gives a copy 800 wide.
    QCOMPARE(copied, (QSizeF(picture::area(s.form.canvas()).size()) / 2.5 * 2).toSize());
    // The same picture at the designed size, but for the pens' pixel of slack round the area.
    QVERIFY2(std::abs(copied.width() - designed.width()) <= designed.width() / 100 &&
                 std::abs(copied.height() - designed.height()) <= designed.height() / 100,
             qPrintable(QStringLiteral("%1 x %2 against %3 x %4")
                            .arg(copied.width())
                            .arg(copied.height())
                            .arg(designed.width())
                            .arg(designed.height())));
}

void TestPictureCommands::the_copy_during_an_animation_is_the_frame_shown()
{
    Screen s;
    QImage canvas_then;
    QImage shown_then;
    QImage copied_then;
    s.clock.reset();
    // Set up before the click that starts the animation. The copy and the reference images are
    // taken within one pause, so no frame can come between them.
    s.clock.at_pause(12, [&] {
        s.commands.copy();
        canvas_then = s.form.canvas().composite_image();
        shown_then = canvas_then.copy(picture::area(s.form.canvas()));
        copied_then = clipboard_png();
    });
    s.form.ui().automatic_button->click();
    // Also shows that the twelfth pause was reached and the callback ran.
    QVERIFY(!copied_then.isNull());
    // Brought back from double size so that the two can be compared pixel by pixel.
    const QImage halved =
        copied_then.scaled(shown_then.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int differing = 0;
    for (int y = 0; y < shown_then.height(); y += 4) {
        for (int x = 0; x < shown_then.width(); x += 4) {
            const QColor a = shown_then.pixelColor(x, y);
            const QColor b = halved.pixelColor(x, y);
            // The sum of the three channel differences is compared with 150, and the pixel then
            // counts as 1 or 0. Smoothing at the edges stays below that or touches few pixels.
            differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                     std::abs(a.blue() - b.blue()) >
                                 150
                             ? 1
                             : 0;
        }
    }
    // Every fourth pixel each way makes a sixteenth of the picture, and one in a hundred of those
    // may differ: of 800 x 400 pixels 20000 are looked at and fewer than 200 may be off.
    QVERIFY2(differing < shown_then.width() * shown_then.height() / 16 / 100,
             qPrintable(QString::number(differing)));
    // Not the end of the movement: the image is still on its way.
    QVERIFY(s.form.canvas().composite_image() != canvas_then);
}

void TestPictureCommands::ctrl_s_saves_where_and_as_the_dialog_says_data()
{
    // name and filter are the dialog's answer, written is the file expected in the folder, and
    // starts is how its contents must begin.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("starts");
    QTest::newRow("the name's extension") << "図.svg"
                                          << ""
                                          << "図.svg" << QByteArray("<?xml");
    // The extension is taken from the pattern in the filter's text.
    QTest::newRow("no extension, the filter's") << "図"
                                                << "PDF 文書 (*.pdf)"
                                                << "図.pdf" << QByteArray("%PDF");
    // The escape ends after 89, since P is no hexadecimal digit.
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
    // Set before the key is pressed, because the hook replies during the key press.
    s.answer = dir.filePath(name);
    s.answer_filter = filter;
    s.press(QKeySequence::Save);
    QVERIFY2(QFileInfo(s.suggested).fileName().startsWith(QStringLiteral("平行移動_")),
             qPrintable(s.suggested));
    // PNG is what is offered, whichever format the answer then asks for.
    QVERIFY(s.suggested.endsWith(QStringLiteral(".png")));
    // Opened under the completed name, so a file written as typed, without its extension, fails
    // here.
    QFile file(dir.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(starts));
    QVERIFY(s.messages.isEmpty());
}

void TestPictureCommands::a_cancelled_dialog_writes_nothing()
{
    Screen s;
    QTemporaryDir dir;
    // An empty name is what a cancelled dialog answers.
    s.answer.clear();
    s.commands.save();
    // Shows that the dialog was asked for at all; otherwise an empty folder would prove nothing.
    QVERIFY(!s.suggested.isEmpty());
    QVERIFY(s.messages.isEmpty());
    // Cancelling has to end the request, or the next command would be held back.
    QVERIFY(!s.commands.asking());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
}

void TestPictureCommands::a_failed_save_says_so_once_and_the_screen_goes_on()
{
    Screen s;
    QTemporaryDir dir;
    // The folder nowhere does not exist, so the file cannot be created.
    s.answer = dir.filePath(QStringLiteral("nowhere/図.png"));
    s.commands.save();
    QCOMPARE(s.messages.size(), 1);
    QVERIFY(s.messages[0].contains(QStringLiteral("図.png")));
    s.form.ui().automatic_button->click(); // the screen goes on
    QCOMPARE(s.form.scene().mode(), TranslationMode::Moved);
}

void TestPictureCommands::an_existing_file_is_replaced_only_when_the_user_says_so_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("replace");
    // The name the question must be about, which is the completed one and not always the one
    // typed.
    QTest::addColumn<QString>("asked");
    QTest::newRow("the name typed, replaced") << "b.png"
                                              << "" << true << "b.png";
    QTest::newRow("the name typed, kept") << "b.png"
                                          << "" << false << "b.png";
    // The file at risk is b.png although only b was typed, so the check for an existing file has
    // to come after the extension is added.
    QTest::newRow("no extension, the filter's, kept") << "b"
                                                      << "PNG 画像 (*.png)" << false << "b.png";
    QTest::newRow("no extension, the filter's, replaced") << "b"
                                                          << "" << true << "b.png";
}

void TestPictureCommands::an_existing_file_is_replaced_only_when_the_user_says_so()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(bool, replace);
    QFETCH(QString, asked);
    Screen s;
    QTemporaryDir dir;
    const QByteArray old_bytes("the worksheet from last week");
    write_file(dir.filePath(QStringLiteral("b.png")), old_bytes);
    s.answer = dir.filePath(name);
    s.answer_filter = filter;
    s.replace = replace;
    s.press(QKeySequence::Save);
    // Exactly one question for each save.
    QCOMPARE(s.questions, QStringList{asked});
    const QByteArray now = read_file(dir.filePath(QStringLiteral("b.png")));
    if (replace)
        QVERIFY(now.startsWith("\x89PNG"));
    else
        QCOMPARE(now, old_bytes);
    QVERIFY(s.messages.isEmpty());
    // Neither a bare b nor a half-written file may remain beside b.png.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("b.png")});
}

void TestPictureCommands::the_picture_saved_is_the_one_shown_at_ctrl_s()
{
    Screen s;
    QTemporaryDir dir;
    // The answer is kept back, which leaves the command waiting as it does while a real dialog is
    // open.
    s.hold_answer = true;
    s.press(QKeySequence::Save);
    // Empty if the dialog was never asked for; calling it below would then throw.
    QVERIFY(s.pending_answer);
    // The reference is taken before the figure moves, from the same function that makes the
    // picture.
    const QImage then = picture::image(s.form.canvas());
    // While the dialog is open the figure moves on.
    s.form.ui().automatic_button->click();
    // Makes sure the figure has changed; otherwise saving the later picture would pass too.
    QVERIFY(picture::image(s.form.canvas()) != then);
    s.pending_answer(dir.filePath(QStringLiteral("図.png")), QString());
    const QImage saved(dir.filePath(QStringLiteral("図.png")));
    // QImage counts images of different formats as unequal, and the loaded file may come in
    // another one, so both are converted first.
    QCOMPARE(saved.convertToFormat(QImage::Format_ARGB32),
             then.convertToFormat(QImage::Format_ARGB32));
    QVERIFY(!s.commands.asking());
}

void TestPictureCommands::printing_puts_the_picture_on_one_landscape_page()
{
    Screen s;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    // Stays empty if the printer is never set up, which the check after the key press catches.
    std::optional<QPageLayout> offered;
    // Stands in for the print dialog. The layout is noted before anything is changed, then the
    // output is sent to a PDF file, so no printer is needed; true tells the command to go on.
    s.commands.set_up_printer = [&](QPrinter& printer, const PictureCommands::Answer& answer) {
        offered = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        answer(true);
    };
    s.press(QKeySequence::Print);
    QVERIFY(offered);
    QCOMPARE(offered->orientation(), QPageLayout::Landscape);
    QCOMPARE(offered->pageSize().id(), QPageSize::A4);
#ifdef Q_OS_WIN
    QFile printed(path);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    QVERIFY(printed.read(5) == "%PDF-");
    QSKIP("poppler's pdfinfo and pdftoppm read the page; a Windows program under wine can start "
          "them but not read their output");
#endif
    // pdfinfo has to be installed: if it cannot start, the wait below fails.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    QVERIFY(info.waitForFinished());
    const QString facts = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
             qPrintable(facts));
    // A4 on its side is 297 x 210 mm, about 841.9 x 595.3 points, so the width may be reported as
    // 841 or 842 with decimals.
    QVERIFY2(facts.contains(
                 QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.[0-9]+)? x 595"))),
             qPrintable(facts));
    // The picture is on the page: the start figure's red side A–B, as far across the page as
    // it is across the canvas.
    QProcess render;
    // At 72 dots per inch a pixel is a point. With -singlefile the name is page.png, without a
    // page number.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished(60000));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    const QPointF a = s.form.canvas().to_pixel({-13.5, -3});
    const QRect area = picture::area(s.form.canvas());
    // Where the middle of AB lies as a fraction of the picture's width, which can be compared with
    // a page of any size.
    const double across = (a.x() - area.left()) / area.width();
    int red = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Red alone is not enough: it must lie within a tenth of the page's width of the
            // expected place, which allows for margins.
            if (c.red() > 180 && c.green() < 100 && c.blue() < 100 &&
                std::abs(double(x) / page.width() - across) < 0.1)
                ++red;
        }
    }
    QVERIFY2(red > 5, qPrintable(QString::number(red)));
}

// The print goes through the SVG drawing, whose labels name their face: on paper they are in
// the face of the screen and of the saved PDF, the program's Gothic.
void TestPictureCommands::printing_draws_the_labels_in_the_screens_face()
{
    // The application's font as the program sets it, before the screen is made.
    struct ApplicationFont {
        // Initialised before the constructor's body runs, so it holds the font from before the
        // change; the destructor puts it back for the tests that follow.
        const QFont before = QApplication::font();
        ApplicationFont() { use_gothic_for_default_japanese(); }
        ~ApplicationFont() { QApplication::setFont(before); }
        // A copy would restore the font a second time.
        ApplicationFont(const ApplicationFont&) = delete;
        ApplicationFont& operator=(const ApplicationFont&) = delete;
    } const gothic;
    Screen s;
    QTemporaryDir dir;
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    // Only the output is redirected; the page layout stays as the command set it.
    s.commands.set_up_printer = [&](QPrinter& printer, const PictureCommands::Answer& answer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        answer(true);
    };
    s.press(QKeySequence::Print);
    // The same screen and figure as the print, so the two pages should differ only in how they
    // were made.
    s.answer = dir.filePath(QStringLiteral("saved.pdf"));
    s.press(QKeySequence::Save);
#ifdef Q_OS_WIN
    QSKIP("poppler's pdffonts and pdftoppm read the pages; a Windows program under wine can "
          "start them but not read their output");
#endif
    // The saved PDF keeps its text as text, in the screen's face.
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {s.answer});
    QVERIFY(fonts.waitForFinished());
    const QString embedded = QString::fromUtf8(fonts.readAllStandardOutput());
    // Searched for anywhere in the list, since the name of an embedded subset has a prefix in
    // front.
    QVERIFY2(embedded.contains(QStringLiteral("IPAPGothic")), qPrintable(embedded));
    // The print's labels come as outlines: they are compared with the saved PDF's glyph by
    // glyph on the two pages, which lay the picture out alike.
    const auto page_of = [&](const QString& path) {
        QProcess render;
        // The path serves as the output name too, and .png is added to it: saved.pdf becomes
        // saved.pdf.png, so the two pages do not overwrite each other.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), path, path});
        // The result is not checked here: a failed run leaves no image, which the null check and
        // the size comparison below notice.
        render.waitForFinished(60000);
        return QImage(path + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32);
    };
    const QImage on_paper = page_of(printed);
    const QImage saved = page_of(s.answer);
    QVERIFY(!on_paper.isNull());
    // The loop below uses the same coordinates on both pages, so their sizes have to agree.
    QCOMPARE(on_paper.size(), saved.size());
    // The labels' ink: dark and grey, where the figure's sides and arrows are coloured.
    const auto label_ink = [](const QImage& page, int x, int y) {
        const QColor c = page.pixelColor(x, y);
        return c.lightness() < 100 && c.hsvSaturation() < 60;
    };
    // Looks at the pixel and its eight neighbours, because outlines and font glyphs can fall a
    // pixel apart when rendered. Neighbours beyond the page's edge are left out.
    const auto ink_near = [&](const QImage& page, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (page.rect().contains(x + dx, y + dy) && label_ink(page, x + dx, y + dy))
                    return true;
            }
        }
        return false;
    };
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < saved.height(); ++y) {
        for (int x = 0; x < saved.width(); ++x) {
            // Compared both ways: ink of the saved page missing on paper counts, and so does ink
            // that only the paper has.
            if (label_ink(saved, x, y)) {
                ++inked;
                differing += ink_near(on_paper, x, y) ? 0 : 1;
            }
            if (label_ink(on_paper, x, y))
                differing += ink_near(saved, x, y) ? 0 : 1;
        }
    }
    // Two pages without labels would agree completely, so there has to be ink to compare.
    QVERIFY(inked > 100);
    // Under two in a hundred: with 1000 inked pixels, fewer than 20 may differ.
    QVERIFY2(differing < inked / 50,
             qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inked)));
}

void TestPictureCommands::the_dialogs_open_without_a_loop_of_their_own_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("the file dialog") << QStringLiteral("file");
    QTest::newRow("the print dialog") << QStringLiteral("print");
    QTest::newRow("the question before a file is replaced") << QStringLiteral("question");
    QTest::newRow("the message of a failure") << QStringLiteral("message");
}

void TestPictureCommands::the_dialogs_open_without_a_loop_of_their_own()
{
    QFETCH(QString, dialog);
#ifdef Q_OS_WIN
    if (dialog == QLatin1String("print"))
        QSKIP("Windows's print dialog is the system's own (PrintDlgEx), with a loop of its own "
              "whatever open() says; no printer under wine, it closes at once");
#endif
    Screen s(true);
    QTemporaryDir dir;
    QVERIFY(QTest::qWaitForWindowExposed(&s.form));
    // The dialog under test is the program's own; the others answer at once.
    if (dialog == QLatin1String("question") || dialog == QLatin1String("message")) {
        write_file(dir.filePath(QStringLiteral("b.png")), "the worksheet from last week");
        // For the question the file exists; for the message its folder does not, so the save
        // fails.
        const QString chosen = dialog == QLatin1String("question")
                                   ? dir.filePath(QStringLiteral("b.png"))
                                   : dir.filePath(QStringLiteral("nowhere/b.png"));
        // The name is captured by value, since the variable ends with this block and the hook is
        // called later.
        s.commands.ask_file_name = [chosen](const QString&,
                                            const PictureCommands::FileAnswer& answer) {
            answer(chosen, QString());
        };
    }
    // True only while a command is on the stack, which is how the Answerer tells a loop inside the
    // command from the test's own.
    bool inside = false;
    // A dialog with a loop of its own would keep the key's handler from returning: it is
    // answered from inside, and the test fails instead of waiting for ever.
    Answerer<QDialog> closer(s.form, inside, [](QDialog& open) { open.reject(); });
    // Used twice below, so that the second call takes the same path as the first.
    const auto command = [&] {
        inside = true;
        if (dialog == QLatin1String("print"))
            s.commands.print();
        else
            s.commands.save();
        inside = false;
    };
    const auto count = [&] {
        if (dialog == QLatin1String("file"))
            return shown<QFileDialog>(s.form).size();
        if (dialog == QLatin1String("print"))
            return shown<QPrintDialog>(s.form).size();
        return shown<QMessageBox>(s.form).size();
    };
    command();
    QVERIFY2(!closer.answered_inside, "the dialog ran a loop of its own");
    // The command has returned and no event loop has run since, so the closer's timer has not
    // fired and the dialog is still there.
    QCOMPARE(count(), 1);
    // Becomes null when the dialog is deleted, which tells deleted from merely hidden.
    QPointer<QDialog> open = shown<QDialog>(s.form).front();
    // Blocks this window alone, not the whole application.
    QCOMPARE(open->windowModality(), Qt::WindowModal);
    // A second command while it is open opens no second dialog.
    if (dialog != QLatin1String("message")) {
        command();
        QVERIFY(!closer.answered_inside);
        QCOMPARE(count(), 1);
    }
    // Closed, it goes, and the commands are free again.
    QTRY_VERIFY(closer.answered);
    QTRY_VERIFY(open.isNull());
    QVERIFY(!s.commands.asking());
    QCOMPARE(shown<QDialog>(s.form).size(), 0);
    // Rejecting the question counts as a no, so the old contents must remain.
    if (dialog == QLatin1String("question"))
        QCOMPARE(read_file(dir.filePath(QStringLiteral("b.png"))),
                 QByteArray("the worksheet from last week"));
}

void TestPictureCommands::a_name_typed_without_extension_is_asked_about_data()
{
    QTest::addColumn<QString>("existing");
    // How many rows to go down in the list of file types: 0 stays on PNG, 1 is SVG and 2 is PDF.
    QTest::addColumn<int>("file_type");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("written");
    QTest::newRow("b.png there, replaced") << "b.png" << 0 << true << "b.png";
    // An empty written means that no new file may appear and the old one stays as it was.
    QTest::newRow("b.png there, kept") << "b.png" << 0 << false << "";
    QTest::newRow("b.svg there, SVG chosen, kept") << "b.svg" << 1 << false << "";
    QTest::newRow("b.pdf there, PDF chosen, replaced") << "b.pdf" << 2 << true << "b.pdf";
    QTest::newRow("nothing there: no question") << "" << 0 << false << "b.png";
}

void TestPictureCommands::a_name_typed_without_extension_is_asked_about()
{
    QFETCH(QString, existing);
    QFETCH(int, file_type);
    QFETCH(bool, replace);
    QFETCH(QString, written);
    Screen s(true);
    QTemporaryDir dir;
    const QByteArray old_bytes("the worksheet from last week");
    if (!existing.isEmpty())
        write_file(dir.filePath(existing), old_bytes);
    QVERIFY(QTest::qWaitForWindowExposed(&s.form));
    bool inside = false;
    // In the file dialog: the folder, the file type, then b typed and the dialog accepted.
    Answerer<QFileDialog> typist(s.form, inside, [&](QFileDialog& dialog) {
        dialog.setDirectory(dir.path());
        // These are the object names inside Qt's own file dialog. If either is not found the
        // dialog is rejected, so the test ends in a failure and not in a wait.
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!types || !name)
            return dialog.reject();
        types->setFocus();
        // Keys make the list signal a choice as a user's would, which setting the index from code
        // does not do in full.
        for (int i = 0; i < file_type; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        name->setText(QStringLiteral("b"));
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the file
        // dialog's own version still runs.
        static_cast<QDialog&>(dialog).accept(); // as the Save button does
    });
    QString question;
    // Already ticking while the file dialog is open, but it waits for a message box, so it answers
    // second.
    Answerer<QMessageBox> answerer(s.form, inside, [&](QMessageBox& box) {
        question = box.text();
        for (QAbstractButton* button : box.buttons()) {
            // Takes the button with the accept role to replace, or the first with another role to
            // keep.
            if ((box.buttonRole(button) == QMessageBox::AcceptRole) == replace) {
                button->click();
                return;
            }
        }
        // Reached when no button has the wanted role; the box must still close, or the command
        // would go on waiting.
        box.reject();
    });
    inside = true;
    s.commands.save();
    inside = false;
    QTRY_VERIFY(typist.answered);
    // False again once the name and any question have been dealt with, so the folder can be looked
    // at.
    QTRY_VERIFY(!s.commands.asking());
    if (existing.isEmpty()) {
        QVERIFY(!answerer.answered);
    } else {
        QVERIFY2(answerer.answered, "no question before the file was replaced");
        QVERIFY2(question.contains(existing), qPrintable(question));
    }
    // The expected file must have new contents, and any other must still hold the old bytes. With
    // b.svg kept, written is empty and b.svg falls under the second case.
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
        const QByteArray bytes = read_file(dir.filePath(name));
        if (name == written)
            QVERIFY2(bytes != old_bytes && !bytes.isEmpty(), qPrintable(name));
        else
            QCOMPARE(bytes, old_bytes);
    }
    // The loop sees only files that exist, so a missing one has to be looked for by name.
    if (!written.isEmpty())
        QVERIFY(QFileInfo::exists(dir.filePath(written)));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("b"))));
}

void TestPictureCommands::a_screen_closed_with_a_dialog_open_is_safe_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("the file dialog") << QStringLiteral("file");
    QTest::newRow("the print dialog") << QStringLiteral("print");
    QTest::newRow("the question before a file is replaced") << QStringLiteral("question");
    // In the two late rows no dialog opens: the reply is kept and called after the screen has been
    // destroyed.
    QTest::newRow("a late answer to the file name") << QStringLiteral("late file");
    QTest::newRow("a late answer to the printer") << QStringLiteral("late printer");
}

void TestPictureCommands::a_screen_closed_with_a_dialog_open_is_safe()
{
    QFETCH(QString, dialog);
#ifdef Q_OS_WIN
    if (dialog == QLatin1String("print"))
        QSKIP("Windows's print dialog is the system's own (PrintDlgEx), no widget to close with "
              "its screen; no printer under wine, it closes at once");
#endif
    QTemporaryDir dir;
    write_file(dir.filePath(QStringLiteral("b.png")), "the worksheet from last week");
    // Held by pointers so that the form can be destroyed in the middle of the test while the clock
    // lives on.
    auto clock = std::make_unique<test::ScriptedClock>();
    auto form = std::make_unique<Form2>(*clock);
    form->show();
    form->activation_step();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Refers into the form, so it must not be used after form.reset().
    PictureCommands& commands = form->picture_commands();
    // Kept outside the form, so the replies themselves outlive it.
    PictureCommands::FileAnswer late_file;
    PictureCommands::Answer late_printer;
    if (dialog == QLatin1String("question")) {
        commands.ask_file_name = [&](const QString&, const PictureCommands::FileAnswer& answer) {
            answer(dir.filePath(QStringLiteral("b.png")), QString());
        };
    } else if (dialog == QLatin1String("late file")) {
        commands.ask_file_name = [&](const QString&, const PictureCommands::FileAnswer& answer) {
            late_file = answer;
        };
    } else if (dialog == QLatin1String("late printer")) {
        commands.set_up_printer = [&](QPrinter&, const PictureCommands::Answer& answer) {
            late_printer = answer;
        };
    }
    // Matches both "print" and "late printer"; the other rows go through save().
    if (dialog.contains(QLatin1String("print")))
        commands.print();
    else
        commands.save();
    if (!dialog.startsWith(QLatin1String("late")))
        QCOMPARE(shown<QDialog>(*form).size(), 1);
    // Null in the late rows, where the check after the reset then holds of itself.
    QPointer<QDialog> open =
        form->findChildren<QDialog*>().isEmpty() ? nullptr : form->findChildren<QDialog*>().front();

    // Destroys the screen while its dialog is open or its answer outstanding.
    form.reset();
    // Gives events still queued for the screen or its dialog a chance to run and show any use of
    // what has gone.
    QTest::qWait(20);
    QVERIFY(open.isNull());
    // An answer after the screen has gone reaches nothing.
    if (late_file)
        late_file(dir.filePath(QStringLiteral("late.png")), QString());
    if (late_printer)
        late_printer(true);
    // The late name was passed in, but nothing may be written for it.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("late.png"))));
    QCOMPARE(read_file(dir.filePath(QStringLiteral("b.png"))),
             QByteArray("the worksheet from last week"));
}

// A full QApplication, which the windows, dialogs and clipboard need.
QTEST_MAIN(TestPictureCommands)
#include "tst_picture_commands.moc"
