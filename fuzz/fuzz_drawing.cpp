// libFuzzer target for the three screens' geometry and for every drawing call of the canvas.
//
// The input is read as a stream of bytes that choose what comes next: numbers are either one
// of a table of hard values (zeros of both signs, the ends of the range of a double, NaN, the
// infinities, the frame's own values) or eight raw bytes taken as a double, so every finite
// value up to +-1.8e308 comes, and equal and coincident points come often.
//
// What must hold:
// - no sanitizer report (the target is built with address and undefined-behaviour ones,
//   float-cast-overflow and float-divide-by-zero included), for any value, NaN and the
//   infinities included;
// - the geometry's documented results: step 0 and step 30 of a translation, the trail colour
//   in a channel's range, arrow heads of their length (collapsed for p = q), directions in
//   [0, 2 pi) and 0 on the centre, a perpendicular foot that is finite, on the axis line and
//   the axis point itself for coincident axis points, the flip's ends, the pointer's phase in
//   its two ranges;
// - nothing non-finite reaches the canvas: whatever the drawing calls are given, its layers
//   keep their size and the composite is made; and the canvas's transform stays finite;
// - the canvas is drawn at several sizes (a zero width among them) and pixel ratios 1, 1.5
//   and 2 (three offscreen screens).

#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "reflection/mirror_geometry.h"
#include "rotation/rotation_geometry.h"
#include "translation/translation_geometry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using namespace zukei;

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double inf = std::numeric_limits<double>::infinity();

[[noreturn]] void fail(const char* what, double a = 0, double b = 0, double c = 0, double d = 0)
{
    std::fprintf(stderr, "drawing rule broken: %s (%.17g, %.17g, %.17g, %.17g)\n", what, a, b, c,
                 d);
    std::abort();
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

    double number()
    {
        static constexpr std::array<double, 24> hard{0.0,
                                                     -0.0,
                                                     1.0,
                                                     -1.0,
                                                     0.5,
                                                     20.0,
                                                     -20.0,
                                                     14.0,
                                                     1e-300,
                                                     -1e-300,
                                                     std::numeric_limits<double>::denorm_min(),
                                                     std::numeric_limits<double>::max(),
                                                     -std::numeric_limits<double>::max(),
                                                     1.7e308,
                                                     1e300,
                                                     -1e300,
                                                     1e154,
                                                     3e7,
                                                     std::numeric_limits<double>::quiet_NaN(),
                                                     inf,
                                                     -inf,
                                                     pi,
                                                     -pi,
                                                     2 * pi};
        const std::uint8_t choice = byte();
        if (choice < 128)
            return hard[choice % hard.size()];
        if (choice < 192)
            return double(std::int8_t(byte())); // small whole numbers: equal points often
        double raw = 0.0;
        for (std::size_t i = 0; i < sizeof raw; ++i)
            reinterpret_cast<std::uint8_t*>(&raw)[i] = byte();
        return raw;
    }
    WorldPoint point() { return {number(), number()}; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool finite(WorldPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

/// Within this magnitude no sum or product the geometry takes can overflow.
bool moderate(double v)
{
    return std::isfinite(v) && std::abs(v) <= 1e150;
}
bool moderate(WorldPoint p)
{
    return moderate(p.x) && moderate(p.y);
}

bool near(double a, double b, double scale)
{
    return std::abs(a - b) <= 1e-9 * (1.0 + scale);
}

void check_translation(Input& in)
{
    const WorldPoint x = in.point();
    const WorldPoint d = in.point();
    const int k = int(std::int8_t(in.byte()));
    const WorldPoint at_k = translation::step_image(x, d, k);
    const WorldPoint first = translation::step_image(x, d, 0);
    const WorldPoint last = translation::step_image(x, d, translation::step_total);
    if (finite(x) && finite(d)) {
        if (first.x != x.x || first.y != x.y)
            fail("step 0 is not the point itself", x.x, x.y, first.x, first.y);
        if (finite(last) && (last.x != x.x + d.x || last.y != x.y + d.y))
            fail("step 30 is not x + d", x.x, x.y, d.x, d.y);
    }
    (void)at_k;
    const int green = translation::trail_green(k);
    if (green < 0 || green > 255)
        fail("trail colour outside a channel", k, green);

    const WorldPoint p = in.point();
    const WorldPoint q = in.byte() % 4 == 0 ? p : in.point();
    const double spread = in.number();
    const translation::ArrowHead head = translation::arrow_head(p, q, spread);
    if (moderate(p) && moderate(q) && moderate(spread) && std::abs(spread) < 100.0) {
        if (!finite(head.first) || !finite(head.second))
            fail("arrow head not finite", p.x, p.y, q.x, q.y);
        if (p.x == q.x && p.y == q.y) {
            if (head.first.x != q.x || head.first.y != q.y || head.second.x != q.x ||
                head.second.y != q.y)
                fail("arrow head of p = q does not collapse onto q", q.x, q.y);
        } else {
            const double scale = std::max(std::abs(q.x), std::abs(q.y));
            const double len1 = std::hypot(head.first.x - q.x, head.first.y - q.y);
            const double len2 = std::hypot(head.second.x - q.x, head.second.y - q.y);
            // Far from the origin a stroke of 1.5 units is lost in the rounding of q itself.
            if (scale < 1e6 && (!near(len1, translation::head_length, scale * 1e6) ||
                                !near(len2, translation::head_length, scale * 1e6)))
                fail("arrow head stroke not of its length", len1, len2, q.x, q.y);
        }
    }
    const WorldPoint middle = translation::midpoint(p, p);
    if (moderate(p) && (middle.x != p.x || middle.y != p.y))
        fail("middle of p-p is not p", p.x, p.y, middle.x, middle.y);
    const WorldPoint centre = in.point();
    const translation::ArrowCopy copy = translation::arrow_copy(centre, p, q);
    if (moderate(p) && moderate(q) && moderate(centre)) {
        if (!finite(copy.p) || !finite(copy.q))
            fail("arrow copy not finite", p.x, p.y, q.x, q.y);
        const double scale = std::max({std::abs(p.x), std::abs(p.y), std::abs(q.x), std::abs(q.y),
                                       std::abs(centre.x), std::abs(centre.y)});
        if (!near(copy.q.x - copy.p.x, q.x - p.x, scale) ||
            !near(copy.q.y - copy.p.y, q.y - p.y, scale))
            fail("arrow copy changed the arrow", p.x, p.y, q.x, q.y);
    }
}

void check_rotation(Input& in)
{
    using namespace rotation;
    const WorldPoint p = in.point();
    const WorldPoint o = in.byte() % 4 == 0 ? p : in.point();
    const double t = in.number();
    const WorldPoint turned = turned_point(p, o, t);
    if (moderate(p) && moderate(o) && moderate(t) && !finite(turned))
        fail("turned point not finite", p.x, p.y, o.x, o.y);
    const WorldPoint unturned = turned_point(p, o, 0.0);
    if (moderate(p) && moderate(o)) {
        const double scale = std::max({std::abs(p.x), std::abs(p.y), std::abs(o.x), std::abs(o.y)});
        if (!near(unturned.x, p.x, scale) || !near(unturned.y, p.y, scale))
            fail("a turn by 0 moved the point", p.x, p.y, unturned.x, unturned.y);
    }
    const double direction = trace_direction(p, o);
    if (finite(p) && finite(o) && finite(WorldPoint{p.x - o.x, p.y - o.y})) {
        if (!(direction >= 0.0 && direction < 2 * pi))
            fail("direction outside [0, 2 pi)", p.x, p.y, o.x, o.y);
        if (p.x == o.x && p.y == o.y && direction != 0.0)
            fail("direction of a point on the centre is not 0", p.x, p.y);
    }
    const double other = trace_direction(in.point(), o);
    const double turn = in.byte() % 2 ? 2 * pi : std::fmod(std::abs(in.number()), 2 * pi);
    const TraceSector sector = trace_sector(direction, other, turn);
    if (std::isfinite(direction) && std::isfinite(other) && std::isfinite(turn) &&
        !(std::isfinite(sector.start) && std::isfinite(sector.end)))
        fail("trace sector not finite", direction, other, turn);
}

void check_reflection(Input& in)
{
    const WorldPoint p = in.point();
    const WorldPoint a1 = in.point();
    const std::uint8_t shape = in.byte();
    // Coincident, very close, or any other second axis point.
    WorldPoint a2 = shape % 4 == 0 ? a1 : in.point();
    if (shape % 4 == 1)
        a2 = {std::nextafter(a1.x, inf), a1.y};
    const WorldPoint foot = reflection::perpendicular_foot(p, a1, a2);
    const WorldPoint image = reflection::mirror_point(p, a1, a2);
    if (moderate(p) && moderate(a1) && moderate(a2)) {
        if (!finite(foot) || !finite(image))
            fail("foot or mirror image not finite", p.x, p.y, a1.x, a1.y);
        if (a1.x == a2.x && a1.y == a2.y) {
            if (foot.x != a1.x || foot.y != a1.y)
                fail("foot for coincident axis points is not the axis point", a1.x, a1.y);
        } else {
            // On the line: the offset from a1 is parallel to the axis, up to rounding.
            const double ux = a2.x - a1.x;
            const double uy = a2.y - a1.y;
            const double length = std::hypot(ux, uy);
            const double scale = std::max({std::abs(p.x), std::abs(p.y), std::abs(a1.x),
                                           std::abs(a1.y), std::abs(a2.x), std::abs(a2.y)});
            const double off_line = ((foot.x - a1.x) * uy - (foot.y - a1.y) * ux) / length;
            if (length > 1e-6 * (1.0 + scale) && std::abs(off_line) > 1e-7 * (1.0 + scale))
                fail("foot off the axis line", off_line, length, scale);
        }
    }
    const double phi = in.number();
    const WorldPoint flipped = reflection::flip_position(p, image, phi);
    if (moderate(p) && finite(image) && moderate(image)) {
        const WorldPoint start = reflection::flip_position(p, image, -pi);
        const WorldPoint end = reflection::flip_position(p, image, 0.0);
        const double scale =
            std::max({std::abs(p.x), std::abs(p.y), std::abs(image.x), std::abs(image.y)});
        if (!near(start.x, p.x, scale) || !near(start.y, p.y, scale))
            fail("flip at -pi is not the figure", p.x, p.y, start.x, start.y);
        if (!near(end.x, image.x, scale) || !near(end.y, image.y, scale))
            fail("flip at 0 is not the image", image.x, image.y, end.x, end.y);
        if (moderate(phi) && !finite(flipped))
            fail("flip not finite", p.x, p.y, phi);
    }
    const WorldPoint pointer = in.point();
    const double phase = reflection::pointer_phase(pointer);
    if (finite(pointer)) {
        const bool right = pointer.x >= 0.0;
        const bool ok = right ? (phase > -pi / 2 - 1e-12 && phase <= 0.0)
                              : (phase >= pi && phase < 3 * pi / 2 + 1e-12);
        if (!ok)
            fail("pointer phase outside its range", pointer.x, pointer.y, phase);
    }
}

struct Surface {
    std::unique_ptr<CanvasView> view;
    QSize size;
};

std::vector<Surface>& surfaces()
{
    static std::vector<Surface> all;
    return all;
}

void make_surfaces()
{
    // Small, so that a run costs little; the screens' own size is drawn by the exerciser.
    const QSize sizes[] = {{172, 112}, {40, 26}, {1, 1}, {0, 40}, {300, 1}};
    const QList<QScreen*> screens = QGuiApplication::screens();
    int n = 0;
    for (QScreen* screen : screens) {
        for (const QSize size : sizes) {
            Surface s{std::make_unique<CanvasView>(), size};
            s.view->resize(size);
            s.view->winId(); // the native window, so that it can go to the screen
            s.view->windowHandle()->setScreen(screen);
            s.view->move(screen->geometry().topLeft() + QPoint(10 + n, 10));
            s.view->canvas().set_world_window(-20, 14, 20, -14);
            surfaces().push_back(std::move(s));
            ++n;
        }
    }
}

void check_canvas(Input& in)
{
    Surface& s = surfaces()[in.byte() % surfaces().size()];
    Canvas& c = s.view->canvas();
    if (in.byte() % 8 == 0) {
        // Any edges at all: the canvas keeps its old mapping for a window that maps nowhere.
        double edges[4];
        for (double& edge : edges)
            edge = in.number();
        c.set_world_window(edges[0], edges[1], edges[2], edges[3]);
    }
    // What the input chose so far for the calls to come: any pen width (negative and zero
    // too), any font size (NaN and the infinities too), and the layer.
    Stroke stroke;
    Fill fill;
    double points = 9.0;
    Layer layer = Layer::overlay;
    const int calls = 1 + in.byte() % 24;
    for (int i = 0; i < calls && !in.empty(); ++i) {
        const Color color{in.byte(), in.byte(), in.byte()};
        stroke.color = color;
        switch (in.byte() % 11) {
        case 0:
            stroke.width = int(std::int16_t(in.byte() << 8 | in.byte()));
            break;
        case 1: {
            const WorldPoint from = in.point();
            const WorldPoint to = in.point();
            c.line(layer, from, to, stroke);
            break;
        }
        case 2:
            c.dot(layer, in.point(), stroke);
            break;
        case 3: {
            const WorldPoint centre = in.point();
            const double radius = in.number();
            // Each angle's sign bit asks for its radius, negative zero included.
            const double start = in.number();
            const double end = in.number();
            const bool from = std::signbit(start);
            const bool to = std::signbit(end);
            const Radii radii = from && to ? Radii::both
                                : from     ? Radii::start
                                : to       ? Radii::end
                                           : Radii::none;
            c.arc(layer, centre, radius, std::abs(start), std::abs(end), stroke, radii, fill);
            break;
        }
        case 4: {
            const WorldPoint corner = in.point();
            const QString text = in.byte() % 2 ? QStringLiteral("A") : QStringLiteral("図形 B'");
            c.text(layer, corner, text, TextStyle{color, points});
            break;
        }
        case 5:
            stroke.dash = in.byte() % 2 ? DashStyle::dot : DashStyle::solid;
            break;
        case 6:
            fill = in.byte() % 2 ? Fill::hatched(color) : Fill::none();
            break;
        case 7:
            if (layer == Layer::persistent)
                c.clear_all();
            else
                c.clear_overlay();
            break;
        case 8:
            layer = layer == Layer::persistent ? Layer::overlay : Layer::persistent;
            break;
        case 9: {
            points = in.number();
            break;
        }
        default: {
            // The recorded picture drawn again, as an exported one is.
            QImage replayed(QSize(64, 64), QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&replayed);
            painter.scale(0.5, 0.5);
            c.render(painter);
            break;
        }
        }
    }
    const QImage composite = c.composite_image();
    const QImage& persistent = c.persistent_image();
    if (!persistent.isNull() && !composite.isNull() && composite.size() != persistent.size())
        fail("composite and layer differ in size", composite.width(), persistent.width());
    const double ratio = c.device_pixel_ratio();
    if (!persistent.isNull() && !s.size.isEmpty() &&
        persistent.size() !=
            QSize(int(std::ceil(s.size.width() * ratio)), int(std::ceil(s.size.height() * ratio))))
        fail("layer not at the canvas's size and ratio", persistent.width(), s.size.width(), ratio);
    const QPointF corner = c.to_pixel({-20, 14});
    if (!std::isfinite(corner.x()) || !std::isfinite(corner.y()))
        fail("world transform not finite", corner.x(), corner.y());
    // The next input starts from the designed frame and a clean canvas.
    c.set_world_window(-20, 14, 20, -14);
    c.clear_all();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Three offscreen screens, at pixel ratios 1, 1.5 and 2.
    // Written whole and then put in place: the parallel workers all write it as they start,
    // and one that is reading it must never find it half written.
    const QString config = QDir::temp().filePath(QStringLiteral("zukei-fuzz-screens.json"));
    QSaveFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({ "screens": [
  { "name": "one", "x": 0, "y": 0, "width": 1920, "height": 1080,
    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 },
  { "name": "one-and-a-half", "x": 1920, "y": 0, "width": 1920, "height": 1080,
    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.5 },
  { "name": "two", "x": 3840, "y": 0, "width": 1920, "height": 1080,
    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2 } ] })");
        file.commit();
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts");
    static QApplication app(*argc, *argv);
    make_surfaces();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    while (!in.empty()) {
        switch (in.byte() % 4) {
        case 0:
            check_translation(in);
            break;
        case 1:
            check_rotation(in);
            break;
        case 2:
            check_reflection(in);
            break;
        default:
            check_canvas(in);
            break;
        }
    }
    return 0;
}
