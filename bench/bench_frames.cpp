// One frame of each animation and one redraw of each drag, on the real screens at the
// created client sizes, 1920 x 1080 and 3840 x 2160, the window's paint included: the
// screens are shown on the offscreen platform and every pause runs the paint events. The third
// argument is 0 for a window of that client size, 1 for the full-screen case: the window at its
// designed size, scaled by the largest factor at which it fits 3840 x 2160 (some 3.9), as F11 shows
// it on a 4K board.
#include "canvas/canvas.h"
#include "translation/form2.h"
#include "window/controls.h"
#include "rotation/form3.h"
#include "reflection/form4.h"
#include "bench/paint_pass.h"
#include "screen/animator.h"
#include "screen/triangle.h"
#include "window/window_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>

#include <QPointer>
#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

using namespace zukei;

namespace {

/// Runs each frame at once, from the click that started the animation, and the pending
/// events (the window's paint among them) in every pause, without waiting.
class PaintingClock : public FrameClock {
public:
    void call_after(int, QObject* context, std::function<void()> due) override
    {
        calls_.push_back({context, std::move(due)});
        if (running_)
            return;
        running_ = true;
        while (!calls_.empty()) {
            auto [guard, next] = std::move(calls_.front());
            calls_.pop_front();
            run_paint_pass();
            if (guard)
                next();
        }
        running_ = false;
    }

private:
    std::deque<std::pair<QPointer<QObject>, std::function<void()>>> calls_;
    bool running_ = false;
};

template <typename Screen>
std::unique_ptr<Screen> shown(FrameClock& clock, QSize client, bool full_screen = false)
{
    auto screen = std::make_unique<Screen>(clock);
    if (full_screen) {
        const QSize designed = screen->size();
        screen->show();
        run_paint_pass();
        screen->view().set_windowed_scale(std::min(double(client.width()) / designed.width(),
                                                   double(client.height()) / designed.height()));
    } else {
        screen->resize(client);
        screen->show();
    }
    screen->activation_step();
    run_paint_pass();
    return screen;
}

QSize client_of(const benchmark::State& state)
{
    return {int(state.range(0)), int(state.range(1))};
}

bool full_screen_of(const benchmark::State& state)
{
    return state.range(2) == 1;
}

/// Times whole animations and reports the cost of one frame; `undo` runs untimed between.
template <typename Start, typename Undo>
void time_frames(benchmark::State& state, int frames, Start start, Undo undo)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        start();
        run_paint_pass();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9 / frames);
        undo();
        run_paint_pass();
    }
}

/// Times one drag redraw: a move of the pointer by a small step, and the paint.
template <typename Move> void time_moves(benchmark::State& state, Move move)
{
    int i = 0;
    for (auto _ : state) {
        move(i++ % 40);
        run_paint_pass();
    }
}

} // namespace

static void BM_Frame_Translation(benchmark::State& state)
{
    PaintingClock clock;
    auto screen = shown<Form2>(clock, client_of(state), full_screen_of(state));
    time_frames(
        state, 30, [&] { screen->ui().automatic_button->click(); },
        [&] { screen->ui().automatic_button->click(); });
}

static void BM_Frame_RotationHatched(benchmark::State& state)
{
    PaintingClock clock;
    auto screen = shown<Form3>(clock, client_of(state), full_screen_of(state));
    for (QCheckBox* box :
         {screen->ui().trace_a_box, screen->ui().trace_b_box, screen->ui().trace_c_box})
        box->setChecked(true);
    time_frames(
        state, 29, [&] { screen->ui().automatic_button->click(); },
        [&] { screen->ui().automatic_button->click(); });
}

static void BM_Frame_RotationOutlined(benchmark::State& state)
{
    PaintingClock clock;
    auto screen = shown<Form3>(clock, client_of(state), full_screen_of(state));
    time_frames(
        state, 29, [&] { screen->ui().automatic_button->click(); },
        [&] { screen->ui().automatic_button->click(); });
}

static void BM_Frame_Reflection(benchmark::State& state)
{
    PaintingClock clock;
    auto screen = shown<Form4>(clock, client_of(state), full_screen_of(state));
    time_frames(
        state, 41, [&] { screen->ui().automatic_button->click(); },
        [&] { screen->ui().automatic_button->click(); });
}

static void BM_Drag_TranslationEditing(benchmark::State& state)
{
    PaintingClock clock;
    auto screen = shown<Form2>(clock, client_of(state), full_screen_of(state));
    screen->mouse_down(screen->scene().point_c());
    const WorldPoint c = screen->scene().point_c();
    time_moves(state, [&](int k) { screen->mouse_move({c.x + 0.02 * k, c.y + 0.01 * k}); });
}

static void BM_Drag_TranslationArrowCopy(benchmark::State& state)
{
    PaintingClock clock;
    auto screen = shown<Form2>(clock, client_of(state), full_screen_of(state));
    screen->ui().automatic_button->click();
    screen->mouse_down(screen->scene().green_point());
    time_moves(state, [&](int k) { screen->mouse_move({-10.0 + 0.5 * k, -6.0 + 0.2 * k}); });
}

static void BM_Drag_RotationEditing(benchmark::State& state)
{
    PaintingClock clock;
    auto screen = shown<Form3>(clock, client_of(state), full_screen_of(state));
    const WorldPoint o = screen->scene().point_o();
    screen->mouse_down(o);
    time_moves(state, [&](int k) { screen->mouse_move({o.x + 0.02 * k, o.y + 0.01 * k}); });
}

static void BM_Drag_ReflectionEditing(benchmark::State& state)
{
    PaintingClock clock;
    auto screen = shown<Form4>(clock, client_of(state), full_screen_of(state));
    const WorldPoint c = screen->scene().point_c();
    screen->mouse_down(c);
    time_moves(state, [&](int k) { screen->mouse_move({c.x + 0.02 * k, c.y + 0.01 * k}); });
}

static void BM_Drag_ReflectionTurningOver(benchmark::State& state)
{
    PaintingClock clock;
    auto screen = shown<Form4>(clock, client_of(state), full_screen_of(state));
    screen->ui().automatic_button->click();
    screen->mouse_down({-5, -1});
    time_moves(state, [&](int k) { screen->mouse_move({-10.0 + 0.5 * k, -3.0}); });
}

/// The sizes every case runs at: the screen's created client size (`width` by 560), 1920 x 1080,
/// 3840 x 2160, and full screen on a 3840 x 2160 board (the third argument).
template <int width> void screen_sizes(benchmark::internal::Benchmark* b)
{
    b->Args({width, 560, 0})->Args({1920, 1080, 0})->Args({3840, 2160, 0})->Args({3840, 2160, 1});
}

BENCHMARK(BM_Frame_Translation)
    ->Apply(screen_sizes<861>)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_RotationHatched)
    ->Apply(screen_sizes<902>)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_RotationOutlined)
    ->Apply(screen_sizes<902>)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Reflection)
    ->Apply(screen_sizes<846>)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Drag_ReflectionEditing)
    ->Apply(screen_sizes<846>)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Drag_ReflectionTurningOver)
    ->Apply(screen_sizes<846>)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Drag_TranslationEditing)
    ->Apply(screen_sizes<861>)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Drag_TranslationArrowCopy)
    ->Apply(screen_sizes<861>)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Drag_RotationEditing)
    ->Apply(screen_sizes<902>)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program sets up its drawing.
    zukei::limit_drawing_threads();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
