#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QPrinter;
class QWidget;

namespace zukei {

class Canvas;

/// The picture commands of a movement screen: 図をコピー (Ctrl+C), 図を保存… (Ctrl+S) and
/// 印刷… (Ctrl+P), as actions of its window, so that their keys work anywhere in it and a menu
/// can list them. Each takes the picture the canvas shows when it runs.
class PictureCommands : public QObject {
    Q_OBJECT

public:
    /// `name` is the movement's name, as the file and the drawing are named after it.
    PictureCommands(QWidget& window, const Canvas& canvas, QString name);

    QList<QAction*> actions() const { return {copy_, save_, print_}; }

    void copy() const;
    /// Asks for a file name, then writes the picture in the format the name or the chosen
    /// filter asks for. A cancelled dialog does nothing; a failure says why in one message.
    void save() const;
    /// Shows the print dialog, A4 landscape, and prints the picture fitted on one page.
    void print() const;

    /// Test seams: what asks for the file name (given the suggested path, it returns the
    /// chosen one and the chosen filter, or an empty path when cancelled), what shows a
    /// message, and what lets the user set up the printer (false when cancelled).
    std::function<QString(const QString& suggested, QString* filter)> ask_file_name;
    std::function<void(const QString& message)> show_message;
    std::function<bool(QPrinter& printer)> set_up_printer;

private:
    QWidget& window_;
    const Canvas& canvas_;
    QString name_;
    QAction* copy_ = nullptr;
    QAction* save_ = nullptr;
    QAction* print_ = nullptr;
};

} // namespace zukei
