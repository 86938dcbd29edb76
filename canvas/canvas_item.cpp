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
/// the sector. Costs the pattern's pixels within `area`, not the sector's.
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
    const auto in_angle = [&](double dx, double dy) {
        if (whole)
            return true;
        const double after_start = start_x * dy - start_y * dx;
        const double before_end = dx * end_y - dy * end_x;
        return wide ? (after_start >= 0.0 || before_end >= 0.0)
                    : (after_start >= 0.0 && before_end >= 0.0);
    };
    const QRgb ink = qRgb(item.fill_color.red, item.fill_color.green, item.fill_color.blue);
    const bool unscaled = s == 1.0;
    uchar* const bits = layer.bits();
    const qsizetype stride = layer.bytesPerLine();
    for (const QRect& part : area) {
        const QRect pixels = device_rows_and_columns(layer, part);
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
            if (unscaled) {
                for (int x = first + ((7 - (first + y) % 8) + 8) % 8; x <= last; x += 8) {
                    if (in_angle(x + 0.5 - cx, dy))
                        line[x] = ink;
                }
            } else {
                const int row = int(std::floor(y / s));
                for (int x = first; x <= last; ++x) {
                    if ((int(std::floor(x / s)) + row) % 8 == 7 && in_angle(x + 0.5 - cx, dy))
                        line[x] = ink;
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

/// Draws the wide line `item` on `layer` within `area`: every pixel within half the pen's
/// width of the segment, round at both ends, its edge smoothed over one pixel, on the tiles
/// marked in `mask` if there is one (device pixels by their centres). The cost is the line's
/// own pixels, whatever its direction.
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
    const QRgb ink = opaque(item.color);
    // Within `solid` of the segment a pixel is covered whole, beyond `reach` not at all.
    const double solid = std::max(half - 0.5, 0.0);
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
            const double length = std::sqrt(length2);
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
        const int row = int(cy / s);
        for (int x = first; x <= last; ++x) {
            if (mask && !mask->marked(QPoint(int((x + 0.5) / s), row)))
                continue;
            const double qx = x + 0.5 - px;
            const double qy = cy - py;
            const double t =
                length2 > 0.0 ? std::clamp((qx * dx + qy * dy) / length2, 0.0, 1.0) : 0.0;
            const double ox = qx - t * dx;
            const double oy = qy - t * dy;
            const double d2 = ox * ox + oy * oy;
            if (d2 <= solid * solid) {
                line[x] = ink;
            } else if (d2 < reach * reach) {
                const double coverage = std::min(reach - std::sqrt(d2), 1.0);
                blend(&line[x], ink, unsigned(coverage * 255.0 + 0.5));
            }
        }
    }
}

/// Where the dotted outlines may draw: the whole layer, or its tiles marked in `mask`. The
/// layer is at a pixel ratio of 1, so its pixels are the grid's.
struct DotTarget {
    QImage& layer;
    const DamageGrid* mask;
    QRgb ink;

    void put(int x, int y, double share) const
    {
        if (!(share > 0.0) || x < 0 || y < 0 || x >= layer.width() || y >= layer.height())
            return;
        if (mask && !mask->marked(QPoint(x, y)))
            return;
        blend(reinterpret_cast<QRgb*>(layer.bits() + y * layer.bytesPerLine()) + x, ink,
              unsigned(share * 255.0 + 0.5));
    }

    /// One dot at `at`, on the pixel column (or row) it falls in along the line's main
    /// direction, shared with its neighbour across the line as the line passes between them.
    void dot(QPointF at, bool along_x) const
    {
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
        const auto on_arc = [&](double a) {
            return QPointF(centre.x() + item.rx * std::cos(a), centre.y() - item.ry * std::sin(a));
        };
        if (item.start_radius)
            segment(centre, on_arc(a0));
        const double r = std::sqrt((item.rx * item.rx + item.ry * item.ry) / 2.0);
        if (sweep > 0.0 && r > 0.0) {
            const double step = 3.0 / r;
            const long dots = long(std::floor(sweep / step));
            for (long k = 0; k <= dots; ++k) {
                const double a = a0 + std::min(sweep, (k + 0.5 / 3.0) * step);
                const bool along_x =
                    std::abs(item.rx * std::sin(a)) >= std::abs(item.ry * std::cos(a));
                dot(on_arc(a), along_x);
            }
        }
        if (item.end_radius)
            segment(on_arc(a0 + std::max(sweep, 0.0)), centre);
    }
};

} // namespace

void paint_item(QPainter& painter, QImage& layer, const CanvasItem& item, const QRegion& area,
                const DamageGrid* mask)
{
    // Logical pixels, as many as the layer has device pixels: at least all of it.
    const QList<QRect> parts = area.isEmpty() ? QList<QRect>{QRect(QPoint(0, 0), layer.size())}
                                              : QList<QRect>(area.begin(), area.end());
    // Dotted outlines of width 1 are set pixel by pixel at a ratio of 1; the raster engine
    // would dash them into hundreds of pieces. At other ratios the engine draws them, as the
    // dots then grow with the ratio.
    const bool own_dots =
        item.pen_width == 1 && item.dash == DashStyle::dot && layer.devicePixelRatio() == 1.0;
    const DotTarget dots{layer, area.isEmpty() ? nullptr : mask, opaque(item.color)};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    switch (item.kind) {
    case CanvasItem::Kind::line:
        if (item.pen_width > 1) {
            // Wide lines are always solid and round-ended, so the sides of a figure meet
            // cleanly at its corners.
            stroke_wide_line(layer, item, area.isEmpty() ? nullptr : mask);
        } else if (own_dots) {
            dots.segment(point(item.from), point(item.to));
        } else if (!(item.from == item.to)) {
            painter.setPen(item_pen(item));
            painter.drawLine(point(item.from), point(item.to));
        }
        return;
    case CanvasItem::Kind::dot: {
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
            fill_hatch(layer, item, parts);
        }
        if (own_dots) {
            dots.circle(item);
        } else {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(item_pen(item));
            painter.drawPath(circle_path(item));
        }
        return;
    case CanvasItem::Kind::text:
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
        return ellipse_of(item).adjusted(-pad, -pad, pad, pad);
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

void mark_change(DamageGrid& grid, const CanvasItem& before, const CanvasItem& after)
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
    // The whole pieces both arcs have are drawn alike; what differs lies from the end of
    // the last of them to the farther of the two ends.
    const int kept =
        std::min(whole_pieces(before.sweep_degrees), whole_pieces(after.sweep_degrees));
    const double from = before.start_degrees + kept * arc_piece;
    const double pad = ink_pad(before);
    const QPointF centre = point(before.from);
    if (before.hatched()) {
        QPainterPath wedge;
        wedge.moveTo(centre);
        wedge.arcTo(ellipse, from,
                    std::max(before.sweep_degrees, after.sweep_degrees) - kept * arc_piece);
        wedge.closeSubpath();
        mark_area(grid, wedge, pad);
    } else {
        for (const CanvasItem* item : {&before, &after}) {
            QPainterPath tail;
            tail.arcMoveTo(ellipse, from);
            add_arc(tail, ellipse, item->start_degrees, item->sweep_degrees, kept);
            if (item->end_radius)
                tail.lineTo(centre);
            mark_outline(grid, tail, pad);
        }
    }
    // Where the kept pieces meet the rest, a stroke's join and its dots may differ.
    QPainterPath junction;
    junction.arcMoveTo(ellipse, from);
    const QPointF joint = junction.currentPosition();
    mark_box(grid, QRectF(joint.x() - pad - 1, joint.y() - pad - 1, 2 * pad + 2, 2 * pad + 2));
}

} // namespace zukei
