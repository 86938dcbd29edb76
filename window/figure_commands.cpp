/*
 * Gives a window its actions for saving and opening a figure and, in the browser build, for
 * copying it as a link. Saving on the desktop is a chain of answers: the figure is checked and
 * turned into bytes, a path is asked for and given its suffix, replacing an existing file is
 * confirmed, and only then are the bytes written. Opening merely obtains a path or contents and
 * hands them to a callback, if one is set. Both share `question_` for their dialogs and
 * `last_folder_` for where the next one starts.
 */
#include "window/figure_commands.h"

#include "picture/picture.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>

#include <memory>
#include <utility>

#ifdef Q_OS_WASM
#include <emscripten/val.h>
#include <string>
#endif

namespace zukei {

namespace {

// Only marked for translation here; `tr` looks them up at use, so the context must stay the
// class's qualified name.
constexpr const char* file_filter =
    QT_TRANSLATE_NOOP("zukei::FigureCommands", "図形ファイル (*.zukei)");
constexpr const char* save_title = QT_TRANSLATE_NOOP("zukei::FigureCommands", "図形を保存");
constexpr const char* open_title = QT_TRANSLATE_NOOP("zukei::FigureCommands", "図形を開く");

// The shortcut works only because the action is added to the window, which also owns it.
QAction* command(QWidget& window, const QString& text, const QKeySequence& key)
{
    auto* action = new QAction(text, &window);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

/// `path` ending in ".zukei": a name typed with another ending keeps it and gets this one.
QString with_suffix(const QString& path)
{
    // Only the part after the last dot counts, in either case: "a.ZUKEI" stays as it is, "a.txt"
    // becomes "a.txt.zukei".
    if (QFileInfo(path).suffix().compare(figure::file_suffix, Qt::CaseInsensitive) == 0)
        return path;
    return path + u'.' + figure::file_suffix;
}

} // namespace

FigureCommands::FigureCommands(QWidget& window, QString name,
                               std::function<figure::Figure()> current)
    : QObject(&window), window_(window), name_(std::move(name)), current_(std::move(current))
{
    // Without a `current` function there is no figure to take, so the window gets the open command
    // alone.
    if (current_) {
        save_ = command(window, tr("図形を保存…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        connect(save_, &QAction::triggered, this, &FigureCommands::save);
    }
    open_ = command(window, tr("図形を開く…"), QKeySequence::Open);
    connect(open_, &QAction::triggered, this, &FigureCommands::open);
#ifdef Q_OS_WASM
    if (current_) {
        copy_link_ = new QAction(tr("図形のリンクをコピー"), &window);
        window.addAction(copy_link_);
        connect(copy_link_, &QAction::triggered, this, &FigureCommands::copy_link);
    }
#endif
    // The commands ask and report only through these four functions, so replacing one changes how
    // the user is asked without touching the flow.
    ask_save_name = [this](const QString& suggested, const PathAnswer& answer) {
        ask_save_with_dialog(suggested, answer);
    };
    ask_open_name = [this](const QString& folder, const PathAnswer& answer) {
        ask_open_with_dialog(folder, answer);
    };
    confirm_replace = [this](const QString& path, const Answer& answer) {
        question_.confirm_replace(window_, tr(save_title), path, answer);
    };
    show_message = [this](const QString& message) { show_warning(window_, message); };
}

QList<QAction*> FigureCommands::actions() const
{
    QList<QAction*> out;
    for (QAction* action : {save_, open_, copy_link_}) {
        if (action)
            out << action;
    }
    return out;
}

// The remembered folder may have been removed since, so it is tested at each call; the documents
// folder and then the home folder stand in for it.
QString FigureCommands::folder() const
{
    QString folder = last_folder_;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder;
}

// Calls `current_` untested, so callers must check it first. Without `frame_of` the distance check
// is skipped and every figure passes; a refusal has already been shown when nothing is returned.
std::optional<figure::Figure> FigureCommands::savable()
{
    figure::Figure figure = current_();
    const QString far =
        frame_of ? figure::unreachable_point(figure.shape, frame_of(figure.shape)) : QString();
    if (far.isEmpty())
        return figure;
    show_message(tr("点 %1 が画面から遠すぎるので、この図形は保存できません。"
                    "点を画面の近くへ動かしてください。")
                     .arg(far));
    return std::nullopt;
}

void FigureCommands::save()
{
    if (!current_ || question_.raise())
        return;
    // The figure of now: the pupil may go on dragging while the dialog is open.
    const std::optional<figure::Figure> figure = savable();
    if (!figure)
        return;
    const QByteArray contents = figure::to_json(*figure);
    // Only the last extension of the suggested picture name is dropped, to be replaced by the
    // figure suffix.
    const QString base =
        QFileInfo(picture::suggested_name(name_, QDateTime::currentDateTime())).completeBaseName();
#ifdef Q_OS_WASM
    QFileDialog::saveFileContent(contents, base + u'.' + figure::file_suffix);
#else
    ask_save_name(QDir(folder()).filePath(base + u'.' + figure::file_suffix),
                  question_.once(PathAnswer(
                      [this, contents](const QString& path) { save_to(contents, path); })));
#endif
}

void FigureCommands::save_to(const QByteArray& contents, const QString& chosen)
{
    if (chosen.isEmpty())
        return;
    // The suffix comes first so that the refusal and the existence test concern the name really
    // written: "fig" typed beside an existing "fig.zukei" must lead to the question.
    const QString path = with_suffix(chosen);
    if (const std::optional<QString> refused = picture::place_refusal(path)) {
        show_message(*refused);
        return;
    }
    if (QFileInfo::exists(path)) {
        // Contents and path are captured by value, as the answer may come after this call has
        // returned.
        confirm_replace(path, question_.once(Answer([this, contents, path](bool replace) {
            if (replace)
                write(contents, path);
        })));
        return;
    }
    write(contents, path);
}

void FigureCommands::write(const QByteArray& contents, const QString& path)
{
    if (const std::optional<QString> failure = picture::write_whole(path, contents)) {
        show_message(*failure);
        return;
    }
    // Reached only after a successful write, so a folder that failed is not offered next time.
    last_folder_ = QFileInfo(path).absolutePath();
}

void FigureCommands::open()
{
#ifdef Q_OS_WASM
    // The browser's file picker; nothing of the file leaves the page.
    QFileDialog::getOpenFileContent(
        tr(file_filter),
        [guard = QPointer<FigureCommands>(this)](const QString& name, const QByteArray& contents) {
            // The picker can answer after this object is gone, when the guard is null; an empty
            // name means that nothing was chosen.
            if (guard && !name.isEmpty() && guard->open_content)
                guard->open_content(name, contents);
        });
#else
    if (question_.raise())
        return;
    ask_open_name(folder(), question_.once(PathAnswer([this](const QString& path) {
        if (path.isEmpty())
            return;
        // Remembered before the file is handed on, so the folder is kept even if the file turns
        // out to be unreadable.
        last_folder_ = QFileInfo(path).absolutePath();
        if (open_file)
            open_file(path);
    })));
#endif
}

void FigureCommands::copy_link()
{
    if (!current_)
        return;
    const std::optional<figure::Figure> figure = savable();
    if (!figure)
        return;
#ifdef Q_OS_WASM
    using emscripten::val;
    const val location = val::global("location");
    // Put together from its parts to leave out a fragment already in the address, which would
    // otherwise stand before the new "#f=".
    const QString page = QString::fromStdString(location["origin"].as<std::string>() +
                                                location["pathname"].as<std::string>() +
                                                location["search"].as<std::string>());
#else
    const QString page;
#endif
    QGuiApplication::clipboard()->setText(page + QStringLiteral("#f=") +
                                          QString::fromLatin1(figure::to_link(*figure)));
}

void FigureCommands::ask_save_with_dialog(const QString& suggested, const PathAnswer& answer)
{
    auto* dialog = new QFileDialog(&window_, tr(save_title));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(tr(file_filter));
    // This completes only a name typed without an extension; `with_suffix` deals with "fig.txt".
    dialog->setDefaultSuffix(figure::file_suffix);
    // Whether to replace a file is asked by save_to, for the name with its extension.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setDirectory(QFileInfo(suggested).absolutePath());
    dialog->selectFile(QFileInfo(suggested).fileName());
    // The path comes with one signal and the outcome with another, so both handlers share this
    // string. Cancelling answers with an empty path, which `save_to` takes as no choice.
    auto chosen = std::make_shared<QString>();
    connect(dialog, &QFileDialog::fileSelected, dialog,
            [chosen](const QString& path) { *chosen = path; });
    connect(dialog, &QDialog::finished, dialog, [chosen, answer](int result) {
        answer(result == QDialog::Accepted ? *chosen : QString());
    });
    question_.open(dialog);
}

void FigureCommands::ask_open_with_dialog(const QString& folder, const PathAnswer& answer)
{
    auto* dialog = new QFileDialog(&window_, tr(open_title), folder, tr(file_filter));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    auto chosen = std::make_shared<QString>();
    connect(dialog, &QFileDialog::fileSelected, dialog,
            [chosen](const QString& path) { *chosen = path; });
    // Answers on every way of closing, with an empty path unless the dialog was accepted; `open`
    // then leaves the remembered folder alone.
    connect(dialog, &QDialog::finished, dialog, [chosen, answer](int result) {
        answer(result == QDialog::Accepted ? *chosen : QString());
    });
    question_.open(dialog);
}

} // namespace zukei
