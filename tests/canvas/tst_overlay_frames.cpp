// The overlay redraws only where a new picture differs from the last one. Whatever the
// sequence of pictures, it must end up exactly as a fresh canvas that drew only the last.
#include "canvas/canvas.h"
#include "tests/support/layers.h"
#include "screen/world_frame.h"

#include <QRandomGenerator>
#include <QPainter>
#include <QtTest>
#include <functional>
#include <numbers>

using namespace zukei;

namespace {

constexpr double pi = std::numbers::pi;

/// A window of a fixed size and pixel ratio that keeps the areas its canvas said changed.
class FixedHost : public CanvasHost {
public:
    FixedHost(QSize size, qreal ratio) : size_(size), ratio_(ratio) {}

    QSize canvas_size() const override { return size_; }
    qreal canvas_pixel_ratio() const override { return ratio_; }
    void canvas_changed(const QRect& area) override
    {
        changed += area.isEmpty() ? QRect(QPoint(0, 0), size_) : area;
    }
    void canvas_repaint() override {}

    /// Logical pixels.
    QRegion changed;

private:
    QSize size_;
    qreal ratio_;
};

/// A canvas of the translation screen's created size with its frame and a white background;
/// or of another size, scale and pixel ratio.
struct Sheet {
    FixedHost host;
    Canvas canvas;
    WorldFrame frame;

    explicit Sheet(QSize size = {861, 560}, double scale = 1.0, qreal ratio = 1.0)
        : host(size, ratio), canvas(&host)
    {
        canvas.begin_rescale(scale);
        load_world_frame(canvas, frame);
        canvas.reset(colors::white);
    }
};

/// One picture of an animation: what a screen draws on the overlay after its clear.
using Picture = std::function<void(Canvas&)>;

/// The radii that the sign bits of `start` and `end` ask for, negative zero counting as
/// negative: the pictures at the edges choose their radii so, from their table of angles.
Radii signed_radii(double start, double end)
{
    const bool from = std::signbit(start);
    const bool to = std::signbit(end);
    return from && to ? Radii::both : from ? Radii::start : to ? Radii::end : Radii::none;
}

/// Each frame k of a rotation-like scene: a wide triangle turning, dotted guide lines that
/// grow, hatched and outlined sectors that widen (past several of the arcs' pieces), labels
/// and dots that move. Drawn on `layer`.
Picture turning_scene(int k, Layer layer = Layer::overlay)
{
    return [k, layer](Canvas& c) {
        const double t = k * pi / 60.0;
        const WorldPoint o{-2.0, -1.5};
        const auto turned = [&](WorldPoint p) {
            const WorldPoint d = p - o;
            return WorldPoint{o.x + d.x * std::cos(t) - d.y * std::sin(t),
                              o.y + d.x * std::sin(t) + d.y * std::cos(t)};
        };
        const WorldPoint a = turned({6, 4});
        const WorldPoint b = turned({1, -5});
        const WorldPoint cc = turned({9, -3});
        const Stroke side{colors::red, 4};
        c.line(layer, a, b, side);
        c.line(layer, b, cc, side);
        c.line(layer, cc, a, side);
        const auto dotted = [](Color colour) { return Stroke{colour, 1, DashStyle::dot}; };
        c.line(layer, {-12, 6}, {-12 + 0.4 * k, 6 - 0.15 * k}, dotted(colors::blue));
        c.arc(layer, o, 8.5, 0.3, 0.3 + t + 1e-9, dotted(palette_color(9)), Radii::both,
              Fill::hatched(palette_color(9)));
        c.arc(layer, o, 5.0, 2 * pi - 0.2, std::fmod(t, 2 * pi) + 0.1, dotted(palette_color(13)),
              Radii::both, Fill::hatched(palette_color(13)));
        c.arc(layer, o, 11.0, 1.0, 1.0 + t + 1e-9, dotted(palette_color(10)), Radii::both);
        c.arc(layer, o, 3.0, 0.5, 0.5 + t + 1e-9, dotted(colors::black));
        c.line(layer, {-14, -7}, {-14 + 0.3 * k, -7}, Stroke{colors::black});
        c.text(layer, {a.x + 0.3, a.y + 0.3}, QStringLiteral("A'"), TextStyle{colors::black, 20});
        c.dot(layer, b, Stroke{colors::green, 10});
    };
}

/// Pictures drawn at random from `seed`: a few items of every kind. The even ones are the
/// same in every picture, the odd ones differ, and the number of items varies, so that from
/// one picture to the next items stay, change, go and come.
Picture random_scene(quint32 seed)
{
    return [seed](Canvas& c) {
        const int items = 1 + int(QRandomGenerator(seed).bounded(9u));
        for (int i = 0; i < items; ++i) {
            QRandomGenerator random(i % 2 == 0 ? quint32(i) : seed * 1000u + quint32(i));
            const auto coordinate = [&] { return random.bounded(16.0) - 8.0; };
            const int width = random.bounded(3u) == 0 ? 6 : 1;
            const DashStyle dash = random.bounded(2u) ? DashStyle::dot : DashStyle::solid;
            const Color colour = palette_color(int(random.bounded(16u)));
            const Stroke stroke{colour, width, dash};
            switch (random.bounded(4u)) {
            case 0:
                c.line(Layer::overlay, {coordinate(), coordinate()}, {coordinate(), coordinate()},
                       stroke);
                break;
            case 1: {
                const Fill fill = random.bounded(2u) ? Fill::hatched(colour) : Fill::none();
                const double start = random.bounded(2 * pi);
                const double radius = 1.0 + random.bounded(9.0);
                c.arc(Layer::overlay, {coordinate(), coordinate()}, radius, start,
                      std::fmod(start + random.bounded(2 * pi), 2 * pi), stroke, Radii::both, fill);
                break;
            }
            case 2:
                c.dot(Layer::overlay, {coordinate(), coordinate()}, stroke);
                break;
            default:
                c.text(Layer::overlay, {coordinate(), coordinate()}, QStringLiteral("B'"),
                       TextStyle{colour});
                break;
            }
        }
    };
}

/// Pictures of items at the edges of what the canvas takes: far off and partly off the
/// window, huge and tiny radii, sweeps of nothing, of a half and of a whole turn, lines of no
/// length, along an axis and pens of many widths. Every other item changes between pictures.
Picture extreme_scene(quint32 seed)
{
    return [seed](Canvas& c) {
        for (int i = 0; i < 6; ++i) {
            QRandomGenerator random(i % 2 == 0 ? quint32(i) + 77u : seed * 1000u + quint32(i));
            const auto pick = [&](std::initializer_list<double> values) {
                return *(values.begin() + random.bounded(int(values.size())));
            };
            const auto coordinate = [&] {
                return pick({-8.0, 0.0, 3.25, 19.999, -25.0, 400.0, -1e5, 1e12,
                             random.bounded(60.0) - 30.0});
            };
            const WorldPoint a{coordinate(), coordinate()};
            const WorldPoint b = random.bounded(4u) == 0 ? a : WorldPoint{coordinate(), a.y};
            const int width = int(pick({1.0, 1.0, 2.0, 6.0, 13.0}));
            const DashStyle dash = random.bounded(2u) ? DashStyle::dot : DashStyle::solid;
            const bool hatched = random.bounded(2u) != 0;
            const Color colour = palette_color(int(random.bounded(16u)));
            const Stroke stroke{colour, width, dash};
            switch (random.bounded(3u)) {
            case 0:
                c.line(Layer::overlay, a, random.bounded(2u) ? b : WorldPoint{a.x, coordinate()},
                       stroke);
                break;
            case 1: {
                const double radius = pick({1e-9, 0.5, 7.0, 40.0, 3000.0});
                const double start = pick({0.0, -0.0, 1.0, pi, 2 * pi - 1e-9});
                const double sweep = pick({0.0, 1e-9, pi, 2 * pi, random.bounded(2 * pi)});
                const double end = std::fmod(start + sweep, 2 * pi);
                // A start of -0.0 asks for its radius when not negated, and not when it is.
                const bool radii = random.bounded(3u) != 0;
                const double signed_start = radii ? -start : start;
                const double signed_end = radii ? -end : end;
                c.arc(Layer::overlay, {random.bounded(40.0) - 20.0, random.bounded(30.0) - 15.0},
                      radius, std::abs(signed_start), std::abs(signed_end), stroke,
                      signed_radii(signed_start, signed_end),
                      hatched ? Fill::hatched(colour) : Fill::none());
                break;
            }
            default:
                c.dot(Layer::overlay, a, stroke);
                break;
            }
        }
    };
}

/// The overlay of a fresh canvas that drew only `picture`.
QImage fresh_overlay(const Picture& picture, QSize size, double scale = 1.0, qreal ratio = 1.0)
{
    Sheet fresh(size, scale, ratio);
    picture(fresh.canvas);
    return fresh.canvas.overlay_image().copy();
}

/// The device pixels where `a` and `b` differ, as logical pixels of a layer at `ratio`
/// outside `region`.
int differing_outside(const QImage& a, const QImage& b, const QRegion& region, qreal ratio)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (p[x] != q[x] && !region.contains(QPoint(int(x / ratio), int(y / ratio))))
                ++count;
        }
    }
    return count;
}

/// Pixels that differ between two layers of one size (-1 for layers of other sizes).
int differing_pixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += p[x] != q[x] ? 1 : 0;
    }
    return count;
}

} // namespace

class TestOverlayFrames : public QObject {
    Q_OBJECT

private slots:
    void every_frame_is_the_fresh_picture_data();
    void every_frame_is_the_fresh_picture();
    void a_replaced_frame_is_the_fresh_picture_data();
    void a_replaced_frame_is_the_fresh_picture();
    void drawing_on_without_a_clear_adds_to_the_picture();
    void a_picture_of_many_calls_is_still_erased_by_a_clear();
    void the_persistent_layer_is_left_alone();
};

void TestOverlayFrames::every_frame_is_the_fresh_picture_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QSize>("size");
    QTest::newRow("turning, created size") << QStringLiteral("turning") << QSize(861, 560);
    QTest::newRow("turning, 1920 x 1080") << QStringLiteral("turning") << QSize(1920, 1080);
    QTest::newRow("random pictures") << QStringLiteral("random") << QSize(861, 560);
    QTest::newRow("pictures at the edges") << QStringLiteral("extreme") << QSize(861, 560);
}

void TestOverlayFrames::every_frame_is_the_fresh_picture()
{
    QFETCH(QString, scene);
    QFETCH(QSize, size);
    Sheet sheet(size);
    const int frames = scene == QLatin1String("turning") ? 130 : 200;
    for (int k = 0; k < frames; ++k) {
        // The random pictures come back to earlier ones now and then, and sometimes repeat.
        const Picture picture = scene == QLatin1String("turning") ? turning_scene(k)
                                : scene == QLatin1String("random")
                                    ? random_scene(quint32(k % 37) / 2)
                                    : extreme_scene(quint32(k % 41) / 2);
        sheet.canvas.clear_overlay();
        picture(sheet.canvas);
        const int wrong =
            differing_pixels(sheet.canvas.overlay_image(), fresh_overlay(picture, size));
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("frame %1: %2 pixels").arg(k).arg(wrong)));
    }
}

void TestOverlayFrames::a_replaced_frame_is_the_fresh_picture_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("step");
    // A pen one device pixel wide at scale 1 and ratio 1; smaller layers are simply cleared.
    QTest::newRow("turning, 1920 x 1080")
        << QStringLiteral("turning") << QSize(1920, 1080) << 1.0 << qreal(1) << 65 << 2;
    // The designed window scaled to fit a 4K board, as full screen shows it.
    QTest::newRow("turning, full screen")
        << QStringLiteral("turning") << QSize(3332, 2167) << 3.87 << qreal(1) << 40 << 3;
    QTest::newRow("turning, 1920 x 1080 at 200 %")
        << QStringLiteral("turning") << QSize(1920, 1080) << 1.0 << qreal(2) << 40 << 3;
    QTest::newRow("turning, zoomed at 150 %")
        << QStringLiteral("turning") << QSize(1353, 840) << 1.5 << qreal(1.5) << 40 << 3;
    // Turning back: the sectors narrow.
    QTest::newRow("turning back") << QStringLiteral("turning") << QSize(1920, 1080) << 1.0
                                  << qreal(1) << 65 << -2;
    QTest::newRow("random pictures")
        << QStringLiteral("random") << QSize(1920, 1080) << 1.0 << qreal(1) << 200 << 1;
    QTest::newRow("pictures at the edges")
        << QStringLiteral("extreme") << QSize(1920, 1080) << 1.0 << qreal(1) << 200 << 1;
    QTest::newRow("created size, cleared and drawn")
        << QStringLiteral("turning") << QSize(861, 560) << 1.0 << qreal(1) << 40 << 3;
}

void TestOverlayFrames::a_replaced_frame_is_the_fresh_picture()
{
    QFETCH(QString, scene);
    QFETCH(QSize, size);
    QFETCH(double, scale);
    QFETCH(qreal, ratio);
    QFETCH(int, frames);
    QFETCH(int, step);
    Sheet sheet(size, scale, ratio);
    // Frames after the figure as the screens leave it at the start, and, between two runs,
    // after a plain clear.
    turning_scene(0)(sheet.canvas);
    for (int run = 0; run < 2; ++run) {
        for (int i = 0; i < frames; ++i) {
            const int k = step > 0 ? i * step : (frames - 1 - i) * -step;
            const Picture picture = scene == QLatin1String("turning") ? turning_scene(k)
                                    : scene == QLatin1String("random")
                                        ? random_scene(quint32(k % 37) / 2)
                                        : extreme_scene(quint32(k % 41) / 2);
            const QImage before = sheet.canvas.overlay_image().copy();
            sheet.host.changed = {};
            sheet.canvas.replace_overlay([&] { picture(sheet.canvas); });
            const QImage& after = sheet.canvas.overlay_image();
            const int wrong = differing_pixels(after, fresh_overlay(picture, size, scale, ratio));
            QVERIFY2(wrong == 0,
                     qPrintable(QStringLiteral("frame %1: %2 pixels").arg(k).arg(wrong)));
            // The window repaints what it is told changed: every pixel that did lies there.
            const int unseen = differing_outside(before, after, sheet.host.changed, ratio);
            QVERIFY2(
                unseen == 0,
                qPrintable(QStringLiteral("frame %1: %2 pixels not repainted").arg(k).arg(unseen)));
        }
        sheet.canvas.clear_overlay();
    }
}

void TestOverlayFrames::drawing_on_without_a_clear_adds_to_the_picture()
{
    Sheet sheet;
    const Picture first = turning_scene(10);
    const Picture more = random_scene(3);
    first(sheet.canvas);
    (void)sheet.canvas.overlay_image(); // the first picture is drawn
    more(sheet.canvas);
    const Picture both = [&](Canvas& c) {
        first(c);
        more(c);
    };
    QCOMPARE(differing_pixels(sheet.canvas.overlay_image(), fresh_overlay(both, {861, 560})), 0);
    // And a clear then a picture of one call wipes all of that.
    const Picture line = [](Canvas& c) {
        c.line(Layer::overlay, {0, 0}, {1, 1}, Stroke{colors::black});
    };
    sheet.canvas.clear_overlay();
    line(sheet.canvas);
    QCOMPARE(differing_pixels(sheet.canvas.overlay_image(), fresh_overlay(line, {861, 560})), 0);
}

void TestOverlayFrames::a_picture_of_many_calls_is_still_erased_by_a_clear()
{
    // Drawn on tens of thousands of times without a clear, the overlay keeps its picture so far
    // as pixels rather than calls: drawn again, it is the same picture, and a clear must still
    // take every one of them away.
    Sheet sheet;
    for (int i = 0; i < 24000; ++i) {
        const double x = -15.0 + (i % 300) * 0.1;
        const double y = -8.0 + (i / 300) * 0.2;
        sheet.canvas.line(Layer::overlay, {x, y}, {x + 0.5, y + 0.3},
                          Stroke{palette_color(i % 16)});
    }
    const QImage& drawn = sheet.canvas.overlay_image();
    QImage nothing(drawn.size(), drawn.format());
    nothing.fill(Qt::transparent);
    QVERIFY(differing_pixels(drawn, nothing) > 0);
    QImage again(drawn.size(), drawn.format());
    again.fill(Qt::transparent);
    QPainter painter(&again);
    sheet.canvas.render(painter);
    painter.end();
    // Smoothed edges drawn over white rather than over a clear overlay round a little apart.
    const QImage shown = sheet.canvas.composite_image();
    int unlike = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            unlike += test::near(again.pixelColor(x, y), shown.pixelColor(x, y), 3) ? 0 : 1;
    }
    QCOMPARE(unlike, 0);
    const Picture dot = [](Canvas& c) { c.dot(Layer::overlay, {0, 0}, Stroke{colors::red}); };
    sheet.canvas.clear_overlay();
    dot(sheet.canvas);
    QCOMPARE(differing_pixels(sheet.canvas.overlay_image(), fresh_overlay(dot, {861, 560})), 0);
}

void TestOverlayFrames::the_persistent_layer_is_left_alone()
{
    Sheet sheet;
    turning_scene(0, Layer::persistent)(sheet.canvas);
    const QImage before = sheet.canvas.persistent_image().copy();
    for (int k = 1; k < 40; ++k) {
        sheet.canvas.clear_overlay();
        turning_scene(k)(sheet.canvas);
        (void)sheet.canvas.overlay_image();
    }
    QCOMPARE(differing_pixels(sheet.canvas.persistent_image(), before), 0);
}

QTEST_MAIN(TestOverlayFrames)
#include "tst_overlay_frames.moc"
