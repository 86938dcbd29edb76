#include "tests/exerciser/session.h"

#include "window/controls.h"
#include "tests/exerciser/failure_report.h"
#include "app/form1.h"
#include "translation/form2.h"
#include "rotation/form3.h"
#include "reflection/form4.h"
#include "tests/exerciser/mode_tables.h"
#include "tests/exerciser/pixmap_names.h"
#include "screen/animator.h"
#include "window/figure_commands.h"
#include "window/picture_commands.h"
#include "tests/exerciser/random_stream.h"
#include "app/shell.h"
#include "window/window_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <malloc.h>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zukei::exerciser {

namespace {

using Clock = std::chrono::steady_clock;

/// The frame clock of the exercised program: each frame comes at once, from the call that
/// started its animation, and inside each pause it lets the session send more input, as a
/// pupil clicking between two frames would.
class ExerciseClock final : public FrameClock {
public:
    std::function<void()> during_pause;
    /// Called as a pause begins and as it has run the pending events.
    std::function<void()> on_wait, after_wait;
    /// Whether the pauses last their real time.
    bool real_pace = false;

    void call_after(int ms, QObject* context, std::function<void()> due) override
    {
        calls_.push_back({ms, context, std::move(due)});
        if (running_)
            return;
        running_ = true;
        while (!calls_.empty()) {
            Call call = std::move(calls_.front());
            calls_.pop_front();
            wait(call.ms);
            if (call.context)
                call.due();
        }
        running_ = false;
    }

private:
    struct Call {
        int ms;
        QPointer<QObject> context;
        std::function<void()> due;
    };

    void wait(int ms)
    {
        if (on_wait)
            on_wait();
        if (real_pace) {
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < ms) {
                QCoreApplication::processEvents(QEventLoop::AllEvents |
                                                    QEventLoop::WaitForMoreEvents,
                                                int(ms - clock.elapsed()));
            }
        } else {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        if (after_wait)
            after_wait();
        if (during_pause)
            during_pause();
    }

    std::deque<Call> calls_;
    bool running_ = false;
};

/// The process's resident memory, in kB (from /proc), or 0 where there is none to read.
long long resident_kb()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long long kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmRSS: %lld kB", &kb) == 1)
            break;
    }
    std::fclose(status);
    return kb;
}

/// Ends the process, with the seed and the event, when one top-level event runs too long:
/// a hang is a failure to replay, not a stuck test run.
class Watchdog {
public:
    explicit Watchdog(int seconds) : bound_(seconds), thread_([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void begin()
    {
        const std::lock_guard lock(mutex_);
        started_ = Clock::now();
        running_ = true;
    }
    void end()
    {
        const std::lock_guard lock(mutex_);
        running_ = false;
    }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, std::chrono::milliseconds(200));
            if (running_ && Clock::now() - started_ > bound_) {
                std::fprintf(stderr, "exerciser: HANG: one event has run for more than %d s\n",
                             int(bound_.count()));
                FailureReport::record(FailureKind::Hang);
                std::_Exit(int(FailureKind::Hang));
            }
        }
    }

    std::chrono::seconds bound_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool running_ = false;
    Clock::time_point started_;
    std::thread thread_;
};

/// Qt's warnings are faults of the run: a painter on a null image, a window the platform
/// cannot make. They are gathered here and reported with the invariants.
QStringList* qt_warnings = nullptr;
bool trace_messages = false;

void on_qt_message(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg) {
        if (trace_messages)
            std::fprintf(stderr, "qt: %s\n", qPrintable(message));
        return;
    }
    // The offscreen platform says so of every window operation it leaves to a window manager.
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    // Said by Qt's xcb platform on a real X server, and no fault of the program's:
    for (const QLatin1String harmless : {
             // a window state set while the server is still mapping the window (full screen
             // toggled right after a show); the state is set again once the map is seen;
             QLatin1String("internal error:  void QXcbWindow::setNetWmStateOnUnmappedWindow() "
                           "called on mapped window"),
             // a copy to the clipboard when the X server has another client holding the
             // selection or none to take it (Xvfb has no clipboard manager);
             QLatin1String("QXcbClipboard: Cannot set X11 selection owner"),
         }) {
        if (message == harmless)
            return;
    }
    std::fprintf(stderr, "qt warning: %s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
    if (qt_warnings)
        *qt_warnings << QStringLiteral("Qt: ") + message;
}

/// Which canvas each mouse event sent reaches, by the number of the send that is under way
/// (sends nest: a release that clicks a button runs an animation with more input in it); with
/// --trace, also where each press and release arrives.
class MouseLog : public QObject {
public:
    bool trace = false;
    int send = 0;
    std::vector<std::pair<int, const MovementScreen*>> reached;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseMove)
            return false;
        if (auto* canvas = qobject_cast<CanvasView*>(watched))
            reached.emplace_back(send, qobject_cast<const MovementScreen*>(canvas->parent()));
        if (trace && type != QEvent::MouseMove && watched->isWidgetType())
            std::fprintf(stderr, "      (%s reaches %s)\n",
                         type == QEvent::MouseButtonPress ? "press" : "release",
                         watched->metaObject()->className());
        return false;
    }

    /// The screen whose canvas send number `number` reached, or null.
    const MovementScreen* screen_reached(int number) const
    {
        for (const auto& [n, screen] : reached) {
            if (n == number)
                return screen;
        }
        return nullptr;
    }
};

std::vector<WorldPoint> stored_points(const MovementScreen& screen)
{
    if (const auto* form = qobject_cast<const Form2*>(&screen))
        return {form->scene().point_a(), form->scene().point_b(), form->scene().point_c(),
                form->scene().point_p(), form->scene().point_q(), form->scene().green_point()};
    if (const auto* form = qobject_cast<const Form3*>(&screen))
        return {form->scene().point_a(), form->scene().point_b(), form->scene().point_c(),
                form->scene().point_o()};
    if (const auto* form = qobject_cast<const Form4*>(&screen))
        return {form->scene().point_a(), form->scene().point_b(), form->scene().point_c(),
                form->scene().axis_p1(), form->scene().axis_p2()};
    return {};
}

/// Notes whether the window watched has been hidden since it was last set.
class HideWatch : public QObject {
public:
    void watch(QWidget* window)
    {
        if (watched_)
            watched_->removeEventFilter(this);
        watched_ = window;
        hidden = false;
        if (window)
            window->installEventFilter(this);
    }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == watched_ && event->type() == QEvent::Hide)
            hidden = true;
        return false;
    }
    bool hidden = false;

private:
    QPointer<QWidget> watched_;
};

DragState drag_state_of(const MovementScreen& screen)
{
    if (const auto* form = qobject_cast<const Form2*>(&screen))
        return form->drag_state();
    if (const auto* form = qobject_cast<const Form3*>(&screen))
        return form->drag_state();
    if (const auto* form = qobject_cast<const Form4*>(&screen))
        return form->drag_state();
    return DragState::Idle;
}

bool is_close_button(const QAbstractButton* button)
{
    return button->text() == QStringLiteral("すべて閉じる") ||
           button->text() == QStringLiteral("閉じる");
}

QString describe(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QStringLiteral("\"%1\"").arg(button->text());
    return QString::fromLatin1(widget->metaObject()->className());
}

const std::vector<QString>& angle_tokens()
{
    static const std::vector<QString> tokens{
        QStringLiteral("0"),
        QStringLiteral("45"),
        QStringLiteral("90"),
        QStringLiteral("180"),
        QStringLiteral("360"),
        QStringLiteral("361"),
        QStringLiteral("-1"),
        QStringLiteral("-0"),
        QStringLiteral("+5"),
        QStringLiteral("1e999"),
        QStringLiteral("-1e999"),
        QStringLiteral("1e-999"),
        QStringLiteral("1e308"),
        QStringLiteral("1.7976931348623157e308"),
        QStringLiteral("4.9e-324"),
        QStringLiteral("1e-320"),
        QStringLiteral("abc"),
        QStringLiteral("30度"),
        QStringLiteral("１２０"),
        QStringLiteral("　45"),
        QStringLiteral("45.5"),
        QStringLiteral("0.0000001"),
        QStringLiteral("1e"),
        QStringLiteral("e5"),
        QStringLiteral(".5"),
        QStringLiteral("5."),
        QStringLiteral("-.5e1"),
        QStringLiteral(" 4 5 "),
        QStringLiteral("\t90\n"),
        QStringLiteral("NaN"),
        QStringLiteral("inf"),
        QStringLiteral("0x1A"),
        QStringLiteral("360.00000000000001"),
        QStringLiteral("359.99999999999999"),
        QStringLiteral("1e+"),
        QStringLiteral("--5"),
        QStringLiteral("+-5"),
        QString(),
    };
    return tokens;
}

/// The point of the screen's figure that lies too far off its designed frame for a figure
/// file, or nothing.
QString figure_out_of_reach(const MovementScreen& screen)
{
    const WorldFrame& f = screen.designed_frame();
    return figure::unreachable_point(screen.figure().shape, {f.left, f.right, f.top, f.bottom});
}

/// Characters a pupil might type into the angle box, full-width ones included.
const QString& typed_characters()
{
    static const QString characters =
        QStringLiteral("0123456789012345-+.eE ,abxyz\t０１２３４５６７８９．－度　");
    return characters;
}

} // namespace

class Session {
public:
    explicit Session(const Options& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    int run();

private:
    void start_program();
    void restart_program();
    /// Runs one top-level step and checks the invariants after it. False on a fault.
    bool top_level(const QString& name, const std::function<void()>& step);
    QStringList faults();
    void during_pause();

    // The random input.
    void random_action(RandomStream& rng, int depth);
    void movement_screen_action(MovementScreen& screen, RandomStream& rng, int depth);
    void opening_screen_action(Form1& form, RandomStream& rng, int depth);
    void click_control(QAbstractButton* control, RandomStream& rng, int depth);
    void close_action(QWidget* window, RandomStream& rng, int depth);
    void mouse_action(MovementScreen& screen, RandomStream& rng, int depth);
    void angle_box_action(QLineEdit* box, RandomStream& rng, int depth);
    void key_action(QWidget* window, RandomStream& rng, int depth);
    void resize_action(QWidget* window, RandomStream& rng, int depth);

    QPointF pointer_target(MovementScreen& screen, RandomStream& rng);
    void send_mouse(QWidget* window, QEvent::Type type, QPointF at, Qt::MouseButton button,
                    RandomStream& rng);
    void release_all(QWidget* window, RandomStream& rng);
    void let_go_elsewhere(QWidget* window, RandomStream& rng);

    // The scripted visit of every screen.
    bool run_tour();
    void tour_click(QAbstractButton* control);
    void tour_drag(MovementScreen& screen, WorldPoint from, WorldPoint to);
    void tour_resize(QWidget* window, QSize size);
    void tour_at_next_pause(std::function<void()> action);
    void tour_menu(QWidget& window, WindowView& view);

    QWidget* visible_window() const;
    int visible_windows() const;
    std::vector<MovementScreen*> screens() const;
    /// Makes every screen's picture commands answer their dialogs at once.
    void answer_picture_dialogs();
    void trace(int depth, const QString& what) const;

    const Options options_;
    MouseLog mouse_log_;
    std::unique_ptr<ExerciseClock> clock_;
    std::unique_ptr<Shell> shell_;
    Watchdog watchdog_;

    RandomStream* rng_ = nullptr; ///< the stream of the top-level event that runs
    int depth_ = 0;
    std::function<void()> tour_pause_action_;
    QStringList warnings_;
    /// Where the pictures saved from the menu go, and how many were asked for.
    QTemporaryDir pictures_;
    int picture_saves_ = 0;
    /// The figure file saved last, which 図形を開く… opens; empty before the first.
    QString last_figure_;
    QStringList pause_faults_;

    Qt::MouseButtons held_;
    QPointF pointer_;
    QPointer<QWidget> press_window_; ///< where the held buttons were first pressed
    int sends_ = 0;                  ///< mouse events sent so far
    HideWatch press_window_hidden_;
    ulong timestamp_ = 1000;

    // Figures for the summary.
    std::int64_t nested_ = 0;
    std::int64_t pauses_ = 0;
    std::int64_t runs_ = 0;
    std::int64_t clicks_ = 0;
    std::int64_t mouse_ = 0;
    std::int64_t keys_ = 0;
    std::int64_t texts_ = 0;
    std::int64_t resizes_ = 0;
    // The longest the program kept away from its event loop, and since when it has.
    Clock::time_point away_since_;
    double worst_response_ms_ = 0.0;
    QStringList response_faults_;
    void note_response();
    long long resident_after_restart();
    long long rss_start_kb_ = 0;
    std::int64_t closes_ = 0;
};

Session::Session(const Options& options) : options_(options), watchdog_(options.hang_seconds)
{
    qt_warnings = &warnings_;
    trace_messages = options.trace;
    qInstallMessageHandler(on_qt_message);
    mouse_log_.trace = options.trace;
    qApp->installEventFilter(&mouse_log_);
}

Session::~Session()
{
    shell_.reset();
    clock_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qInstallMessageHandler(nullptr);
    qt_warnings = nullptr;
}

void Session::start_program()
{
    ++runs_;
    clock_ = std::make_unique<ExerciseClock>();
    clock_->during_pause = [this] { during_pause(); };
    clock_->on_wait = [this] { note_response(); };
    clock_->after_wait = [this] { away_since_ = Clock::now(); };
    shell_ = std::make_unique<Shell>(*clock_);
    shell_->start();
    QCoreApplication::processEvents();
}

void Session::restart_program()
{
    shell_.reset();
    clock_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // The pictures of the ended run's controls go with its windows, names and all, as they
    // go with a process.
    empty_pixmap_cache();
    start_program();
    // Buttons still held when the program ended go up over the new one's opening screen.
    RandomStream fixed(3);
    release_all(&shell_->form1(), fixed);
}

int Session::visible_windows() const
{
    int visible = 0;
    QWidget* windows[] = {&shell_->form1(), &shell_->form2(), shell_->form3(), shell_->form4()};
    for (QWidget* window : windows) {
        if (window && window->isVisible())
            ++visible;
    }
    return visible;
}

QWidget* Session::visible_window() const
{
    QWidget* windows[] = {&shell_->form1(), &shell_->form2(), shell_->form3(), shell_->form4()};
    for (QWidget* window : windows) {
        if (window && window->isVisible())
            return window;
    }
    return nullptr;
}

void Session::answer_picture_dialogs()
{
    // The file and print dialogs wait for a person: here each is answered at once. A save
    // goes to a folder of the session's own, as PNG, SVG and PDF in turn, or is cancelled,
    // and replaces a file of the same name (saved earlier in the same minute); printing is
    // cancelled.
    for (MovementScreen* screen : screens()) {
        PictureCommands& commands = screen->picture_commands();
        commands.ask_file_name = [this](const QString& suggested,
                                        const PictureCommands::FileAnswer& answer) {
            static const char* const answers[] = {"png", "svg", "pdf", nullptr};
            const char* format = answers[picture_saves_++ % std::size(answers)];
            if (!format) {
                answer(QString(), QString());
                return;
            }
            answer(pictures_.filePath(QFileInfo(suggested).completeBaseName() + QLatin1Char('.') +
                                      QLatin1String(format)),
                   QString());
        };
        commands.show_message = [this, screen](const QString& message) {
            // A canvas of no size has no picture to save, and the program says so.
            if (screen->canvas().size().isEmpty())
                return;
            warnings_ << QStringLiteral("a picture could not be saved: ") + message;
        };
        commands.confirm_replace = [](const QString&, const PictureCommands::Answer& answer) {
            answer(true);
        };
        commands.set_up_printer = [](QPrinter&, const PictureCommands::Answer& answer) {
            answer(false);
        };
    }
    // Figures are saved to the same folder, one file a screen, and 図形を開く… opens the one
    // saved last, or is cancelled before any. Every one of them must open again.
    std::vector<std::pair<FigureCommands*, MovementScreen*>> figures{
        {&shell_->form1().figure_commands(), nullptr}};
    for (MovementScreen* screen : screens())
        figures.emplace_back(&screen->figure_commands(), screen);
    for (auto [commands, screen] : figures) {
        commands->ask_save_name = [this](const QString& suggested,
                                         const FigureCommands::PathAnswer& answer) {
            last_figure_ = pictures_.filePath(QFileInfo(suggested).baseName().section(u'_', 0, 0) +
                                              QStringLiteral(".zukei"));
            answer(last_figure_);
        };
        commands->ask_open_name = [this](const QString&, const FigureCommands::PathAnswer& answer) {
            answer(last_figure_);
        };
        commands->confirm_replace = [](const QString&, const FigureCommands::Answer& answer) {
            answer(true);
        };
        commands->show_message = [this, screen](const QString& message) {
            // A point dragged farther off the screen than a file may carry is not saved, and
            // the program says so.
            if (screen && !figure_out_of_reach(*screen).isEmpty())
                return;
            warnings_ << QStringLiteral("a figure could not be saved or opened: ") + message;
        };
    }
}

std::vector<MovementScreen*> Session::screens() const
{
    std::vector<MovementScreen*> all{&shell_->form2()};
    if (shell_->form3())
        all.push_back(shell_->form3());
    if (shell_->form4())
        all.push_back(shell_->form4());
    return all;
}

void Session::trace(int depth, const QString& what) const
{
    if (options_.trace)
        std::fprintf(stderr, "%*s%s\n", 2 * depth, "", qPrintable(what));
}

QStringList Session::faults()
{
    QStringList found = warnings_ + pause_faults_ + response_faults_;
    warnings_.clear();
    pause_faults_.clear();
    response_faults_.clear();

    const int visible = visible_windows();
    if (shell_->ended() ? visible != 0 : visible != 1)
        found << QStringLiteral("%1 windows visible%2")
                     .arg(visible)
                     .arg(shell_->ended() ? QStringLiteral(" after the end") : QString());

    // A close action inside an animation ends the program at that pause: the animation
    // returns at once without its end steps, and what its screen holds is never seen again.
    if (shell_->ended())
        return found;

    found += form1_faults(shell_->form1());
    found += form2_faults(shell_->form2());
    if (const Form3* form = shell_->form3())
        found += form3_faults(*form);
    if (const Form4* form = shell_->form4())
        found += form4_faults(*form);

    return found;
}

void Session::during_pause()
{
    ++pauses_;
    // Inside a pause the frames are finite, and one window shows.
    for (MovementScreen* screen : screens()) {
        for (const QString& fault : screen_faults(*screen))
            pause_faults_ << QStringLiteral("inside a pause: ") + fault;
    }
    if (!shell_->ended() && visible_windows() != 1)
        pause_faults_
            << QStringLiteral("inside a pause: %1 windows visible").arg(visible_windows());
    if (tour_pause_action_) {
        const auto action = std::move(tour_pause_action_);
        tour_pause_action_ = nullptr;
        action();
        return;
    }
    if (!rng_ || depth_ >= options_.depth || shell_->ended())
        return;
    RandomStream& rng = *rng_;
    if (!rng.chance(0.3))
        return;
    ++depth_;
    const int count = rng.between(1, 3);
    for (int k = 0; k < count && !shell_->ended(); ++k) {
        ++nested_;
        random_action(rng, depth_);
    }
    --depth_;
}

long long Session::resident_after_restart()
{
    restart_program();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The clipboard keeps the last picture copied (図をコピー, an image of twice the canvas's
    // pixels, and its PNG and SVG) for as long as the program runs, on purpose: it is the
    // user's, not the program's growth.
    QGuiApplication::clipboard()->clear();
    // What the allocator holds free is handed back first: the figure is the memory in use,
    // not how the heap happens to be cut up.
    malloc_trim(0);
    return resident_kb();
}

void Session::note_response()
{
    const auto now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - away_since_).count();
    worst_response_ms_ = std::max(worst_response_ms_, ms);
    if (options_.response_limit_ms > 0 && ms > double(options_.response_limit_ms))
        response_faults_ << QStringLiteral("no answer for %1 ms (the limit is %2 ms)")
                                .arg(ms, 0, 'f', 0)
                                .arg(options_.response_limit_ms);
    away_since_ = now;
}

bool Session::top_level(const QString& name, const std::function<void()>& step)
{
    answer_picture_dialogs();
    mouse_log_.reached.clear();
    watchdog_.begin();
    away_since_ = Clock::now();
    step();
    note_response();
    QCoreApplication::processEvents();
    watchdog_.end();
    const QStringList found = faults();
    if (!found.isEmpty()) {
        std::fprintf(stderr, "exerciser: FAILED after %s (seed %llu)\n", qPrintable(name),
                     static_cast<unsigned long long>(options_.seed));
        for (const QString& fault : found)
            std::fprintf(stderr, "  %s\n", qPrintable(fault));
        FailureReport::record(FailureKind::Invariant);
        return false;
    }
    if (shell_->ended())
        restart_program();
    return true;
}

int Session::run()
{
    const auto began = Clock::now();
    start_program();
    if (options_.tour && !run_tour())
        return int(FailureKind::Invariant);
    for (std::int64_t i = 0; i < options_.events; ++i) {
        FailureReport::set_event(i);
        clock_->real_pace = i < options_.real_pace_events;
        // The scripted visit has run every command once and the first thousand events have
        // made every image there is; measured on a new run of the program, at its designed
        // sizes, as at the end.
        if (i == std::min<std::int64_t>(1000, options_.events / 2))
            rss_start_kb_ = resident_after_restart();
        RandomStream rng = RandomStream::for_event(options_.seed, i);
        rng_ = &rng;
        const bool held = top_level(QStringLiteral("event %1").arg(i), [&] {
            trace(0, QStringLiteral("event %1").arg(i));
            random_action(rng, 0);
        });
        rng_ = nullptr;
        if (!held)
            return int(FailureKind::Invariant);
    }
    FailureReport::set_event(-1);
    const long long rss_end_kb = resident_after_restart();
    std::printf("exerciser: seed %llu: resident memory %lld kB after the first events, %lld kB "
                "at the end; longest without an answer %.0f ms\n",
                static_cast<unsigned long long>(options_.seed), rss_start_kb_, rss_end_kb,
                worst_response_ms_);
    if (options_.rss_growth_percent >= 0 && rss_start_kb_ > 0 &&
        rss_end_kb > rss_start_kb_ + rss_start_kb_ * options_.rss_growth_percent / 100) {
        std::fprintf(stderr, "exerciser: FAILED: resident memory grew from %lld kB to %lld kB\n",
                     rss_start_kb_, rss_end_kb);
        FailureReport::record(FailureKind::Invariant);
        return int(FailureKind::Invariant);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf("exerciser: seed %llu: %lld events and %lld nested in %lld pauses; %lld clicks, "
                "%lld mouse, %lld keys, %lld angle texts, %lld resizes, %lld closes; %lld program "
                "runs; %.1f s; every invariant held\n",
                static_cast<unsigned long long>(options_.seed),
                static_cast<long long>(options_.events), static_cast<long long>(nested_),
                static_cast<long long>(pauses_), static_cast<long long>(clicks_),
                static_cast<long long>(mouse_), static_cast<long long>(keys_),
                static_cast<long long>(texts_), static_cast<long long>(resizes_),
                static_cast<long long>(closes_), static_cast<long long>(runs_), seconds);
    std::fflush(stdout);
    return 0;
}

// The random input.

void Session::random_action(RandomStream& rng, int depth)
{
    QWidget* window = visible_window();
    if (!window)
        return;
    if (auto* screen = qobject_cast<MovementScreen*>(window))
        movement_screen_action(*screen, rng, depth);
    else
        opening_screen_action(shell_->form1(), rng, depth);
}

void Session::movement_screen_action(MovementScreen& screen, RandomStream& rng, int depth)
{
    const int roll = rng.below(1000);
    if (roll < 240) {
        std::vector<QAbstractButton*> controls;
        for (QAbstractButton* control : screen.findChildren<QAbstractButton*>()) {
            if (control->isVisible() && !is_close_button(control))
                controls.push_back(control);
        }
        if (!controls.empty())
            click_control(rng.pick(controls), rng, depth);
    } else if (roll < 242) {
        close_action(&screen, rng, depth);
    } else if (roll < 650) {
        mouse_action(screen, rng, depth);
    } else if (roll < 790) {
        if (auto* form = qobject_cast<Form3*>(&screen))
            angle_box_action(form->ui().angle_box, rng, depth);
        else
            mouse_action(screen, rng, depth);
    } else if (roll < 830) {
        key_action(&screen, rng, depth);
    } else if (roll < 850) {
        resize_action(&screen, rng, depth);
    } else {
        mouse_action(screen, rng, depth);
    }
}

void Session::opening_screen_action(Form1& form, RandomStream& rng, int depth)
{
    const int roll = rng.below(1000);
    if (roll < 500) {
        QAbstractButton* choices[] = {form.ui().translation_box, form.ui().rotation_box,
                                      form.ui().reflection_box, form.ui().start_button};
        click_control(choices[rng.below(4)], rng, depth);
    } else if (roll < 504) {
        close_action(&form, rng, depth);
    } else if (roll < 700) {
        // Presses, moves and releases anywhere on the opening screen.
        ++mouse_;
        let_go_elsewhere(&form, rng);
        const QPointF at(rng.uniform(-20, form.width() + 20), rng.uniform(-20, form.height() + 20));
        QEvent::Type type = QEvent::MouseMove;
        Qt::MouseButton button = Qt::NoButton;
        if (rng.chance(0.6)) {
            if (held_) {
                type = QEvent::MouseButtonRelease;
                button = held_ & Qt::LeftButton ? Qt::LeftButton : Qt::RightButton;
            } else {
                type = QEvent::MouseButtonPress;
                button = rng.chance(0.8) ? Qt::LeftButton : Qt::RightButton;
            }
            if (type == QEvent::MouseButtonRelease && !(held_ & button)) {
                type = QEvent::MouseMove;
                button = Qt::NoButton;
            }
        }
        trace(depth,
              QStringLiteral("Form1 mouse %1 at %2, %3").arg(int(type)).arg(at.x()).arg(at.y()));
        send_mouse(&form, type, at, button, rng);
    } else if (roll < 850) {
        key_action(&form, rng, depth);
    } else if (roll < 900) {
        resize_action(&form, rng, depth);
    } else {
        click_control(form.ui().start_button, rng, depth);
    }
}

void Session::click_control(QAbstractButton* control, RandomStream& rng, int depth)
{
    ++clicks_;
    QWidget* window = control->window();
    const int how = rng.below(10);
    if (how < 6) {
        // By the mouse, anywhere on the control; a drag under way ends first. Letting go can
        // itself click a button whose handler runs an animation, with more presses nested in
        // it, or end the program.
        for (int tries = 0; held_ && tries < 3; ++tries)
            release_all(window, rng);
        if (held_ || shell_->ended() || !control->isVisible())
            return;
        const QPointF inside(rng.uniform(0, control->width()), rng.uniform(0, control->height()));
        const QPointF at = control->mapTo(window, inside);
        trace(depth, QStringLiteral("click %1 by the mouse").arg(describe(control)));
        send_mouse(window, QEvent::MouseButtonPress, at, Qt::LeftButton, rng);
        // The click's own handler runs inside the release, and may end the program.
        if (!shell_->ended() && window->isVisible())
            send_mouse(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, rng);
    } else if (how < 8) {
        trace(depth, QStringLiteral("click %1").arg(describe(control)));
        control->click();
    } else {
        trace(depth, QStringLiteral("space on %1").arg(describe(control)));
        control->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window->windowHandle(), Qt::Key_Space);
    }
}

void Session::close_action(QWidget* window, RandomStream& rng, int depth)
{
    ++closes_;
    if (rng.chance(0.5)) {
        trace(depth, QStringLiteral("close box of %1").arg(describe(window)));
        window->close();
        return;
    }
    for (QAbstractButton* control : window->findChildren<QAbstractButton*>()) {
        if (is_close_button(control) && control->isVisible()) {
            trace(depth, QStringLiteral("click %1").arg(describe(control)));
            control->click();
            return;
        }
    }
}

QPointF Session::pointer_target(MovementScreen& screen, RandomStream& rng)
{
    const Canvas& canvas = screen.canvas();
    const int where = rng.below(10);
    if (where < 5) {
        // Near a stored point, or the centre of the canvas (where turning the reflected image
        // over changes its course): within reach, exactly at the reach, or a little beyond.
        std::vector<WorldPoint> points = stored_points(screen);
        points.push_back({0.0, 0.0});
        const WorldPoint centre = rng.pick(points);
        const int reach = rng.below(10);
        const double distance = reach < 6   ? rng.uniform(0.0, 1.0)
                                : reach < 7 ? 1.0
                                : reach < 8 ? rng.uniform(0.999, 1.001)
                                            : rng.uniform(0.0, 3.0);
        const double direction = rng.uniform(0.0, 6.283185307179586);
        return canvas.to_pixel(
            {centre.x + distance * std::cos(direction), centre.y + distance * std::sin(direction)});
    }
    if (where < 9)
        return {rng.uniform(0, screen.width()), rng.uniform(0, screen.height())};
    return {rng.uniform(-200, screen.width() + 200), rng.uniform(-200, screen.height() + 200)};
}

void Session::send_mouse(QWidget* window, QEvent::Type type, QPointF at, Qt::MouseButton button,
                         RandomStream& rng)
{
    QWindow* handle = window->windowHandle();
    if (!handle)
        return;
    // Every event goes through the window, as the window system delivers it: Qt picks the
    // widget under the pointer, or the one that took the first press while buttons are held.
    if (!held_ && type == QEvent::MouseButtonPress) {
        press_window_ = window;
        press_window_hidden_.watch(window);
    }
    if (type == QEvent::MouseButtonPress)
        held_ |= button;
    else if (type == QEvent::MouseButtonRelease)
        held_ &= ~Qt::MouseButtons(button);
    pointer_ = at;
    // Now and then two presses come close enough together to make a double click.
    timestamp_ += ulong(rng.between(1, 700));
    const bool hover = type == QEvent::MouseMove && !held_;
    auto* screen = qobject_cast<MovementScreen*>(window);
    const std::vector<WorldPoint> before =
        hover && screen ? stored_points(*screen) : std::vector<WorldPoint>();
    const int outer = mouse_log_.send;
    const int number = ++sends_;
    mouse_log_.send = number;
    qt_handleMouseEvent(handle, at, window->mapToGlobal(at), held_, button, type, Qt::NoModifier,
                        int(timestamp_));
    mouse_log_.send = outer;
    // The buttons Qt holds down are the truth; they differ from ours only when Qt dropped an
    // event it found out of step.
    held_ = QGuiApplication::mouseButtons();
    if (shell_->ended())
        return;
    const MovementScreen* reached = mouse_log_.screen_reached(number);
    if (!reached)
        return;
    const QString name = QString::fromLatin1(reached->metaObject()->className());
    // A release ends the drag, whatever the button; so does the first move with none held
    // after a press whose release went elsewhere. With no button held nothing moves.
    if ((type == QEvent::MouseButtonRelease || hover) && drag_state_of(*reached) != DragState::Idle)
        pause_faults_ << name + (hover ? QStringLiteral(": dragging under a pointer with no button")
                                       : QStringLiteral(": still dragging after a release"));
    if (hover && reached == screen && stored_points(*screen) != before)
        pause_faults_ << name + QStringLiteral(": a point moved under a pointer with no button");
}

void Session::release_all(QWidget* window, RandomStream& rng)
{
    // The buttons go up over the window they went down on, if it still shows.
    QWidget* over = press_window_ && press_window_->isVisible() ? press_window_.data() : window;
    for (const Qt::MouseButton button :
         {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton}) {
        if (held_ & button)
            send_mouse(over, QEvent::MouseButtonRelease, pointer_, button, rng);
    }
}

void Session::let_go_elsewhere(QWidget* window, RandomStream& rng)
{
    // Buttons held down over a window that has been hidden since (a key opened another
    // meanwhile) are let go first. Qt would go on sending the new window's events to the hidden one
    // while they are held, which no desktop does: X, for one, ends the grab of a window
    // that is unmapped.
    if (!held_ || (press_window_ == window && !press_window_hidden_.hidden))
        return;
    for (const Qt::MouseButton button :
         {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton}) {
        if (!(held_ & button))
            continue;
        QWidget* over =
            press_window_ && press_window_->windowHandle() ? press_window_.data() : window;
        send_mouse(over, QEvent::MouseButtonRelease, pointer_, button, rng);
    }
}

void Session::mouse_action(MovementScreen& screen, RandomStream& rng, int depth)
{
    ++mouse_;
    let_go_elsewhere(&screen, rng);
    const int roll = rng.below(100);
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    QPointF at;
    if (!held_) {
        type = roll < 55   ? QEvent::MouseButtonPress
               : roll < 92 ? QEvent::MouseMove
                           : QEvent::MouseButtonRelease;
    } else {
        type = roll < 55   ? QEvent::MouseMove
               : roll < 65 ? QEvent::MouseButtonPress
                           : QEvent::MouseButtonRelease;
    }
    if (type == QEvent::MouseMove && held_ && rng.chance(0.8)) {
        // A drag moves by small steps, now and then by a jerk out of reach.
        const double unit = std::max(1.0, screen.canvas().pixels_per_unit());
        const double step = rng.chance(0.9) ? rng.uniform(0.0, 0.95) : rng.uniform(1.0, 6.0);
        const double direction = rng.uniform(0.0, 6.283185307179586);
        at = pointer_ + QPointF(std::cos(direction), std::sin(direction)) * step * unit;
    } else {
        at = pointer_target(screen, rng);
    }
    if (type == QEvent::MouseButtonPress) {
        const int which = rng.below(20);
        button = which < 14   ? Qt::LeftButton
                 : which < 17 ? Qt::RightButton
                 : which < 19 ? Qt::MiddleButton
                              : Qt::BackButton;
        // A button that is down cannot be pressed again: the pointer moves instead.
        if (held_ & button) {
            type = QEvent::MouseMove;
            button = Qt::NoButton;
        }
    } else if (type == QEvent::MouseButtonRelease) {
        // Mostly a held button; sometimes one that was never pressed.
        std::vector<Qt::MouseButton> up;
        for (const Qt::MouseButton b :
             {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton}) {
            if (held_ & b)
                up.push_back(b);
        }
        button = up.empty() || rng.chance(0.05) ? Qt::LeftButton : rng.pick(up);
    }
    trace(depth, QStringLiteral("%1 mouse %2 button %3 at %4, %5")
                     .arg(describe(&screen))
                     .arg(type == QEvent::MouseMove          ? QStringLiteral("move")
                          : type == QEvent::MouseButtonPress ? QStringLiteral("press")
                                                             : QStringLiteral("release"))
                     .arg(int(button))
                     .arg(at.x())
                     .arg(at.y()));
    send_mouse(&screen, type, at, button, rng);
    trace(depth, QStringLiteral("  buttons held %1, %2")
                     .arg(int(held_))
                     .arg(drag_state_of(screen) == DragState::Idle ? QStringLiteral("idle")
                                                                   : QStringLiteral("dragging")));
}

void Session::angle_box_action(QLineEdit* box, RandomStream& rng, int depth)
{
    ++texts_;
    int roll = rng.below(100);
    // A pupil who finds a huge text in the box mostly replaces it before typing on.
    if (box->text().size() > 1000 && roll < 55 && rng.chance(0.6))
        roll = 60;
    if (roll < 35) {
        QString typed;
        const int length = rng.between(1, 8);
        for (int k = 0; k < length; ++k)
            typed += typed_characters()[rng.below(int(typed_characters().size()))];
        trace(depth, QStringLiteral("type \"%1\"").arg(typed));
        for (const QChar c : typed) {
            if (c.unicode() < 128) {
                QTest::keyClick(box, char(c.unicode()));
            } else {
                // Characters beyond ASCII come as an input method delivers them: text only.
                QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), {});
                QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), {});
            }
        }
    } else if (roll < 55) {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        static const std::vector<Key> keys{
            {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
            {Qt::Key_Home, Qt::NoModifier},      {Qt::Key_End, Qt::NoModifier},
            {Qt::Key_Left, Qt::ShiftModifier},   {Qt::Key_Right, Qt::NoModifier},
            {Qt::Key_A, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Y, Qt::ControlModifier},    {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_C, Qt::ControlModifier},    {Qt::Key_V, Qt::ControlModifier},
            {Qt::Key_Return, Qt::NoModifier},    {Qt::Key_Minus, Qt::NoModifier},
        };
        const Key& key = rng.pick(keys);
        trace(depth, QStringLiteral("key %1 in the angle box").arg(int(key.key), 0, 16));
        QTest::keyClick(box, key.key, key.modifiers);
    } else if (roll < 75) {
        const QString& text = rng.pick(angle_tokens());
        trace(depth, QStringLiteral("set the angle text \"%1\"").arg(text));
        box->setText(text);
    } else if (roll < 90) {
        const QString& text = rng.pick(angle_tokens());
        trace(depth, QStringLiteral("insert \"%1\"").arg(text));
        box->insert(text);
    } else if (roll < 96) {
        // A long number, sometimes with an exponent that brings it back into range.
        QString digits(rng.between(300, 1500), QLatin1Char('7'));
        if (rng.chance(0.5))
            digits += QStringLiteral("e-%1").arg(digits.size() - rng.between(0, 4));
        trace(depth, QStringLiteral("set a number of %1 characters").arg(digits.size()));
        box->setText(digits);
    } else if (roll < 97 && rng.chance(0.5)) {
        // A paste of 100,000 characters, by the program or through the clipboard.
        const QChar fill = QLatin1Char(rng.chance(0.5) ? '9' : 'x');
        const QString paste = QStringLiteral("1") + QString(99999, fill);
        trace(depth, QStringLiteral("paste 100000 characters"));
        if (rng.chance(0.5)) {
            box->insert(paste);
        } else {
            QGuiApplication::clipboard()->setText(paste);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
    } else {
        const QString& text = rng.pick(angle_tokens());
        trace(depth, QStringLiteral("select all and type \"%1\"").arg(text));
        box->selectAll();
        box->insert(text);
    }
}

void Session::key_action(QWidget* window, RandomStream& rng, int depth)
{
    ++keys_;
    static const std::vector<Qt::Key> keys{
        Qt::Key_Tab,    Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Space,
        Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,  Qt::Key_Up,    Qt::Key_Down,
        Qt::Key_Left,   Qt::Key_Right, Qt::Key_5,       Qt::Key_A,     Qt::Key_F4,
    };
    const Qt::Key key = rng.pick(keys);
    trace(depth, QStringLiteral("key %1 on %2").arg(int(key), 0, 16).arg(describe(window)));
    if (QWindow* handle = window->windowHandle())
        QTest::keyClick(handle, key);
}

void Session::resize_action(QWidget* window, RandomStream& rng, int depth)
{
    ++resizes_;
    const int roll = rng.below(100);
    QSize size;
    if (roll < 10) {
        size = QSize(0, rng.between(0, 1200));
    } else if (roll < 20) {
        size = QSize(rng.between(0, 1600), 0);
    } else if (roll < 35) {
        size = QSize(rng.between(1, 20), rng.between(1, 20));
    } else if (roll < 85) {
        size = QSize(rng.between(100, 1800), rng.between(100, 1200));
    } else if (roll < 86) {
        // Far beyond any display: the window stops at its largest size, whose images take
        // hundreds of megabytes, so these are rare.
        static const std::vector<QSize> huge{
            {100000, 100000}, {30000, 200}, {200, 30000}, {16777215, 16777215}, {8000, 8000}};
        size = rng.pick(huge);
    } else if (roll < 87) {
        // As an X server with no window manager gives it, past the widget's own bound.
        static const std::vector<QSize> from_x{{32767, 32767}, {32767, 300}, {300, 32767}};
        const QSize given = rng.pick(from_x);
        trace(depth, QStringLiteral("window system gives %1 %2 x %3")
                         .arg(describe(window))
                         .arg(given.width())
                         .arg(given.height()));
        if (window->windowHandle())
            window->windowHandle()->resize(given);
        return;
    }
    if (size.isValid()) {
        trace(depth, QStringLiteral("resize %1 to %2 x %3")
                         .arg(describe(window))
                         .arg(size.width())
                         .arg(size.height()));
        window->resize(size);
        return;
    }
    const int state = rng.below(4);
    trace(depth, QStringLiteral("window state %1 of %2").arg(state).arg(describe(window)));
    switch (state) {
    case 0:
        window->showMaximized();
        break;
    case 1:
        window->showFullScreen();
        break;
    case 2:
        window->showNormal();
        break;
    default:
        window->showMinimized();
        break;
    }
}

// The scripted visit of every screen, one top-level step at a time.

void Session::tour_click(QAbstractButton* control)
{
    QWidget* window = control->window();
    const QPointF at = control->mapTo(window, QPointF(control->rect().center()));
    RandomStream fixed(1);
    send_mouse(window, QEvent::MouseButtonPress, at, Qt::LeftButton, fixed);
    if (!shell_->ended() && window->isVisible())
        send_mouse(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, fixed);
}

void Session::tour_drag(MovementScreen& screen, WorldPoint from, WorldPoint to)
{
    RandomStream fixed(2);
    const Canvas& canvas = screen.canvas();
    send_mouse(&screen, QEvent::MouseButtonPress, canvas.to_pixel(from), Qt::LeftButton, fixed);
    constexpr int steps = 12;
    for (int k = 1; k <= steps; ++k) {
        const double t = double(k) / steps;
        const WorldPoint at{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
        send_mouse(&screen, QEvent::MouseMove, canvas.to_pixel(at), Qt::NoButton, fixed);
    }
    send_mouse(&screen, QEvent::MouseButtonRelease, canvas.to_pixel(to), Qt::LeftButton, fixed);
}

void Session::tour_resize(QWidget* window, QSize size)
{
    window->resize(size);
}

void Session::tour_at_next_pause(std::function<void()> action)
{
    tour_pause_action_ = std::move(action);
}

void Session::tour_menu(QWidget& window, WindowView& view)
{
    // Every entry of the window's menu, as a click on it runs it: the grid and full screen
    // on and off, every zoom step, the designed size again, the picture commands, help and
    // about. The first time, some of them load what Qt keeps for the rest of the process:
    // the first printer, Qt's print support with CUPS and some twenty libraries (3.7 MB of
    // their pages); the first icon read from a file (the Close button of help and about),
    // every image format plugin and its libraries (1.4 MB); the fonts at every scale, engines
    // that Qt's font cache keeps when unused, up to some forty (4 MB at its reckoning of
    // 100 kB an engine). Run here, before the first figure of the resident memory, they are
    // not counted as its growth.
    const QList<QAction*> entries = view.menu().actions();
    for (QAction* action : entries) {
        if (action->isSeparator() || action->menu())
            continue;
        const bool zoom_in = action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Plus);
        const int times = action->isCheckable() ? 2 : zoom_in ? int(zoom_steps.size()) : 1;
        for (int k = 0; k < times && !shell_->ended(); ++k)
            action->trigger();
    }
    // Help and about are closed again, so that the visit goes on in the window as it was.
    for (QDialog* dialog : window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        dialog->close();
    window.activateWindow();
}

bool Session::run_tour()
{
    FailureReport::set_event(FailureReport::tour);
    int number = 0;
    bool ok = true;
    const auto step = [&](const char* name, const std::function<void()>& action) {
        if (!ok)
            return;
        ++number;
        trace(0, QStringLiteral("tour %1: %2").arg(number).arg(QString::fromUtf8(name)));
        const QString title =
            QStringLiteral("tour step %1 (%2)").arg(number).arg(QString::fromUtf8(name));
        ok = top_level(title, action);
        // An action meant for a pause of the step's animation that never came would run in
        // a later pause, long after this visit's windows and locals are gone.
        if (ok && tour_pause_action_) {
            tour_pause_action_ = nullptr;
            std::fprintf(stderr, "exerciser: FAILED after %s: its animation never paused\n",
                         qPrintable(title));
            FailureReport::record(FailureKind::Invariant);
            ok = false;
        }
    };
    Form1& f1 = shell_->form1();

    step("every menu entry", [&] { tour_menu(f1, f1.view()); });
    step("平行移動 and スタート", [&] {
        tour_click(f1.ui().translation_box);
        tour_click(f1.ui().start_button);
    });
    Form2& f2 = shell_->form2();
    step("every menu entry", [&] { tour_menu(f2, f2.view()); });
    step("drag A and Q", [&] {
        tour_drag(f2, f2.scene().point_a(), {-12, 4});
        tour_drag(f2, f2.scene().point_q(), {6, 10});
    });
    step("automatic translation", [&] { tour_click(f2.ui().automatic_button); });
    step("drag the arrow copy", [&] { tour_drag(f2, f2.scene().green_point(), {5, -5}); });
    step("undo", [&] { tour_click(f2.ui().automatic_button); });
    step("thirty manual steps", [&] {
        for (int k = 0; k < 30; ++k)
            tour_click(f2.ui().manual_button);
    });
    step("undo after the steps", [&] { tour_click(f2.ui().automatic_button); });
    step("初期画面 during the animation", [&] {
        tour_at_next_pause([&] { tour_click(f2.ui().initial_screen_button); });
        tour_click(f2.ui().automatic_button);
    });
    step("resize", [&] { tour_resize(&f2, {1000, 700}); });
    step("オープニングへ", [&] { tour_click(f2.ui().opening_button); });

    step("回転移動 and スタート", [&] {
        tour_click(f1.ui().rotation_box);
        tour_click(f1.ui().start_button);
    });
    Form3* f3 = shell_->form3();
    if (!ok || !f3)
        return false;
    step("every menu entry", [&] { tour_menu(*f3, f3->view()); });
    step("angle box", [&] {
        f3->ui().angle_box->setText(QStringLiteral("85"));
        tour_click(f3->ui().up_button);
        tour_click(f3->ui().down_button);
        tour_click(f3->ui().down_button);
        QTest::keyClicks(f3->ui().angle_box, QStringLiteral("1e999"));
        f3->ui().angle_box->setText(QStringLiteral("90"));
    });
    step("trace boxes", [&] {
        tour_click(f3->ui().trace_a_box);
        tour_click(f3->ui().trace_c_box);
    });
    step("drag O and B", [&] {
        tour_drag(*f3, f3->scene().point_o(), {-3, -4});
        tour_drag(*f3, f3->scene().point_b(), {2, -8});
    });
    step("automatic rotation", [&] { tour_click(f3->ui().automatic_button); });
    step("undo", [&] { tour_click(f3->ui().automatic_button); });
    step("five manual steps, then automatic", [&] {
        for (int k = 0; k < 5; ++k)
            tour_click(f3->ui().manual_button);
        tour_click(f3->ui().automatic_button);
    });
    step("undo", [&] { tour_click(f3->ui().automatic_button); });
    step("angle 0", [&] {
        f3->ui().angle_box->setText(QStringLiteral("0"));
        tour_click(f3->ui().automatic_button);
        tour_click(f3->ui().automatic_button);
    });
    step("オープニングへ during the animation", [&] {
        f3->ui().angle_box->setText(QStringLiteral("270"));
        tour_at_next_pause([&] { tour_click(f3->ui().opening_button); });
        tour_click(f3->ui().automatic_button);
    });

    step("対称移動 and スタート", [&] {
        tour_click(f1.ui().reflection_box);
        tour_click(f1.ui().start_button);
    });
    Form4* f4 = shell_->form4();
    if (!ok || !f4)
        return false;
    step("every menu entry", [&] { tour_menu(*f4, f4->view()); });
    step("drag an axis point and C", [&] {
        tour_drag(*f4, f4->scene().axis_p1(), {4, 9});
        tour_drag(*f4, f4->scene().point_c(), {-9, -4});
    });
    step("automatic reflection", [&] { tour_click(f4->ui().automatic_button); });
    step("turn the image over", [&] { tour_drag(*f4, {-5, -2}, {5, -2}); });
    step("undo", [&] { tour_click(f4->ui().automatic_button); });
    step("axis points on each other", [&] {
        tour_drag(*f4, f4->scene().axis_p2(), f4->scene().axis_p1());
        tour_click(f4->ui().automatic_button);
        tour_drag(*f4, {-3, -3}, {3, -3});
        tour_click(f4->ui().automatic_button);
    });
    step("resize during the animation", [&] {
        tour_at_next_pause([&] { tour_resize(f4, {700, 900}); });
        tour_click(f4->ui().automatic_button);
    });
    step("初期画面 and オープニングへ", [&] {
        tour_click(f4->ui().initial_screen_button);
        tour_click(f4->ui().opening_button);
    });
    step("閉じる", [&] { tour_click(f1.ui().close_button); });
    return ok;
}

int run_session(const Options& options)
{
    Session session(options);
    return session.run();
}

} // namespace zukei::exerciser
