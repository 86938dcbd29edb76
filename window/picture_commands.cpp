#include "window/picture_commands.h"

#include "canvas/canvas.h"
#include "picture/picture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <utility>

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

/// `path` with the extension of `filter` when it names no picture format of its own.
QString with_extension(const QString& path, const QString& filter)
{
    if (picture::format_of(path))
        return path;
    if (filter == PictureCommands::tr(svg_filter))
        return path + QStringLiteral(".svg");
    if (filter == PictureCommands::tr(pdf_filter))
        return path + QStringLiteral(".pdf");
    return path + QStringLiteral(".png");
}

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

    ask_file_name = [this](const QString& suggested, QString* filter) {
        const QString filters =
            QStringList{tr(png_filter), tr(svg_filter), tr(pdf_filter)}.join(QStringLiteral(";;"));
        return QFileDialog::getSaveFileName(&window_, tr(save_title), suggested, filters, filter);
    };
    show_message = [this](const QString& message) {
        QMessageBox::warning(&window_, tr(save_title), message);
    };
    set_up_printer = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, &window_);
        return dialog.exec() == QDialog::Accepted;
    };
}

void PictureCommands::copy() const
{
    QGuiApplication::clipboard()->setMimeData(picture::mime_data(canvas_, name_));
}

void PictureCommands::save() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString suggested =
        QDir(folder).filePath(picture::suggested_name(name_, QDateTime::currentDateTime()));
    QString filter = tr(png_filter);
    const QString chosen = ask_file_name(suggested, &filter);
    if (chosen.isEmpty())
        return;
    const QString path = with_extension(chosen, filter);
    if (const std::optional<QString> failure = picture::save(canvas_, path, name_))
        show_message(*failure);
}

void PictureCommands::print() const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    printer.setDocName(name_);
    if (!set_up_printer(printer))
        return;
    picture::print(canvas_, printer);
}

} // namespace zukei
