#pragma once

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
    /// created (and runs its load step) as soon as the opening screen has been painted once,
    /// so that the pupil sees the opening screen without waiting for a window not yet shown.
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

signals:
    /// Every window is closed; the program ends.
    void program_ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_screen(Movement movement);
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
