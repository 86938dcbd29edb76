#include "window/picture_commands.h"

#include "canvas/canvas.h"
#include "picture/picture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <utility>

#ifdef Q_OS_WASM
#include <QMenu>
#include <QMimeData>
#include <emscripten/val.h>
#include <string>
#endif

namespace zukei {

namespace {

constexpr const char* png_filter = QT_TRANSLATE_NOOP("zukei::PictureCommands", "PNG 画像 (*.png)");
constexpr const char* svg_filter = QT_TRANSLATE_NOOP("zukei::PictureCommands", "SVG 図 (*.svg)");
constexpr const char* pdf_filter = QT_TRANSLATE_NOOP("zukei::PictureCommands", "PDF 文書 (*.pdf)");
constexpr const char* save_title = QT_TRANSLATE_NOOP("zukei::PictureCommands", "図を保存");

QAction* command(QWidget& window, const QString& text, QKeySequence::StandardKey key)
{
    auto* action = new QAction(text, &window);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

/// The extension, without its dot, of the files `filter` lists; png for any other filter.
QString suffix_of(const QString& filter)
{
    if (filter == PictureCommands::tr(svg_filter))
        return QStringLiteral("svg");
    if (filter == PictureCommands::tr(pdf_filter))
        return QStringLiteral("pdf");
    return QStringLiteral("png");
}

#ifndef Q_OS_WASM
/// `path` with the extension of `filter` when it names no picture format of its own.
QString with_extension(const QString& path, const QString& filter)
{
    if (picture::format_of(path))
        return path;
    return path + u'.' + suffix_of(filter);
}
#endif

} // namespace

PictureCommands::PictureCommands(QWidget& window, const Canvas& canvas, QString name)
    : QObject(&window), window_(window), canvas_(canvas), name_(std::move(name))
{
    copy_ = command(window, tr("図をコピー"), QKeySequence::Copy);
    save_ = command(window, tr("図を保存…"), QKeySequence::Save);
    print_ = command(window, tr("印刷…"), QKeySequence::Print);
    connect(copy_, &QAction::triggered, this, &PictureCommands::copy);
    connect(save_, &QAction::triggered, this, &PictureCommands::save);
    connect(print_, &QAction::triggered, this, &PictureCommands::print);

    ask_file_name = [this](const QString& suggested, const FileAnswer& answer) {
        ask_with_dialog(suggested, answer);
    };
    show_message = [this](const QString& message) { show_warning(window_, message); };
    confirm_replace = [this](const QString& path, const Answer& answer) {
        question_.confirm_replace(window_, tr(save_title), path, answer);
    };
    set_up_printer = [this](QPrinter& printer, const Answer& answer) {
        set_up_with_dialog(printer, answer);
    };
}

void PictureCommands::copy() const
{
#ifdef Q_OS_WASM
    // The browser's clipboard takes one item of one type, and of pictures only PNG: a second
    // form (the SVG drawing) would have it refuse the whole copy.
    auto* data = new QMimeData;
    data->setImageData(picture::image(canvas_));
    QGuiApplication::clipboard()->setMimeData(data);
#else
    QGuiApplication::clipboard()->setMimeData(picture::mime_data(canvas_, name_));
#endif
}

#ifdef Q_OS_WASM
// In the browser a file is saved as a download: the pupil picks the format from a small menu,
// and the browser asks where to put the file (or puts it in Downloads) under the offered name.
void PictureCommands::save()
{
    auto taken = std::make_shared<const picture::Snapshot>(picture::snapshot(canvas_, name_));
    const QString base =
        QFileInfo(picture::suggested_name(name_, QDateTime::currentDateTime())).completeBaseName();
    auto* menu = new QMenu(&window_);
    menu->setObjectName(QStringLiteral("save_format_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<picture::Format, const char*> formats[] = {
        {picture::Format::png, png_filter},
        {picture::Format::svg, svg_filter},
        {picture::Format::pdf, pdf_filter},
    };
    for (const auto& entry : formats) {
        const picture::Format format = entry.first;
        const QString filter = tr(entry.second);
        QAction* action = menu->addAction(filter);
        connect(action, &QAction::triggered, this, [this, taken, format, base, filter] {
            const std::optional<QByteArray> bytes = picture::encoded(*taken, format);
            if (!bytes || taken->size.isEmpty()) {
                show_message(tr("図を保存できませんでした。"));
                return;
            }
            QFileDialog::saveFileContent(*bytes, base + u'.' + suffix_of(filter));
        });
    }
    menu->popup(window_.mapToGlobal(window_.rect().center()));
}
#else
void PictureCommands::save()
{
    if (question_.raise())
        return;
    // The folder of the last picture saved, while it is there; else the desktop's Pictures.
    QString folder = last_folder ? last_folder() : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString suggested =
        QDir(folder).filePath(picture::suggested_name(name_, QDateTime::currentDateTime()));
    // The picture of now: the canvas may go on drawing while the dialog is open.
    auto taken = std::make_shared<const picture::Snapshot>(picture::snapshot(canvas_, name_));
    ask_file_name(suggested, question_.once(FileAnswer(
                                 [this, taken](const QString& path, const QString& filter) {
                                     save_to(taken, path, filter);
                                 })));
}

void PictureCommands::save_to(const std::shared_ptr<const picture::Snapshot>& taken,
                              const QString& chosen, const QString& filter)
{
    if (chosen.isEmpty())
        return;
    const QString path = with_extension(chosen, filter);
    if (const std::optional<QString> refused = picture::refusal(path)) {
        show_message(*refused);
        return;
    }
    // Asked here, for the name with its extension, whatever the dialog asked about the name
    // typed: no file is replaced that the user was not asked about.
    if (QFileInfo::exists(path)) {
        confirm_replace(path, question_.once(Answer([this, taken, path](bool replace) {
            if (replace)
                write(*taken, path);
        })));
        return;
    }
    write(*taken, path);
}
#endif

void PictureCommands::write(const picture::Snapshot& taken, const QString& path)
{
    if (const std::optional<QString> failure = picture::save(taken, path)) {
        show_message(*failure);
        return;
    }
    if (remember_folder)
        remember_folder(QFileInfo(path).absolutePath());
}

#ifdef Q_OS_WASM
// The browser has no printers for Qt: the PDF page opens in a tab of its own, where the
// browser's PDF viewer prints it. The page stays in the browser; nothing is sent anywhere.
void PictureCommands::print()
{
    const QByteArray pdf = picture::pdf(canvas_, name_);
    if (pdf.isEmpty()) {
        show_message(tr("印刷できませんでした。プリンターの設定を確かめてください。"));
        return;
    }
    using emscripten::val;
    const val view(emscripten::typed_memory_view(
        std::size_t(pdf.size()), reinterpret_cast<const unsigned char*>(pdf.constData())));
    val parts = val::array();
    // A copy: the view goes when the bytes do.
    parts.call<void>("push", val::global("Uint8Array").new_(view));
    val type = val::object();
    type.set("type", std::string("application/pdf"));
    const val url =
        val::global("URL").call<val>("createObjectURL", val::global("Blob").new_(parts, type));
    const val tab = val::global("window").call<val>("open", url, std::string("_blank"));
    if (tab.isNull() || tab.isUndefined())
        show_message(tr("印刷するページを開けませんでした。このページのポップアップを許可するか、"
                        "図を PDF で保存して印刷してください。"));
}
#else
void PictureCommands::print()
{
    if (question_.raise())
        return;
    // The printer lives as long as the answer: the print dialog's connections hold it, so that
    // it goes with the dialog, which keeps a pointer to it, and not before.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    printer->setDocName(name_);
    auto taken = std::make_shared<const picture::Snapshot>(picture::snapshot(canvas_, name_));
    set_up_printer(*printer, question_.once(Answer([this, printer, taken](bool accepted) {
        if (accepted && !picture::print(*taken, *printer))
            show_message(tr("印刷できませんでした。プリンターの設定を確かめてください。"));
    })));
}
#endif

void PictureCommands::ask_with_dialog(const QString& suggested, const FileAnswer& answer)
{
    const QStringList filters{tr(png_filter), tr(svg_filter), tr(pdf_filter)};
    auto* dialog = new QFileDialog(&window_, tr(save_title));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.front());
    // A name typed without an extension gets the filter's, before anything is asked about it;
    // whether to replace an existing file is asked by save_to, without a loop of the dialog's
    // own (QFileDialog asks with QMessageBox::warning).
    dialog->setDefaultSuffix(suffix_of(filters.front()));
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setDirectory(QFileInfo(suggested).absolutePath());
    dialog->selectFile(QFileInfo(suggested).fileName());
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        const QString suffix = suffix_of(filter);
        dialog->setDefaultSuffix(suffix);
        // The offered name follows the file type chosen.
        const QStringList typed = dialog->selectedFiles();
        if (typed.size() == 1 && picture::format_of(typed.front()) &&
            QFileInfo(typed.front()).suffix().toLower() != suffix)
            dialog->selectFile(QFileInfo(typed.front()).completeBaseName() + u'.' + suffix);
    });
    auto chosen = std::make_shared<QString>();
    connect(dialog, &QFileDialog::fileSelected, dialog,
            [chosen](const QString& path) { *chosen = path; });
    // Answered once the dialog is closed, so that what follows (a question, a message) comes
    // after it.
    connect(dialog, &QDialog::finished, dialog, [dialog, chosen, answer](int result) {
        answer(result == QDialog::Accepted ? *chosen : QString(), dialog->selectedNameFilter());
    });
    question_.open(dialog);
}

void PictureCommands::set_up_with_dialog(QPrinter& printer, const Answer& answer)
{
#ifdef Q_OS_WIN
    // Where Windows has no printer, Qt's printer makes PDF, and Windows' print dialog neither
    // shows for it nor answers: the commands would wait for that answer for good.
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        answer(false);
        show_message(tr("印刷できませんでした。プリンターの設定を確かめてください。"));
        return;
    }
#endif
    auto* dialog = new QPrintDialog(&printer, &window_);
    connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), dialog,
            [answer](QPrinter*) { answer(true); });
    connect(dialog, &QDialog::rejected, dialog, [answer] { answer(false); });
    question_.open(dialog);
}

} // namespace zukei
