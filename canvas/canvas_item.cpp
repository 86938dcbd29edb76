#include "canvas_item.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zukei {

namespace {

// Arcs are built from pieces of this many degrees counted from their start, so that an arc
// that grows from one frame to the next keeps the curves, and with them the pixels, of every
// whole piece it had.
constexpr double arc_piece = 10.0;

QPointF point(Pixel p)
{
    return {p.x, p.y};
}

QRectF ellipse_of(const CanvasItem& item)
{
    return {item.from.x - item.rx, item.from.y - item.ry, 2 * item.rx, 2 * item.ry};
}

int whole_pieces(double sweep)
{
    return sweep > 0.0 ? int(sweep / arc_piece) : 0;
}

/// Adds the arc from `start` over `sweep` degrees to `path`, joined to its current point,
/// from piece `first_piece` on. An arc of no sweep adds only its start point; one of no size
/// only its centre.
void add_arc(QPainterPath& path, const QRectF& ellipse, double start, double sweep,
             int first_piece = 0)
{
    if (ellipse.width() == 0.0 || ellipse.height() == 0.0) {
        path.lineTo(ellipse.center());
        return;
    }
    if (!(sweep > 0.0)) {
        path.arcTo(ellipse, start, 0.0);
        return;
    }
    const int whole = whole_pieces(sweep);
    for (int k = first_piece; k < whole; ++k)
        path.arcTo(ellipse, start + k * arc_piece, arc_piece);
    const double rest = sweep - whole * arc_piece;
    if (rest > 0.0)
        path.arcTo(ellipse, start + whole * arc_piece, rest);
}

QPainterPath circle_path(const CanvasItem& item)
{
    const QRectF ellipse = ellipse_of(item);
    QPainterPath path;
    if (item.start_radius)
        path.moveTo(point(item.from));
    else
        path.arcMoveTo(ellipse, item.start_degrees);
    add_arc(path, ellipse, item.start_degrees, item.sweep_degrees);
    if (item.end_radius)
        path.lineTo(point(item.from));
    if (item.start_radius && item.end_radius)
        path.closeSubpath();
    return path;
}

QPen item_pen(const CanvasItem& item)
{
    QPen pen(item.color.to_qcolor(), item.pen_width);
    pen.setCapStyle(Qt::FlatCap);
    if (item.pen_width == 1 && item.dash == DashStyle::dot)
        pen.setDashPattern({1.0, 2.0});
    return pen;
}

/// Whether the item's outline is set dot by dot here rather than drawn by the raster engine:
/// dotted outlines of width 1 at a pixel ratio of 1. At other ratios the dots grow with it.
bool own_dots(const CanvasItem& item, double ratio)
{
    return item.pen_width == 1 && item.dash == DashStyle::dot && ratio == 1.0;
}

/// How far beyond its geometry an item's anti-aliased ink may reach.
double ink_pad(const CanvasItem& item)
{
    return item.pen_width / 2.0 + 1.0;
}

/// Marks tile rows of `grid` along the edges of a polygon or polyline, `pad` pixels around.
/// With `filled`, every row is marked from its leftmost to its rightmost edge, so that the
/// inside is covered too.
class RowMarker {
public:
    RowMarker(DamageGrid& grid, double pad, bool filled)
        : grid_(grid), pad_(pad), filled_(filled),
          rows_((grid.area().height() + grid.tile() - 1) / grid.tile())
    {
        if (filled_)
            spans_.assign(std::size_t(std::max(rows_, 0)), {1e300, -1e300});
    }

    void edge(QPointF p, QPointF q)
    {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(q.x()) ||
            !std::isfinite(q.y()))
            return;
        const double tile = grid_.tile();
        const double low = std::min(p.y(), q.y()) - pad_;
        const double high = std::max(p.y(), q.y()) + pad_;
        const int first = std::max(int(std::floor(low / tile)), 0);
        const int last = std::min(int(std::floor(high / tile)), rows_ - 1);
        const double dy = q.y() - p.y();
        for (int row = first; row <= last; ++row) {
            // The part of the edge within the row's band, widened by the pad.
            const double top = row * tile - pad_;
            const double bottom = (row + 1) * tile + pad_;
            double t0 = 0.0;
            double t1 = 1.0;
            if (dy != 0.0) {
                const double a = (top - p.y()) / dy;
                const double b = (bottom - p.y()) / dy;
                t0 = std::max(0.0, std::min(a, b));
                t1 = std::min(1.0, std::max(a, b));
                if (t0 > t1)
                    continue;
            }
            const double x0 = p.x() + t0 * (q.x() - p.x());
            const double x1 = p.x() + t1 * (q.x() - p.x());
            const double left = std::min(x0, x1) - pad_;
            const double right = std::max(x0, x1) + pad_;
            if (filled_) {
                auto& span = spans_[std::size_t(row)];
                span.first = std::min(span.first, left);
                span.second = std::max(span.second, right);
            } else {
                mark(row, left, right);
            }
        }
    }

    void polygon(const QPolygonF& points, bool closed)
    {
        for (qsizetype i = 1; i < points.size(); ++i)
            edge(points[i - 1], points[i]);
        if (closed && points.size() > 2)
            edge(points.last(), points.first());
        if (points.size() == 1)
            edge(points.first(), points.first());
    }

    ~RowMarker()
    {
        for (std::size_t row = 0; row < spans_.size(); ++row) {
            if (spans_[row].first <= spans_[row].second)
                mark(int(row), spans_[row].first, spans_[row].second);
        }
    }

    RowMarker(const RowMarker&) = delete;
    RowMarker& operator=(const RowMarker&) = delete;

private:
    void mark(int row, double left, double right)
    {
        const double width = grid_.area().width();
        left = std::clamp(left, -1.0, width + 1.0);
        right = std::clamp(right, -1.0, width + 1.0);
        const int tile = grid_.tile();
        grid_.mark(QRect(QPoint(int(std::floor(left)), row * tile),
                         QPoint(int(std::ceil(right)), row * tile + tile - 1)));
    }

    DamageGrid& grid_;
    double pad_;
    bool filled_;
    int rows_;
    std::vector<std::pair<double, double>> spans_;
};

void mark_outline(DamageGrid& grid, const QPainterPath& path, double pad)
{
    RowMarker marker(grid, pad, false);
    for (const QPolygonF& outline : path.toSubpathPolygons())
        marker.polygon(outline, false);
}

void mark_area(DamageGrid& grid, const QPainterPath& path, double pad)
{
    RowMarker marker(grid, pad, true);
    for (const QPolygonF& outline : path.toSubpathPolygons())
        marker.polygon(outline, true);
}

void mark_box(DamageGrid& grid, const QRectF& box)
{
    grid.mark(box.toAlignedRect());
}

/// The device pixels of `layer` whose centres lie in `area` (logical pixels).
QRect device_rows_and_columns(const QImage& layer, const QRect& area)
{
    const double s = layer.devicePixelRatio();
    const int left = int(std::ceil(area.left() * s - 0.5));
    const int top = int(std::ceil(area.top() * s - 0.5));
    const int right = int(std::ceil((area.right() + 1) * s - 0.5)) - 1;
    const int bottom = int(std::ceil((area.bottom() + 1) * s - 0.5)) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom)) & layer.rect();
}

/// Sets the pixels of the hatch of the sector `item` on `layer` within `area`.
///
/// The hatch is the upward diagonal pattern: one pixel in eight along each row, on lines
/// rising to the right, fixed to the layer so that neighbouring sectors line up. At a pixel
/// ratio above 1 the pattern grows with it. A pixel is the sector's when its centre lies in
/// the sector. Costs the pattern's pixels of the sector within `area`: the parts of `area`
/// outside the sector are passed over whole, and each row is walked only where it meets it.
void fill_hatch(QImage& layer, const CanvasItem& item, const QList<QRect>& area)
{
    const double s = layer.devicePixelRatio();
    const double cx = item.from.x * s;
    const double cy = item.from.y * s;
    const double rx = item.rx * s;
    const double ry = item.ry * s;
    if (!(rx > 0.0) || !(ry > 0.0) || !(item.sweep_degrees > 0.0))
        return;
    constexpr double degree = 3.14159265358979323846 / 180.0;
    const double a0 = item.start_degrees * degree;
    const double a1 = (item.start_degrees + item.sweep_degrees) * degree;
    // The arc's angles are those of the ellipse's parameter; in units of the radii the test
    // is one of directions. Both cross products are scaled by rx * ry, which keeps their sign.
    const double start_x = std::cos(a0) * ry;
    const double start_y = std::sin(a0) * rx;
    const double end_x = std::cos(a1) * ry;
    const double end_y = std::sin(a1) * rx;
    const bool whole = item.sweep_degrees >= 360.0;
    const bool wide = item.sweep_degrees > 180.0;
    // The two tests of a direction (dx, dy from the centre, dy upwards): not before the
    // start, not past the end. A sector holds the directions that pass both, a wide one
    // those that pass either.
    const auto after_start = [&](double dx, double dy) { return start_x * dy - start_y * dx; };
    const auto before_end = [&](double dx, double dy) { return dx * end_y - dy * end_x; };
    const auto holds = [&](bool past_start, bool short_of_end) {
        return whole || (wide ? past_start || short_of_end : past_start && short_of_end);
    };
    const auto in_angle = [&](double dx, double dy) {
        return holds(after_start(dx, dy) >= 0.0, before_end(dx, dy) >= 0.0);
    };
    // Where along a row, at `dy` above the centre, the pixels that pass `in_angle` lie: the
    // columns (from the centre) where each of the two tests holds is a half line, and the
    // pixels are in both of them, or in either for a wide sector. Widened by a pixel, so that
    // the exact test decides at the edges.
    struct Columns {
        double from;
        double to;
    };
    constexpr double everywhere = 1e300;
    const auto half_line = [&](double slope, double offset) -> Columns {
        // Where slope * dx + offset >= 0.
        if (slope > 0.0)
            return {-offset / slope - 1.0, everywhere};
        if (slope < 0.0)
            return {-everywhere, -offset / slope + 1.0};
        return offset >= 0.0 ? Columns{-everywhere, everywhere} : Columns{1.0, -1.0};
    };
    const auto row_columns = [&](double dy, Columns* out) -> int {
        if (whole) {
            out[0] = {-everywhere, everywhere};
            return 1;
        }
        const Columns after_start = half_line(-start_y, start_x * dy);
        const Columns before_end = half_line(end_y, -dy * end_x);
        if (!wide) {
            out[0] = {std::max(after_start.from, before_end.from),
                      std::min(after_start.to, before_end.to)};
            return out[0].from <= out[0].to ? 1 : 0;
        }
        out[0] = after_start;
        out[1] = before_end;
        return 2;
    };
    const QRgb ink = qRgb(item.fill_color.red, item.fill_color.green, item.fill_color.blue);
    const bool unscaled = s == 1.0;
    uchar* const bits = layer.bits();
    const qsizetype stride = layer.bytesPerLine();
    // Whether the pixel centres of `pixels` may hold some of the sector: a linear test that
    // fails at the four corners fails everywhere between them.
    const auto may_hold = [&](const QRect& pixels) {
        const double left = pixels.left() + 0.5 - cx;
        const double right = pixels.right() + 0.5 - cx;
        const double up = cy - (pixels.top() + 0.5);
        const double down = cy - (pixels.bottom() + 0.5);
        const double near_x = std::clamp(0.0, left, right) / rx;
        const double near_y = std::clamp(0.0, down, up) / ry;
        if (near_x * near_x + near_y * near_y > 1.0)
            return false;
        bool past_start = false;
        bool short_of_end = false;
        for (const double dx : {left, right}) {
            for (const double dy : {up, down}) {
                past_start = past_start || after_start(dx, dy) >= 0.0;
                short_of_end = short_of_end || before_end(dx, dy) >= 0.0;
            }
        }
        return holds(past_start, short_of_end);
    };
    for (const QRect& part : area) {
        const QRect pixels = device_rows_and_columns(layer, part);
        if (pixels.isEmpty() || !may_hold(pixels))
            continue;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            const double dy = cy - (y + 0.5); // upwards
            const double v = dy / ry;
            if (v * v > 1.0)
                continue;
            const double half = rx * std::sqrt(1.0 - v * v);
            const int first = std::max(pixels.left(), int(std::ceil(cx - half - 0.5)));
            const int last = std::min(pixels.right(), int(std::floor(cx + half - 0.5)));
            if (first > last)
                continue;
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
            Columns columns[2];
            const int spans = row_columns(dy, columns);
            for (int k = 0; k < spans; ++k) {
                // Pixel x has its centre at x + 0.5 - cx from the centre. Spans that overlap
                // set some pixels twice, to the same ink.
                const double low = columns[k].from + cx - 0.5;
                const double high = columns[k].to + cx - 0.5;
                const int from =
                    low <= first ? first : int(std::min<double>(last + 1, std::ceil(low)));
                const int to =
                    high >= last ? last : int(std::max<double>(first - 1, std::floor(high)));
                if (from > to)
                    continue;
                if (unscaled) {
                    // Two pixels inside the widened ends every pixel passes the test.
                    const double sure_from = low + 2.0;
                    const double sure_to = high - 2.0;
                    for (int x = from + ((7 - (from + y) % 8) + 8) % 8; x <= to; x += 8) {
                        if ((x >= sure_from && x <= sure_to) || in_angle(x + 0.5 - cx, dy))
                            line[x] = ink;
                    }
                } else {
                    const int row = int(std::floor(y / s));
                    for (int x = from; x <= to; ++x) {
                        if ((int(std::floor(x / s)) + row) % 8 == 7 && in_angle(x + 0.5 - cx, dy))
                            line[x] = ink;
                    }
                }
            }
        }
    }
}

/// `ink` laid over `*pixel` with coverage `alpha` (0 to 255), premultiplied.
inline void blend(QRgb* pixel, QRgb ink, unsigned alpha)
{
    if (alpha >= 255) {
        *pixel = ink;
        return;
    }
    if (alpha == 0)
        return;
    const auto times = [](QRgb x, unsigned a) {
        quint32 rb = (x & 0xff00ffu) * a;
        rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
        quint32 ag = ((x >> 8) & 0xff00ffu) * a;
        ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
        return ag | rb;
    };
    *pixel = times(ink, alpha) + times(*pixel, 255 - alpha);
}

QRgb opaque(Color c)
{
    return qRgb(c.red, c.green, c.blue);
}

/// Calls `run(from, to)` for the runs of device pixels `first` to `last` of device row `y`, on
/// a layer at pixel ratio `s`, that lie on tiles marked in `mask` (by their centres, as the
/// overlay is erased); without a mask, for all of them.
template <typename Run>
void for_marked_runs(const DamageGrid* mask, double s, int y, int first, int last, Run run)
{
    if (!mask) {
        run(first, last);
        return;
    }
    const unsigned char* marks = mask->row_marks(int((y + 0.5) / s));
    if (!marks)
        return;
    const int tile = mask->tile();
    const int leftmost = std::max(0, int((first + 0.5) / s) / tile);
    const int rightmost = std::min(mask->columns() - 1, int((last + 0.5) / s) / tile);
    for (int column = leftmost; column <= rightmost; ++column) {
        if (!marks[column])
            continue;
        const int start = column;
        while (column < rightmost && marks[column + 1])
            ++column;
        const int from = std::max(first, int(std::ceil(start * tile * s - 0.5)));
        const int to = std::min(last, int(std::ceil((column + 1) * tile * s - 0.5)) - 1);
        if (from <= to)
            run(from, to);
    }
}

/// Draws the wide line `item` on `layer`: every pixel within half the pen's width of the
/// segment, round at both ends, its edge smoothed over one pixel, on the tiles marked in
/// `mask` if there is one (device pixels by their centres). The cost is the line's own
/// pixels on those tiles, whatever its direction.
void stroke_wide_line(QImage& layer, const CanvasItem& item, const DamageGrid* mask)
{
    const double s = layer.devicePixelRatio();
    const double px = item.from.x * s;
    const double py = item.from.y * s;
    const double dx = item.to.x * s - px;
    const double dy = item.to.y * s - py;
    const double half = item.pen_width * s / 2.0;
    const double reach = half + 0.5; // where the coverage ends
    const double length2 = dx * dx + dy * dy;
    const double length = std::sqrt(length2);
    const QRgb ink = opaque(item.color);
    // Within `solid` of the segment a pixel is covered whole, beyond `reach` not at all.
    const double solid = std::max(half - 0.5, 0.0);
    const double solid_across = solid * length;
    const double reach_across = reach * length;
    uchar* const bits = layer.bits();
    const qsizetype stride = layer.bytesPerLine();
    const QRect pixels = layer.rect();
    const int top = std::max(pixels.top(), int(std::floor(std::min(py, py + dy) - reach)));
    const int bottom = std::min(pixels.bottom(), int(std::ceil(std::max(py, py + dy) + reach)));
    for (int y = top; y <= bottom; ++y) {
        const double cy = y + 0.5;
        // The row's part of the capsule: its two end discs and the band between them.
        double left = 1e300;
        double right = -1e300;
        for (const auto& [ex, ey] : {std::pair{px, py}, std::pair{px + dx, py + dy}}) {
            const double h = cy - ey;
            if (std::abs(h) <= reach) {
                const double w = std::sqrt(reach * reach - h * h);
                left = std::min(left, ex - w);
                right = std::max(right, ex + w);
            }
        }
        if (length2 > 0.0 && dy != 0.0) {
            // Where the row crosses the band's two long edges, clamped to the band's ends.
            const double nx = -dy / length * reach;
            const double ny = dx / length * reach;
            for (const double side : {-1.0, 1.0}) {
                const double t = std::clamp((cy - py - side * ny) / dy, 0.0, 1.0);
                const double x = px + t * dx + side * nx;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        } else if (length2 > 0.0 && std::abs(cy - py) <= reach) {
            left = std::min(left, std::min(px, px + dx));
            right = std::max(right, std::max(px, px + dx));
        }
        const int first = std::max(pixels.left(), int(std::floor(left)));
        const int last = std::min(pixels.right(), int(std::ceil(right)));
        if (first > last)
            continue;
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        const double qy = cy - py;
        // One pixel: how far along the segment and how far across it its centre lies, both
        // times the segment's length. Beside the segment the distance is the one across it;
        // beyond its ends, the one to the nearer end.
        const auto shade = [&](int x) {
            const double qx = x + 0.5 - px;
            const double along = qx * dx + qy * dy;
            const double across = qx * dy - qy * dx;
            double d;
            if (length2 > 0.0 && along >= 0.0 && along <= length2) {
                const double a = std::abs(across);
                if (a <= solid_across) {
                    line[x] = ink;
                    return;
                }
                if (a >= reach_across)
                    return;
                d = a / length;
            } else {
                const bool past_end = length2 > 0.0 && along > length2;
                const double ox = past_end ? qx - dx : qx;
                const double oy = past_end ? qy - dy : qy;
                d = std::sqrt(ox * ox + oy * oy);
            }
            if (d <= solid)
                line[x] = ink;
            else if (d < reach)
                blend(&line[x], ink, unsigned(std::min(reach - d, 1.0) * 255.0 + 0.5));
        };
        // The pixels of the row that are surely covered whole: beside the segment and within
        // `solid` of it by a pixel's margin, which keeps rounding out of the answer. They take
        // the ink at once; the others are shaded one by one.
        double low = -1e300;
        double high = 1e300;
        const auto within = [&](double slope, double offset, double lower, double upper) {
            // Where lower <= slope * u + offset <= upper, for u = x + 0.5 - px.
            if (slope == 0.0) {
                if (!(offset >= lower && offset <= upper))
                    high = -1e300;
                return;
            }
            const double a = (lower - offset) / slope;
            const double b = (upper - offset) / slope;
            low = std::max(low, std::min(a, b));
            high = std::min(high, std::max(a, b));
        };
        if (length2 > 0.0) {
            within(dx, qy * dy, 0.0, length2);
            within(dy, -qy * dx, -solid_across, solid_across);
        } else {
            high = -1e300;
        }
        const auto column = [&](double x) {
            return int(std::clamp(x, double(first) - 2.0, double(last) + 2.0));
        };
        const int solid_from = column(std::ceil(low + px - 0.5) + 1.0);
        const int solid_to = column(std::floor(high + px - 0.5) - 1.0);
        for_marked_runs(mask, s, y, first, last, [&](int from, int to) {
            const int fill_from = std::max(from, solid_from);
            const int fill_to = std::min(to, solid_to);
            if (fill_from > fill_to) {
                for (int x = from; x <= to; ++x)
                    shade(x);
                return;
            }
            for (int x = from; x < fill_from; ++x)
                shade(x);
            std::fill(line + fill_from, line + fill_to + 1, ink);
            for (int x = fill_to + 1; x <= to; ++x)
                shade(x);
        });
    }
}

/// Where the dotted outlines may draw: the whole layer, or its tiles marked in `mask` within
/// `box`. The layer is at a pixel ratio of 1, so its pixels are the grid's.
class DotTarget {
public:
    DotTarget(QImage& layer, const DamageGrid* mask, const QRect& box, QRgb ink)
        : bits_(layer.bits()), stride_(layer.bytesPerLine()),
          box_(mask ? box & layer.rect() : layer.rect()), mask_(mask), ink_(ink)
    {}

    /// The dotted line from `a` to `b`: a dot, then two pixels left, counted along its main
    /// direction from `a`.
    void segment(QPointF a, QPointF b) const
    {
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const bool along_x = std::abs(dx) >= std::abs(dy);
        const double span = along_x ? std::abs(dx) : std::abs(dy);
        if (!(span > 0.0)) {
            dot(a, true);
            return;
        }
        const long last = long(std::floor(span / 3.0));
        for (long k = 0; k <= last; ++k) {
            const double t = std::min(1.0, (3.0 * k + 0.5) / span);
            dot(QPointF(a.x() + t * dx, a.y() + t * dy), along_x);
        }
    }

    /// The dotted outline of the circle `item`: its radii as dotted lines, its arc as dots
    /// three pixels apart along it, each placed by the arc's direction there.
    void circle(const CanvasItem& item) const
    {
        const QPointF centre(item.from.x, item.from.y);
        constexpr double degree = 3.14159265358979323846 / 180.0;
        const double a0 = item.start_degrees * degree;
        const double sweep = item.sweep_degrees * degree;
        const auto on_arc = [&](double cos_a, double sin_a) {
            return QPointF(centre.x() + item.rx * cos_a, centre.y() - item.ry * sin_a);
        };
        const auto dot_at = [&](double cos_a, double sin_a) {
            dot(on_arc(cos_a, sin_a), std::abs(item.rx * sin_a) >= std::abs(item.ry * cos_a));
        };
        if (item.start_radius)
            segment(centre, on_arc(std::cos(a0), std::sin(a0)));
        const double r = std::sqrt((item.rx * item.rx + item.ry * item.ry) / 2.0);
        if (sweep > 0.0 && r > 0.0) {
            // The dots' angles step evenly from the start: their directions are turned on by
            // one step each, which repeats the same dots, bit for bit, whatever the sweep.
            const double step = 3.0 / r;
            const long dots = long(std::floor(sweep / step));
            const double first = a0 + step / 6.0;
            double c = std::cos(first);
            double n = std::sin(first);
            const double turn_c = std::cos(step);
            const double turn_s = std::sin(step);
            for (long k = 0; k <= dots; ++k) {
                if ((k + 0.5 / 3.0) * step <= sweep) {
                    dot_at(c, n);
                } else {
                    dot_at(std::cos(a0 + sweep), std::sin(a0 + sweep));
                }
                const double next_c = c * turn_c - n * turn_s;
                n = n * turn_c + c * turn_s;
                c = next_c;
            }
        }
        if (item.end_radius) {
            const double end = a0 + std::max(sweep, 0.0);
            segment(on_arc(std::cos(end), std::sin(end)), centre);
        }
    }

private:
    void put(int x, int y, double share) const
    {
        if (!(share > 0.0) || x < box_.left() || x > box_.right() || y < box_.top() ||
            y > box_.bottom())
            return;
        if (mask_ && !mask_->marked(QPoint(x, y)))
            return;
        blend(reinterpret_cast<QRgb*>(bits_ + y * stride_) + x, ink_,
              unsigned(share * 255.0 + 0.5));
    }

    /// One dot at `at`, on the pixel column (or row) it falls in along the line's main
    /// direction, shared with its neighbour across the line as the line passes between them.
    void dot(QPointF at, bool along_x) const
    {
        // Far from the box nothing of the dot would be drawn.
        if (!(at.x() >= box_.left() - 2 && at.x() <= box_.right() + 2 && at.y() >= box_.top() - 2 &&
              at.y() <= box_.bottom() + 2))
            return;
        if (along_x) {
            const int x = int(std::floor(at.x()));
            const double across = at.y() - 0.5;
            const int y = int(std::floor(across));
            const double f = across - y;
            put(x, y, 1.0 - f);
            put(x, y + 1, f);
        } else {
            const int y = int(std::floor(at.y()));
            const double across = at.x() - 0.5;
            const int x = int(std::floor(across));
            const double f = across - x;
            put(x, y, 1.0 - f);
            put(x + 1, y, f);
        }
    }

    uchar* bits_;
    qsizetype stride_;
    QRect box_;
    const DamageGrid* mask_;
    QRgb ink_;
};

/// The box of the circle's arc and, when it has them, its radii: the arc's ends, the
/// ellipse's extremes it passes and the centre.
QRectF arc_bounds(const CanvasItem& item)
{
    if (item.sweep_degrees >= 360.0 || !std::isfinite(item.start_degrees) ||
        !std::isfinite(item.sweep_degrees))
        return ellipse_of(item);
    constexpr double degree = 3.14159265358979323846 / 180.0;
    const double start = item.start_degrees;
    const double end = start + std::max(item.sweep_degrees, 0.0);
    double left = 1e300;
    double right = -1e300;
    double top = 1e300;
    double bottom = -1e300;
    const auto take = [&](double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    const auto take_angle = [&](double degrees) {
        take(item.from.x + item.rx * std::cos(degrees * degree),
             item.from.y - item.ry * std::sin(degrees * degree));
    };
    take_angle(start);
    take_angle(end);
    // At most five quarter turns lie within a sweep below a whole turn.
    const double first_quarter = std::ceil(start / 90.0);
    for (int k = 0; k < 5 && (first_quarter + k) * 90.0 <= end; ++k)
        take_angle((first_quarter + k) * 90.0);
    if (item.start_radius || item.end_radius || item.rx == 0.0 || item.ry == 0.0)
        take(item.from.x, item.from.y);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace

void paint_item(QPainter& painter, QImage& layer, const CanvasItem& item, const QRegion& area,
                const DamageGrid* mask)
{
    const DamageGrid* tiles = area.isEmpty() ? nullptr : mask;
    // Dotted outlines of width 1 are set pixel by pixel; the raster engine would dash them
    // into hundreds of pieces.
    const bool dotted = own_dots(item, layer.devicePixelRatio());
    const auto dots = [&] {
        return DotTarget(layer, tiles, area.boundingRect(), opaque(item.color));
    };
    // What is not set pixel by pixel here the painter draws, within `area`.
    const auto prepare_painter = [&] {
        if (!area.isEmpty())
            painter.setClipRegion(area);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
    };
    switch (item.kind) {
    case CanvasItem::Kind::line:
        if (item.pen_width > 1) {
            // Wide lines are always solid and round-ended, so the sides of a figure meet
            // cleanly at its corners.
            stroke_wide_line(layer, item, tiles);
        } else if (dotted) {
            dots().segment(point(item.from), point(item.to));
        } else if (!(item.from == item.to)) {
            prepare_painter();
            painter.setPen(item_pen(item));
            painter.drawLine(point(item.from), point(item.to));
        }
        return;
    case CanvasItem::Kind::dot: {
        prepare_painter();
        if (item.pen_width == 1) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(QRectF(std::floor(item.from.x), std::floor(item.from.y), 1, 1),
                             item.color.to_qcolor());
            return;
        }
        const double d = item.pen_width;
        painter.setPen(Qt::NoPen);
        painter.setBrush(item.color.to_qcolor());
        painter.drawEllipse(QRectF(item.from.x - d / 2.0, item.from.y - d / 2.0, d, d));
        painter.setBrush(Qt::NoBrush);
        return;
    }
    case CanvasItem::Kind::circle:
        if (item.hatched()) {
            // The hatch is a pixel pattern, and the outline drawn over it smooths the edge.
            // Logical pixels, as many as the layer has device pixels: at least all of it.
            fill_hatch(layer, item,
                       area.isEmpty() ? QList<QRect>{QRect(QPoint(0, 0), layer.size())}
                                      : QList<QRect>(area.begin(), area.end()));
        }
        if (dotted) {
            dots().circle(item);
        } else {
            prepare_painter();
            painter.setBrush(Qt::NoBrush);
            painter.setPen(item_pen(item));
            painter.drawPath(circle_path(item));
        }
        return;
    case CanvasItem::Kind::text:
        prepare_painter();
        painter.setFont(item.font);
        painter.setPen(item.color.to_qcolor());
        painter.drawText(QPointF(item.from.x, item.from.y + item.ascent), item.text);
        return;
    }
}

QRectF item_bounds(const CanvasItem& item)
{
    const double pad = ink_pad(item);
    switch (item.kind) {
    case CanvasItem::Kind::line:
        return QRectF(point(item.from), point(item.to)).normalized().adjusted(-pad, -pad, pad, pad);
    case CanvasItem::Kind::dot: {
        const double r = item.pen_width / 2.0 + 1.0;
        return {item.from.x - r, item.from.y - r, 2 * r, 2 * r};
    }
    case CanvasItem::Kind::circle:
        return arc_bounds(item).adjusted(-pad, -pad, pad, pad);
    case CanvasItem::Kind::text: {
        // Glyphs may reach a little beyond their advance and their line.
        const double spill = item.text_height / 4.0 + 2.0;
        return QRectF(item.from.x, item.from.y, item.text_width, item.text_height)
            .adjusted(-spill, -spill, spill, spill);
    }
    }
    return {};
}

void mark_item(DamageGrid& grid, const CanvasItem& item)
{
    switch (item.kind) {
    case CanvasItem::Kind::line: {
        RowMarker marker(grid, ink_pad(item), false);
        marker.edge(point(item.from), point(item.to));
        return;
    }
    case CanvasItem::Kind::circle:
        if (item.hatched())
            mark_area(grid, circle_path(item), ink_pad(item));
        else
            mark_outline(grid, circle_path(item), ink_pad(item));
        return;
    case CanvasItem::Kind::dot:
    case CanvasItem::Kind::text:
        mark_box(grid, item_bounds(item));
        return;
    }
}

void mark_change(DamageGrid& grid, const CanvasItem& before, const CanvasItem& after, double ratio)
{
    if (before == after)
        return;
    CanvasItem grown = before;
    grown.sweep_degrees = after.sweep_degrees;
    const bool same_but_sweep = before.kind == CanvasItem::Kind::circle && grown == after;
    const QRectF ellipse = ellipse_of(before);
    if (!same_but_sweep || !(before.sweep_degrees > 0.0) || !(after.sweep_degrees > 0.0) ||
        ellipse.width() == 0.0 || ellipse.height() == 0.0) {
        mark_item(grid, before);
        mark_item(grid, after);
        return;
    }
    const double shorter = std::min(before.sweep_degrees, after.sweep_degrees);
    const double longer = std::max(before.sweep_degrees, after.sweep_degrees);
    const bool dotted = own_dots(before, ratio);
    // What differs lies from `from` to the farther of the two ends. The hatch is the same up
    // to the nearer end. Set dots stand where they stood but for the last of the shorter arc,
    // which may sit at its end; an outline of the engine is the same over the whole pieces
    // both arcs have.
    double from;
    if (dotted) {
        const double r = std::sqrt((before.rx * before.rx + before.ry * before.ry) / 2.0);
        const double dot_step = 3.0 / r * 180.0 / 3.14159265358979323846;
        from = before.start_degrees + std::max(0.0, shorter - 2.0 * dot_step);
    } else {
        from = before.start_degrees + whole_pieces(shorter) * arc_piece;
    }
    const double pad = ink_pad(before);
    const QPointF centre = point(before.from);
    if (before.hatched()) {
        QPainterPath wedge;
        wedge.moveTo(centre);
        wedge.arcTo(ellipse, from, before.start_degrees + longer - from);
        wedge.closeSubpath();
        mark_area(grid, wedge, pad);
    } else {
        for (const CanvasItem* item : {&before, &after}) {
            QPainterPath tail;
            tail.arcMoveTo(ellipse, from);
            if (dotted)
                tail.arcTo(ellipse, from, item->start_degrees + item->sweep_degrees - from);
            else
                add_arc(tail, ellipse, item->start_degrees, item->sweep_degrees,
                        whole_pieces(shorter));
            if (item->end_radius)
                tail.lineTo(centre);
            mark_outline(grid, tail, pad);
        }
    }
    if (!dotted) {
        // Where the kept pieces meet the rest, a stroke's join may differ.
        QPainterPath junction;
        junction.arcMoveTo(ellipse, from);
        const QPointF joint = junction.currentPosition();
        mark_box(grid, QRectF(joint.x() - pad - 1, joint.y() - pad - 1, 2 * pad + 2, 2 * pad + 2));
    }
}

} // namespace zukei
