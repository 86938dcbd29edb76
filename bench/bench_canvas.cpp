// The floor every frame is measured against, and the overlay clear's independence from what
// the persistent layer holds. Run on the offscreen platform; painting goes through the real
// widget and backing store.
#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "bench/paint_pass.h"
#include "screen/triangle.h"
#include "screen/world_frame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace zukei;

namespace {

const QSize sizes[] = {{861, 560}, {902, 560}, {846, 560}, {1920, 1080}, {3840, 2160}};

void size_arguments(benchmark::internal::Benchmark* b)
{
    for (const QSize& s : sizes)
        b->Args({s.width(), s.height()});
}

std::unique_ptr<CanvasView> shown_canvas(const benchmark::State& state)
{
    auto view = std::make_unique<CanvasView>();
    view->resize(int(state.range(0)), int(state.range(1)));
    view->show();
    WorldFrame frame;
    load_world_frame(view->canvas(), frame);
    run_paint_pass();
    return view;
}

/// The translation's guide lines and trail outlines: one pixel, dotted.
Stroke dotted(Color color)
{
    return Stroke{color, 1, DashStyle::dot};
}

/// The translation's six trail outlines and its final image on the persistent layer.
void draw_translation_trail(Canvas& canvas)
{
    const WorldPoint a{-11, 2}, b{-16, -8}, c{-2, -8}, d{16, 3};
    draw_triangle(canvas, Layer::persistent, a, b, c, false);
    for (int k = 5; k <= 30; k += 5) {
        const double t = k / 30.0;
        const Stroke trail = dotted(Color{255, 255 - int(8.5 * k), 255 - int(8.5 * k)});
        const WorldPoint ak = a + t * d, bk = b + t * d, ck = c + t * d;
        canvas.line(Layer::persistent, ak, bk, trail);
        canvas.line(Layer::persistent, bk, ck, trail);
        canvas.line(Layer::persistent, ck, ak, trail);
    }
    draw_triangle(canvas, Layer::persistent, a + d, b + d, c + d, true);
}

/// A frame's worth of overlay drawing: an image triangle and three guide lines, a little
/// further along for each `step`, as in an animation.
void draw_frame(Canvas& canvas, int step)
{
    const double t = 0.9 + 0.1 * (step % 2);
    const WorldPoint a{-11, 2}, b{-16, -8}, c{-2, -8}, d{8 * t, 1.5 * t};
    draw_triangle(canvas, Layer::overlay, a + d, b + d, c + d, true);
    canvas.line(Layer::overlay, a, a + d, dotted(colors::blue));
    canvas.line(Layer::overlay, b, b + d, dotted(colors::blue));
    canvas.line(Layer::overlay, c, c + d, dotted(colors::blue));
}

} // namespace

/// Floor, in plain Qt: erasing the canvas's whole overlay and drawing both layers with
/// QPainter::drawImage into a window-sized image of the same pixel ratio.
static void BM_Floor_FullClearAndComposite(benchmark::State& state)
{
    const auto view = shown_canvas(state);
    // The canvas's own overlay, not a copy: it is not shared, so the fill does not detach it.
    auto& overlay = const_cast<QImage&>(view->canvas().overlay_image());
    const QImage& persistent = view->canvas().persistent_image();
    QImage backing(persistent.size(), QImage::Format_ARGB32_Premultiplied);
    backing.setDevicePixelRatio(persistent.devicePixelRatio());
    const QRectF whole(QPointF(0, 0), persistent.deviceIndependentSize());
    for (auto _ : state) {
        overlay.fill(Qt::transparent);
        QPainter painter(&backing);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(whole, persistent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(whole, overlay);
        painter.end();
        benchmark::DoNotOptimize(backing.constBits());
        benchmark::DoNotOptimize(overlay.constBits());
    }
}
BENCHMARK(BM_Floor_FullClearAndComposite)->Apply(size_arguments)->Unit(benchmark::kMicrosecond);

/// One overlay frame (clear, draw, window paint) over an empty persistent layer.
static void BM_OverlayFrame_EmptyPersistent(benchmark::State& state)
{
    const auto view = shown_canvas(state);
    Canvas& canvas = view->canvas();
    int step = 0;
    for (auto _ : state) {
        canvas.clear_overlay();
        draw_frame(canvas, step++);
        run_paint_pass();
    }
}
BENCHMARK(BM_OverlayFrame_EmptyPersistent)->Apply(size_arguments)->Unit(benchmark::kMicrosecond);

/// The same with a whole translation trail on the persistent layer: no dearer.
static void BM_OverlayFrame_FullTrail(benchmark::State& state)
{
    const auto view = shown_canvas(state);
    Canvas& canvas = view->canvas();
    draw_translation_trail(canvas);
    run_paint_pass();
    int step = 0;
    for (auto _ : state) {
        canvas.clear_overlay();
        draw_frame(canvas, step++);
        run_paint_pass();
    }
}
BENCHMARK(BM_OverlayFrame_FullTrail)->Apply(size_arguments)->Unit(benchmark::kMicrosecond);

/// The overlay clear alone, empty persistent layer against a full trail: the clear and the
/// erasing of the frame drawn before it, as the overlay does it before the next paint; only
/// those are timed, each after the same frame's drawing.
static void clear_only(benchmark::State& state, bool trail)
{
    const auto view = shown_canvas(state);
    Canvas& canvas = view->canvas();
    if (trail)
        draw_translation_trail(canvas);
    run_paint_pass();
    for (auto _ : state) {
        draw_frame(canvas, 0);
        run_paint_pass();
        QElapsedTimer clock;
        clock.start();
        canvas.clear_overlay();
        benchmark::DoNotOptimize(canvas.overlay_image().constBits());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
static void BM_OverlayClear_EmptyPersistent(benchmark::State& state)
{
    clear_only(state, false);
}
static void BM_OverlayClear_FullTrail(benchmark::State& state)
{
    clear_only(state, true);
}
BENCHMARK(BM_OverlayClear_EmptyPersistent)
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlayClear_FullTrail)
    ->Args({1920, 1080})
    ->UseManualTime()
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
