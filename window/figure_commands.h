#pragma once

#include "figure/figure.h"
#include "window/one_dialog.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QWidget;

namespace zukei {

/// The figure-file commands of a window: 図形を保存… (Ctrl+Shift+S) writes the figure shown
/// to a .zukei file, 図形を開く… (Ctrl+O) asks for one to open, and in the browser 図形のリンクを
/// コピー puts a link to the page with the figure in its fragment on the clipboard. The opening
/// screen, which shows no figure, has only 図形を開く….
///
/// Opening is the shell's: a file chosen here is handed on by `open_file` (in the browser,
/// its name and contents by `open_content`), and the shell shows the figure's screen or the
/// message of what is wrong. As with the picture commands no dialog runs an event loop of its
/// own, one is open at a time, and an answer that comes after the window is gone is dropped.
class FigureCommands : public QObject {
    Q_OBJECT

public:
    /// `name` is the movement's name, which a new file is offered under; `current` gives the
    /// figure shown, and is empty on the opening screen.
    FigureCommands(QWidget& window, QString name,
                   std::function<figure::Figure()> current = nullptr);

    QList<QAction*> actions() const;

    /// Asks for a file name, then writes the figure shown then, ".zukei" added to a name
    /// without it, whole or not at all. A file that exists is replaced only when the user says
    /// so; a failure says why in one message. In the browser the file is downloaded.
    void save();
    /// Asks for a figure file to open.
    void open();
    /// The link to this page with the figure shown in its fragment, on the clipboard.
    void copy_link();
    bool asking() const { return question_.asking(); }

    /// Test seams, each of which may answer at once or later: what asks for the name to save
    /// under (given the suggested path) and for the file to open (an empty path when
    /// cancelled), what asks whether to replace `path`, and what shows a message.
    using PathAnswer = std::function<void(const QString& path)>;
    using Answer = std::function<void(bool yes)>;
    std::function<void(const QString& suggested, PathAnswer answer)> ask_save_name;
    std::function<void(const QString& folder, PathAnswer answer)> ask_open_name;
    std::function<void(const QString& path, Answer answer)> confirm_replace;
    std::function<void(const QString& message)> show_message;

    /// The frame a figure's points are checked against as a file is read: a figure with a
    /// point beyond it is not saved (nor put in a link), since it could not be opened.
    figure::FrameOf frame_of;
    /// Where the figure chosen by 図形を開く… goes: the shell opens it.
    std::function<void(const QString& path)> open_file;
    std::function<void(const QString& name, const QByteArray& contents)> open_content;

private:
    void save_to(const QByteArray& contents, const QString& chosen);
    void write(const QByteArray& contents, const QString& path);
    QString folder() const;
    std::optional<figure::Figure> savable();

    void ask_save_with_dialog(const QString& suggested, const PathAnswer& answer);
    void ask_open_with_dialog(const QString& folder, const PathAnswer& answer);

    QWidget& window_;
    QString name_;
    std::function<figure::Figure()> current_;
    QAction* save_ = nullptr;
    QAction* open_ = nullptr;
    QAction* copy_link_ = nullptr;
    /// The folder of the last figure file saved or opened from this window.
    QString last_folder_;
    OneDialog question_;
};

} // namespace zukei
