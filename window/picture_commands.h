#pragma once

#include "window/one_dialog.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QPrinter;
class QWidget;

namespace zukei {

class Canvas;
namespace picture {
struct Snapshot;
}

/// The picture commands of a movement screen: 図をコピー (Ctrl+C), 図を保存… (Ctrl+S) and
/// 印刷… (Ctrl+P), as actions of its window, so that their keys work anywhere in it and a menu
/// can list them. Each takes the picture the canvas shows when the command is given, before
/// any dialog opens.
///
/// No dialog runs an event loop of its own: each is opened window-modal and answered through
/// its signals, and the handler that opened it returns at once. One dialog of these commands
/// is open at a time; a save or print asked for meanwhile only brings it to the front. A dialog
/// open when the window goes is deleted with it, and an answer that comes after is dropped.
class PictureCommands : public QObject {
    Q_OBJECT

public:
    /// `name` is the movement's name, as the file and the drawing are named after it.
    PictureCommands(QWidget& window, const Canvas& canvas, QString name);

    QList<QAction*> actions() const { return {copy_, save_, print_}; }

    void copy() const;
    /// Asks for a file name, then writes the picture in the format the name or the chosen
    /// filter asks for, the filter's extension added to a name without one. A file of the
    /// final name that exists is replaced only when the user says so. A cancelled dialog does
    /// nothing; a failure says why in one message.
    void save();
    /// Shows the print dialog, A4 landscape, and prints the picture fitted on one page.
    void print();
    /// A save or print dialog (or the question whether to replace a file) is open.
    bool asking() const { return question_.asking(); }

    /// The answer to the file dialog: the chosen path and name filter, or an empty path when
    /// cancelled. The answer to a question and to the print dialog: true to go on.
    using FileAnswer = std::function<void(const QString& path, const QString& filter)>;
    using Answer = std::function<void(bool yes)>;

    /// Test seams, each of which may answer at once or later: what asks for the file name
    /// (given the suggested path), what shows a message, what asks whether to replace the
    /// existing file `path`, and what lets the user set up `printer` (which lives as long as
    /// `answer` does).
    std::function<void(const QString& suggested, FileAnswer answer)> ask_file_name;
    std::function<void(const QString& message)> show_message;
    std::function<void(const QString& path, Answer answer)> confirm_replace;
    std::function<void(QPrinter& printer, Answer answer)> set_up_printer;
    /// Where the last picture was saved, offered first for the next; and where to keep it.
    std::function<QString()> last_folder;
    std::function<void(const QString& folder)> remember_folder;

private:
    void save_to(const std::shared_ptr<const picture::Snapshot>& taken, const QString& chosen,
                 const QString& filter);
    void write(const picture::Snapshot& taken, const QString& path);

    void ask_with_dialog(const QString& suggested, const FileAnswer& answer);
    void set_up_with_dialog(QPrinter& printer, const Answer& answer);

    QWidget& window_;
    const Canvas& canvas_;
    QString name_;
    QAction* copy_ = nullptr;
    QAction* save_ = nullptr;
    QAction* print_ = nullptr;
    OneDialog question_;
};

} // namespace zukei
