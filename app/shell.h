#pragma once

#include "figure/figure.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSize>

#include <memory>
#include <vector>

class QWidget;

namespace zukei {

class ViewedWindow;

class Form1;
class Form2;
class Form3;
class Form4;
class FigureCommands;
class MovementScreen;
class FrameClock;
enum class Movement;
class SharedViewChoices;

/// The largest client area a window takes, in pixels: that of an 8K display. A window
/// stretched beyond it would need gigabytes for its images (the window's own, and a
/// movement screen's two canvas layers).
inline constexpr QSize largest_client_size{7680, 4320};

/// Application-wide settings the program starts with, before any window is made.
void prepare_application();

/// The program's four windows and the moves between them. At most one window is visible
/// at a time; windows are created once and then only shown and hidden until the end.
class Shell : public QObject {
    Q_OBJECT

public:
    /// `choices`, when given, are the viewer's choices the windows share (grid, zoom, full
    /// screen); otherwise each window starts at its designed size without the grid.
    explicit Shell(FrameClock& clock, SharedViewChoices* choices = nullptr);
    ~Shell() override;

    /// Start-up: the opening screen is created and shown; the hidden translation screen is
    /// created (and runs its load step) as soon as the opening screen has been painted once
    /// (or the screen of a figure opened at once, which hides it), so that the pupil sees the
    /// opening screen without waiting for a window not yet shown. In the browser that first
    /// paint also tells the page that the program has started.
    void start();

    /// Closes the four windows in order, each at most once, and ends the program. A window
    /// that another client destroys on the X server ends the program the same way.
    void close_all();
    bool ended() const { return ended_; }

    Form1& form1() { return *form1_; }
    /// The translation screen, made now if the opening screen has not been painted yet.
    Form2& form2();
    bool translation_screen_made() const { return form2_ != nullptr; }
    /// The rotation and reflection screens, once they have been shown; null before.
    Form3* form3() { return form3_.get(); }
    Form4* form4() { return form4_.get(); }
    /// The windows made so far, the opening screen first.
    std::vector<const ViewedWindow*> windows() const;
    /// The window the pupil sees: the active one of those shown, else the first shown; null
    /// when none is shown.
    const ViewedWindow* shown_window() const;

    /// Opens the figure file at `path` (named on the command line, dropped on a window, chosen
    /// with 図形を開く…): its screen shows the figure in its start state and every other window
    /// is hidden. A file that cannot be opened gets one message, on the window shown, naming
    /// it and what is wrong, and nothing else changes.
    void open_file(const QString& path);
    /// The same for a file's contents, `name` naming it in a message (the browser's file
    /// picker), and for the fragment of the page's address (…#f=…).
    void open_contents(const QString& name, const QByteArray& contents);
    void open_link(const QString& fragment);

signals:
    /// Every window is closed; the program ends.
    void program_ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_screen(Movement movement);
    /// After the first window is painted: the translation screen is made, and in the browser
    /// the page is told that the program has started.
    void started();
    /// Shows `reading`'s figure, or its message naming `name`.
    void open_reading(const figure::Reading& reading, const QString& name);
    /// The frame of the screen a figure of `shape`'s kind is shown on, making that screen.
    figure::Frame frame_of(const figure::Shape& shape);
    /// The figure commands of the window shown (the opening screen's when none is).
    FigureCommands& shown_commands();
    /// Wires a window's figure commands and dropped files to the opening of figures.
    void connect_figures(FigureCommands& commands, QWidget& window);
    MovementScreen& screen(Movement movement);
    void adopt(MovementScreen& screen);
    /// Puts a top-level window given a size beyond its maximum back to its maximum; true if
    /// it did so (the resize that went too far is then not passed on).
    static bool hold_within_largest_size(QObject* watched);

    /// Sees the X server's word that a window is gone. Qt asks no close of the widget then,
    /// and the program would go on without a window to end it from.
    class WindowLoss : public QAbstractNativeEventFilter {
    public:
        explicit WindowLoss(Shell& shell) : shell_(shell) {}
        bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

    private:
        Shell& shell_;
    };
    bool is_window(quintptr id) const;

    /// Shows `window` as the shared choices say.
    void show_window(QWidget& window);

    FrameClock& clock_;
    WindowLoss window_loss_{*this};
    SharedViewChoices* choices_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<Form4> form4_;
    bool ended_ = false;
    bool form2_asked_ = false;
};

} // namespace zukei
