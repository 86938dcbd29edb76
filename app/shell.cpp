#include "app/shell.h"

#include "app/form1.h"
#include "canvas/canvas.h"
#include "translation/form2.h"
#include "rotation/form3.h"
#include "reflection/form4.h"
#include "window/font_check.h"
#include "window/fonts.h"
#include "app/language.h"
#include "window/figure_commands.h"
#include "window/window_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

#include <cstdint>

#ifdef Q_OS_WASM
#include <emscripten/val.h>
#include <string>
#endif

namespace zukei {

void prepare_application()
{
    // Lets the desktop tie the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zukei.zukei"));
#ifdef Q_OS_WASM
    add_embedded_faces();
#endif
    check_japanese_fonts();
    use_gothic_for_default_japanese();
    limit_drawing_threads();
}

namespace {

// The X protocol's DestroyNotify event as it comes from xcb (the layout of
// xcb_destroy_notify_event_t, fixed by the protocol); the xcb headers are not needed for it.
constexpr std::uint8_t x_destroy_notify = 17;
struct XDestroyNotify {
    std::uint8_t response_type; // the high bit marks an event sent by another client
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t event;
    std::uint32_t window;
};

} // namespace

Shell::Shell(FrameClock& clock, SharedViewChoices* choices) : clock_(clock), choices_(choices)
{
    QCoreApplication::instance()->installNativeEventFilter(&window_loss_);
}

Shell::~Shell()
{
    QCoreApplication::instance()->removeNativeEventFilter(&window_loss_);
}

bool Shell::WindowLoss::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const XDestroyNotify*>(message);
    if ((event->response_type & 0x7f) == x_destroy_notify && shell_.is_window(event->window)) {
        // Ended once Qt has finished with this event; an animation's pause then returns.
        QMetaObject::invokeMethod(&shell_, &Shell::close_all, Qt::QueuedConnection);
    }
    return false;
}

bool Shell::is_window(quintptr id) const
{
    // Only a window that has its X window now: Qt clears the id when it destroys one itself.
    const QWidget* windows[] = {form1_.get(), form2_.get(), form3_.get(), form4_.get()};
    for (const QWidget* window : windows) {
        if (window && id != 0 && window->internalWinId() == id)
            return true;
    }
    return false;
}

void Shell::start()
{
    form1_ = std::make_unique<Form1>();
    form1_->setMaximumSize(largest_client_size);
    connect(form1_.get(), &Form1::start_requested, this,
            [this](Movement movement) { show_screen(movement); });
    connect(form1_.get(), &Form1::close_all_requested, this, [this] { close_all(); });
    // The translation screen is made at start-up and runs its load step while hidden, once
    // the opening screen's first paint is on its way.
    form1_->installEventFilter(this);
    if (choices_)
        form1_->view().share(*choices_);
    connect_figures(form1_->figure_commands(), *form1_);
    show_window(*form1_);
}

void Shell::connect_figures(FigureCommands& commands, QWidget& window)
{
    commands.open_file = [this](const QString& path) { open_file(path); };
    commands.frame_of = [this](const figure::Shape& shape) { return frame_of(shape); };
    commands.open_content = [this](const QString& name, const QByteArray& contents) {
        open_contents(name, contents);
    };
    // After the drop has ended: opening hides the window it was dropped on.
    connect(
        static_cast<ViewedWindow*>(&window), &ViewedWindow::file_dropped, this,
        [this](const QString& path) { open_file(path); }, Qt::QueuedConnection);
}

figure::Frame Shell::frame_of(const figure::Shape& shape)
{
    const Movement movements[] = {Movement::Translation, Movement::Rotation, Movement::Reflection};
    const WorldFrame& frame = screen(movements[shape.index()]).designed_frame();
    return {frame.left, frame.right, frame.top, frame.bottom};
}

FigureCommands& Shell::shown_commands()
{
    MovementScreen* screens[] = {form2_.get(), form3_.get(), form4_.get()};
    for (MovementScreen* screen : screens) {
        if (screen && screen->isVisible())
            return screen->figure_commands();
    }
    return form1_->figure_commands();
}

void Shell::open_file(const QString& path)
{
    if (ended_ || !form1_)
        return;
    open_reading(figure::from_file(path, [this](const figure::Shape& s) { return frame_of(s); }),
                 QDir::toNativeSeparators(path));
}

void Shell::open_contents(const QString& name, const QByteArray& contents)
{
    if (ended_ || !form1_)
        return;
    open_reading(
        figure::from_json(contents, [this](const figure::Shape& s) { return frame_of(s); }), name);
}

void Shell::open_link(const QString& fragment)
{
    if (ended_ || !form1_)
        return;
    open_reading(
        figure::from_link(fragment, [this](const figure::Shape& s) { return frame_of(s); }),
        tr("図形のリンク"));
}

void Shell::open_reading(const figure::Reading& reading, const QString& name)
{
    if (!reading.figure) {
        shown_commands().show_message(figure::open_failure(name, reading.error));
        return;
    }
    const Movement movements[] = {Movement::Translation, Movement::Rotation, Movement::Reflection};
    MovementScreen& shown = screen(movements[reading.figure->shape.index()]);
    MovementScreen* screens[] = {form2_.get(), form3_.get(), form4_.get()};
    for (MovementScreen* other : screens) {
        if (other && other != &shown && other->isVisible())
            other->step_aside();
    }
    // The figure's grid goes to the shared choices before the window takes them.
    shown.show_figure(*reading.figure);
    show_window(shown);
    shown.raise();
    shown.activateWindow();
    form1_->hide();
    // Opened at start-up, before the opening screen was painted, which it never will be now.
    if (!form2_asked_)
        started();
}

void Shell::show_window(QWidget& window)
{
    WindowView* view = window.findChild<WindowView*>(QString(), Qt::FindDirectChildrenOnly);
    if (choices_ && view)
        view->show_window();
    else
        window.show();
}

bool Shell::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && hold_within_largest_size(watched))
        return true;
    if (watched == form1_.get() && event->type() == QEvent::Paint && !form2_asked_)
        started();
    return QObject::eventFilter(watched, event);
}

void Shell::started()
{
    form2_asked_ = true;
    QTimer::singleShot(0, this, [this] {
#ifdef Q_OS_WASM
        // The page's sign that the program is drawn (web/index.html and whatever drives the
        // page wait for it).
        emscripten::val::global("document")["documentElement"].call<void>(
            "setAttribute", std::string("data-zukei"), std::string("started"));
#endif
        if (!ended_)
            form2();
    });
}

bool Shell::hold_within_largest_size(QObject* watched)
{
    // A window manager keeps a window within its maximum size; with none, the X server gives
    // a window whatever size another client asks for (32767 pixels square, say), and the
    // window's own image alone would take gigabytes. The window goes back to its maximum at
    // once, before anything is laid out or painted at the size it was given.
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow())
        return false;
    const QSize held = window->size().boundedTo(window->maximumSize());
    if (held == window->size())
        return false;
    window->resize(held);
    return true;
}

std::vector<const ViewedWindow*> Shell::windows() const
{
    std::vector<const ViewedWindow*> made;
    const ViewedWindow* all[] = {form1_.get(), form2_.get(), form3_.get(), form4_.get()};
    for (const ViewedWindow* window : all) {
        if (window)
            made.push_back(window);
    }
    return made;
}

const ViewedWindow* Shell::shown_window() const
{
    const ViewedWindow* first = nullptr;
    for (const ViewedWindow* window : windows()) {
        if (!window->isVisible())
            continue;
        if (window == QApplication::activeWindow())
            return window;
        if (!first)
            first = window;
    }
    return first;
}

Form2& Shell::form2()
{
    if (!form2_) {
        form2_ = std::make_unique<Form2>(clock_);
        adopt(*form2_);
    }
    return *form2_;
}

void Shell::adopt(MovementScreen& screen)
{
    screen.setMaximumSize(largest_client_size);
    screen.installEventFilter(this);
    screen.add_menu_action(language_entry(screen, current_language()));
    connect_figures(screen.figure_commands(), screen);
    if (choices_)
        screen.view().share(*choices_);
    connect(&screen, &MovementScreen::opening_requested, this, [this] {
        if (!ended_)
            show_window(*form1_);
    });
    connect(&screen, &MovementScreen::close_all_requested, this, [this] { close_all(); });
}

MovementScreen& Shell::screen(Movement movement)
{
    switch (movement) {
    case Movement::Rotation:
        if (!form3_) {
            form3_ = std::make_unique<Form3>(clock_);
            adopt(*form3_);
        }
        return *form3_;
    case Movement::Reflection:
        if (!form4_) {
            form4_ = std::make_unique<Form4>(clock_);
            adopt(*form4_);
        }
        return *form4_;
    case Movement::Translation:
    case Movement::None:
        break;
    }
    return form2();
}

void Shell::show_screen(Movement movement)
{
    if (ended_)
        return;
    MovementScreen& shown = screen(movement);
    show_window(shown);
    shown.raise();
    shown.activateWindow();
    // The start figure goes on when the screen is opened from here, not whenever the
    // window system activates it: coming back from another program keeps the pupil's work.
    shown.activation_step();
    form1_->hide();
}

void Shell::close_all()
{
    if (ended_)
        return;
    ended_ = true;
    // The program ends here: an animation under way draws no further frame.
    MovementScreen* screens[] = {form2_.get(), form3_.get(), form4_.get()};
    for (MovementScreen* screen : screens) {
        if (screen)
            screen->animator().cancel();
    }
    QWidget* windows[] = {form1_.get(), form2_.get(), form3_.get(), form4_.get()};
    for (QWidget* window : windows) {
        if (window)
            window->close();
    }
    emit program_ended();
}

} // namespace zukei
