#include "canvas/draw_call.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace zukei {

namespace {

/// The hatch's lines are this many logical pixels apart, measured along a row.
constexpr double hatch_pitch = 8.0;

/// The angle between neighbouring corners of an arc as a raster device draws it: the chord
/// strays from the ellipse by at most a tenth of a device pixel at `device_scale` device
/// pixels a logical one.
double arc_step_degrees(const DrawCall& call, double device_scale)
{
    const double radius = std::max(call.rx, call.ry) * device_scale;
    constexpr double stray = 0.1;
    // Beyond 20 000 corners a whole turn (a radius of some million pixels) the chords stray
    // further; the canvas draws no larger radius.
    constexpr double finest = 360.0 / 20000.0;
    if (!(radius > stray))
        return 45.0;
    const double step = 2.0 * std::acos(1.0 - stray / radius) * 180.0 / std::numbers::pi;
    return std::clamp(step, finest, 45.0);
}

/// How many corners `step` degrees apart an arc of `sweep` degrees has short of its end: the
/// greatest k with k `step` < `sweep`.
int corners_before(double sweep, double step)
{
    int k = std::max(0, int(std::ceil(sweep / step)) - 1);
    while ((k + 1) * step < sweep)
        ++k;
    while (k > 0 && k * step >= sweep)
        --k;
    return k;
}

/// The sector, arc or pie of `call` as lines between corners `arc_step_degrees` apart from the
/// start on, and one to the end: an arc whose end alone moves keeps every corner but the last,
/// and with them its pixels up to the last (a curve's lines would move along the whole part
/// the raster engine cuts it into, up to a quarter turn).
QPainterPath traced_circle_path(const DrawCall& call, double device_scale)
{
    const auto at = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return QPointF(call.from.x() + call.rx * std::cos(a),
                       call.from.y() - call.ry * std::sin(a));
    };
    QPainterPath path(call.start_radius ? call.from : at(call.start_degrees));
    if (call.rx == 0.0 || call.ry == 0.0) {
        path.lineTo(call.from);
    } else {
        if (call.start_radius)
            path.lineTo(at(call.start_degrees));
        const double step = arc_step_degrees(call, device_scale);
        const double turning = call.sweep_degrees < 0.0 ? -step : step;
        const int corners = corners_before(std::abs(call.sweep_degrees), step);
        for (int k = 1; k <= corners; ++k)
            path.lineTo(at(call.start_degrees + k * turning));
        path.lineTo(at(call.start_degrees + call.sweep_degrees));
    }
    if (call.end_radius)
        path.lineTo(call.from);
    if (call.start_radius && call.end_radius)
        path.closeSubpath();
    return path;
}

QPainterPath circle_path(const DrawCall& call)
{
    const QRectF ellipse(call.from.x() - call.rx, call.from.y() - call.ry, 2 * call.rx,
                         2 * call.ry);
    QPainterPath path;
    if (call.start_radius)
        path.moveTo(call.from);
    else
        path.arcMoveTo(ellipse, call.start_degrees);
    if (ellipse.width() == 0.0 || ellipse.height() == 0.0)
        path.lineTo(call.from);
    else
        path.arcTo(ellipse, call.start_degrees, call.sweep_degrees);
    if (call.end_radius)
        path.lineTo(call.from);
    if (call.start_radius && call.end_radius)
        path.closeSubpath();
    return path;
}

/// The pen of lines and outlines. Wide lines are solid and round-ended, so that the sides of a
/// figure meet cleanly at its corners; dots are crisp pixels, one in three along the line.
QPen outline_pen(const DrawCall& call)
{
    QPen pen(call.color.to_qcolor(), call.pen_width);
    if (call.dash == DashStyle::dot) {
        // The pattern is in pen widths, so that a scaled dotted line keeps its look.
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({1.0, 2.0});
    } else if (call.pen_width > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

/// A disc `call.pen_width` pixels across, in the call's colour.
void paint_disc(QPainter& painter, QPointF centre, const DrawCall& call)
{
    const double d = call.pen_width;
    painter.setPen(Qt::NoPen);
    painter.setBrush(call.color.to_qcolor());
    painter.drawEllipse(QRectF(centre.x() - d / 2.0, centre.y() - d / 2.0, d, d));
}

bool on_raster(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

bool dotted(const DrawCall& call)
{
    return call.dash == DashStyle::dot;
}

/// A line wide enough for round ends.
bool wide(const DrawCall& call)
{
    return call.pen_width > 1 && !dotted(call);
}

/// The part of the segment `a`-`b` within `box` as fractions of its length from `a`; nothing
/// (an empty range) when it misses the box.
std::pair<double, double> within(QPointF a, QPointF b, const QRectF& box)
{
    double from = 0.0;
    double to = 1.0;
    const QPointF d = b - a;
    // p t <= q for the part on the inner side of each edge.
    const auto edge = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return from <= to;
    };
    if (edge(-d.x(), a.x() - box.left()) && edge(d.x(), box.right() - a.x()) &&
        edge(-d.y(), a.y() - box.top()) && edge(d.y(), box.bottom() - a.y()))
        return {from, to};
    return {1.0, 0.0};
}

/// A dotted outline wider than a device pixel, on a raster device: dots a pen wide and two
/// apart along `path`, lines alone (a line, or an arc as its corners), as the pen's pattern
/// lays them from the start of each subpath, each
/// drawn as a short flat-ended line of the solid pen. The raster engine's dasher makes every
/// dot a path of its own and strokes it: the three traces of a rotation full screen on a 4K
/// board spent a quarter of each frame there. Only the dots within `area`, a pen's width
/// round, are drawn.
void paint_dots(QPainter& painter, const QPainterPath& path, const DrawCall& call,
                const QRectF& area)
{
    const double on = call.pen_width;
    const double period = 3.0 * on;
    const QRectF shown = area.adjusted(-on, -on, on, on);
    QVarLengthArray<QLineF, 256> dots;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        // How far along the subpath the segment starts.
        double along = 0.0;
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
            const QPointF a = polygon[i];
            const QPointF b = polygon[i + 1];
            const double length = QLineF(a, b).length();
            if (!(length > 0.0) || !std::isfinite(length))
                continue;
            const auto [from, to] = within(a, b, shown);
            if (from <= to) {
                // The first dot that may reach into the shown part, then every period on.
                const double first = along + from * length;
                double dot = std::floor(first / period) * period;
                for (; dot < along + to * length; dot += period) {
                    const double start = std::max(dot - along, from * length);
                    const double end = std::min(dot + on - along, to * length);
                    if (start < end)
                        dots.append(
                            QLineF(a + (b - a) * (start / length), a + (b - a) * (end / length)));
                }
            }
            along += length;
        }
    }
    QPen pen(call.color.to_qcolor(), call.pen_width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLines(dots.constData(), int(dots.size()));
}

/// How many of `painter`'s device pixels a logical one is across, on average.
double device_scale(const QPainter& painter)
{
    return std::sqrt(std::abs(painter.deviceTransform().determinant()));
}

/// Whether `call` is dotted with a pen wider than one of `painter`'s device pixels, on a
/// raster device: dots the raster engine would make with its dasher (`paint_dots`). A pen one
/// pixel wide it draws as pixels, one in three, quickly and as it always has.
bool dotted_wide(const QPainter& painter, const DrawCall& call)
{
    const QTransform& to_device = painter.deviceTransform();
    return dotted(call) && call.pen_width * device_scale(painter) > 1.0 && on_raster(painter) &&
           to_device.isAffine() && !to_device.isRotating();
}

/// Adds to `lines` the parts of `line` inside `outline`, a closed polygon: the line is cut where
/// it crosses an edge, and each piece whose middle lies inside is kept.
void add_inside(QVarLengthArray<QLineF, 256>& lines, const QPolygonF& outline, const QLineF& line)
{
    const QPointF d = line.p2() - line.p1();
    const double length = QPointF::dotProduct(d, d);
    if (!(length > 0.0))
        return;
    QVarLengthArray<double, 32> cuts{0.0, 1.0};
    for (qsizetype i = 0; i + 1 < outline.size(); ++i) {
        QPointF crossing;
        if (line.intersects(QLineF(outline[i], outline[i + 1]), &crossing) ==
            QLineF::BoundedIntersection)
            cuts.append(QPointF::dotProduct(crossing - line.p1(), d) / length);
    }
    std::sort(cuts.begin(), cuts.end());
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
        const double middle = (cuts[i] + cuts[i + 1]) / 2.0;
        if (cuts[i + 1] > cuts[i] && outline.containsPoint(line.pointAt(middle), Qt::OddEvenFill))
            lines.append(QLineF(line.pointAt(cuts[i]), line.pointAt(cuts[i + 1])));
    }
}

/// The hatch's pixels on a raster device: a tile of 8 x 8 blocks whose blocks on the diagonal
/// from bottom left to top right (column + row = 7) are `color`, the rest clear. A block is
/// the canvas's scale a side in logical pixels, as near as whole device pixels allow.
///
/// On a layer, drawn without a transform, the tile is made at the device's pixel ratio, its
/// pixels the device's own, so that the raster engine tiles it as it is: a tile of any other
/// ratio (the pitch's own, 62 / 61.7 full screen on a 4K board) sends every hatched pixel
/// through a transformed fetch, a fifth of the frame. Under a transform (a picture drawn at
/// another size) the tile keeps the exact pitch, so that the lines stay where the layer has
/// them across the whole picture rather than drift by the rounding.
QBrush hatch_tile(const QColor& color, qreal ratio, double canvas_scale, bool transformed)
{
    const int size = std::max(8, int(std::lround(hatch_pitch * canvas_scale * ratio)));
    const double block = size / hatch_pitch;
    QImage tile(size, size, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            if (int(i / block) + int(j / block) == int(hatch_pitch) - 1)
                tile.setPixelColor(i, j, color);
        }
    }
    tile.setDevicePixelRatio(transformed ? size / (hatch_pitch * canvas_scale) : ratio);
    return QBrush(tile);
}

/// The hatch written straight into a layer's pixels, where the raster engine would fill the
/// sector with `tile` at a whole pixel ratio and no transform: every pixel whose centre lies
/// inside the sector, inside the painter's clip and inside `box`, takes the tile's pixel
/// there if that is set. The tile's set pixels are one run a row, in an opaque colour.
///
/// The engine blends all of the sector's pixels, the clear ones too, and splits each fill of
/// more than 96 rows among its threads; the three traces of a rotation full screen on a 4K
/// board then spent a third of the movement's processor time on the hatch, most of it in
/// waking those threads. Here only the set pixels are written, an eighth of them, in this
/// thread. Returns false, having drawn nothing, where the case is not this one.
bool write_hatch(QPainter& painter, const QPainterPath& sector, const QRectF& box,
                 const QImage& tile)
{
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0 || tile.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    // The painter has detached the image it paints on, so its pixels are written in place.
    auto* image = static_cast<QImage*>(device);
    // Logical pixels are a whole number of the image's a side, with no other transform.
    const qreal ratio = image->devicePixelRatio();
    const int k = int(ratio);
    if (image->format() != QImage::Format_ARGB32_Premultiplied || k < 1 || k != ratio ||
        painter.deviceTransform() != QTransform::fromScale(ratio, ratio))
        return false;

    // Each tile row's run of set pixels, all of one opaque colour.
    struct Run {
        int start = 0;
        int length = 0;
    };
    const int size = tile.width();
    if (size <= 0 || tile.height() != size)
        return false;
    std::vector<Run> runs(std::size_t(size), Run{});
    quint32 color = 0;
    for (int j = 0; j < size; ++j) {
        const auto* row = reinterpret_cast<const quint32*>(tile.constScanLine(j));
        Run& run = runs[std::size_t(j)];
        for (int i = 0; i < size; ++i) {
            if (qAlpha(row[i]) == 0)
                continue;
            if (qAlpha(row[i]) != 255 || (color != 0 && row[i] != color) ||
                (run.length > 0 && run.start + run.length != i))
                return false;
            color = row[i];
            if (run.length++ == 0)
                run.start = i;
        }
    }

    // The image's pixels whose centres lie in the box and in the clip.
    const QRectF device_box(box.topLeft() * k, box.size() * k);
    const QRect pixels(
        QPoint(int(std::ceil(device_box.left() - 0.5)), int(std::ceil(device_box.top() - 0.5))),
        QPoint(int(std::ceil(device_box.right() - 0.5)) - 1,
               int(std::ceil(device_box.bottom() - 0.5)) - 1));
    QRegion clip = pixels & image->rect();
    if (painter.hasClipping()) {
        QRegion device_clip;
        for (const QRect& r : painter.clipRegion())
            device_clip += QRect(r.topLeft() * k, r.size() * k);
        clip &= device_clip;
    }
    if (clip.isEmpty() || color == 0)
        return true;

    // The outline's edges, each from its top end down, by their tops; those that cross a row's
    // centre line are the active ones, and the sector's pixels on the row lie between pairs of
    // their crossings (even-odd, the path's own rule).
    struct Edge {
        double top;
        double bottom;
        double x_at_top;
        double dx_dy;
    };
    const QPolygonF outline = sector.toFillPolygon(QTransform::fromScale(k, k));
    std::vector<Edge> edges;
    edges.reserve(std::size_t(outline.size()));
    for (qsizetype i = 0; i + 1 < outline.size(); ++i) {
        QPointF a = outline[i];
        QPointF b = outline[i + 1];
        if (a.y() == b.y())
            continue;
        if (a.y() > b.y())
            std::swap(a, b);
        edges.push_back({a.y(), b.y(), a.x(), (b.x() - a.x()) / (b.y() - a.y())});
    }
    std::sort(edges.begin(), edges.end(),
              [](const Edge& l, const Edge& r) { return l.top < r.top; });
    std::size_t next = 0;
    std::vector<const Edge*> active;
    std::vector<double> crossings;

    // Sets the run's pixels a tile apart along `line` from `from` to `to`, the run at or before
    // `from` first.
    const auto write_runs = [size, color](quint32* line, const Run& run, int from, int to) {
        const int offset = ((from - run.start) % size + size) % size;
        for (int x = from - offset; x <= to; x += size) {
            const int a = std::max(x, from);
            const int b = std::min(x + run.length - 1, to);
            if (a <= b)
                std::fill(line + a, line + b + 1, color);
        }
    };
    uchar* const bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const QRect* const end = clip.end();
    for (const QRect* band = clip.begin(); band != end;) {
        // The rectangles of one band share their rows.
        const QRect* band_end = band;
        while (band_end != end && band_end->top() == band->top())
            ++band_end;
        for (int y = band->top(); y <= band->bottom(); ++y) {
            const double centre = y + 0.5;
            while (next < edges.size() && edges[next].top <= centre)
                active.push_back(&edges[next++]);
            std::erase_if(active, [centre](const Edge* e) { return e->bottom <= centre; });
            crossings.clear();
            for (const Edge* e : active)
                crossings.push_back(e->x_at_top + (centre - e->top) * e->dx_dy);
            std::sort(crossings.begin(), crossings.end());
            const Run run = runs[std::size_t(y % size)];
            if (run.length == 0)
                continue;
            auto* line = reinterpret_cast<quint32*>(bits + y * stride);
            for (std::size_t pair = 0; pair + 1 < crossings.size(); pair += 2) {
                const int inside_from = int(std::ceil(crossings[pair] - 0.5));
                const int inside_to = int(std::ceil(crossings[pair + 1] - 0.5)) - 1;
                for (const QRect* part = band; part != band_end; ++part)
                    write_runs(line, run, std::max(inside_from, part->left()),
                               std::min(inside_to, part->right()));
            }
        }
        band = band_end;
    }
    return true;
}

/// Parallel lines rising to the right, one pixel wide, `hatch_pitch` apart, over the sector:
/// earlier drawing shows between them. They lie where x + y is one short of a multiple of the
/// pitch, fixed to the canvas so that neighbouring sectors line up; at a pixel ratio of 1 they
/// take the pixels whose column and row add up to 7 modulo 8.
///
/// A raster device gets them as the sector filled with a tile of those pixels: the raster
/// engine sets a diagonal line pixel by pixel, and a rotation's three growing traces then cost
/// some 35 ms a frame at 1920 x 1080, against half a millisecond for the tile. A layer at a
/// whole pixel ratio has the tile's pixels written into it (`write_hatch`). Every other
/// device (SVG, PDF, a printer) gets them as lines cut at the sector's edge, as a drawing
/// keeps them (the SVG generator has no clipping of its own).
void paint_hatch(QPainter& painter, const DrawCall& call, const QPainterPath& sector,
                 const QRectF& area)
{
    const QRectF box = sector.boundingRect() & area;
    if (box.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (on_raster(painter)) {
        painter.setPen(Qt::NoPen);
        painter.setBrushOrigin(0, 0);
        const QBrush tile =
            hatch_tile(call.fill_color.to_qcolor(), painter.device()->devicePixelRatio(),
                       call.scale, !painter.worldTransform().isIdentity());
        if (write_hatch(painter, sector, box, tile.textureImage())) {
            painter.restore();
            return;
        }
        painter.setBrush(tile);
        painter.setClipRect(box, Qt::IntersectClip);
        painter.drawPath(sector);
        painter.restore();
        return;
    }
    const QPolygonF outline = sector.toFillPolygon();
    QVarLengthArray<QLineF, 256> lines;
    const double pitch = hatch_pitch * call.scale;
    const double first = std::ceil((box.left() + box.top() + call.scale) / pitch);
    const double last = std::floor((box.right() + box.bottom() + call.scale) / pitch);
    for (double m = first; m <= last; ++m) {
        const double c = m * pitch - call.scale;
        const double x0 = std::max(box.left(), c - box.bottom());
        const double x1 = std::min(box.right(), c - box.top());
        if (x0 <= x1)
            add_inside(lines, outline, QLineF(x0, c - x0, x1, c - x1));
    }
    QPen pen(call.fill_color.to_qcolor(), call.scale);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLines(lines.constData(), int(lines.size()));
    painter.restore();
}

/// Whether `was` and `is` are one sector, arc or pie whose end alone moved: the same centre,
/// radii, start and pen, either sweep short of a whole turn.
bool only_end_moved(const DrawCall& was, const DrawCall& is)
{
    const auto open_sweep = [](double sweep) { return sweep > 0.0 && sweep < 360.0; };
    return was.kind == DrawCall::Kind::circle && is.kind == DrawCall::Kind::circle &&
           was.from == is.from && was.rx == is.rx && was.ry == is.ry && was.rx > 0.0 &&
           was.ry > 0.0 && was.start_degrees == is.start_degrees &&
           was.start_radius == is.start_radius && was.end_radius == is.end_radius &&
           was.color == is.color && was.pen_width == is.pen_width && was.dash == is.dash &&
           was.scale == is.scale && was.fill == is.fill && was.fill_color == is.fill_color &&
           was.control == is.control && open_sweep(was.sweep_degrees) &&
           open_sweep(is.sweep_degrees);
}

/// Adds to `region` boxes that cover the part of `call`'s ellipse between the angles `from`
/// and `to` (degrees, `from` <= `to`) and between the fractions `inner` and `outer` of its
/// radii, `pad` pixels wider all round: rings cut into pieces some 64 pixels long, so that a
/// thin wedge costs about its own area rather than the box round it.
void add_wedge(QRegion& region, const DrawCall& call, double from, double to, double inner,
               double outer, double pad, const QRect& bounds)
{
    constexpr double piece = 64.0;
    const double radius = std::max(call.rx, call.ry);
    const double span = (to - from) * std::numbers::pi / 180.0;
    const auto at = [&](double degrees, double fraction) {
        const double a = degrees * std::numbers::pi / 180.0;
        return QPointF(call.from.x() + fraction * call.rx * std::cos(a),
                       call.from.y() - fraction * call.ry * std::sin(a));
    };
    const int rings = std::clamp(int(std::ceil((outer - inner) * radius / piece)), 1, 32);
    for (int i = 0; i < rings; ++i) {
        const double near = inner + (outer - inner) * i / rings;
        const double far = inner + (outer - inner) * (i + 1) / rings;
        const int arcs = std::clamp(int(std::ceil(far * radius * span / piece)), 1, 64);
        for (int j = 0; j < arcs; ++j) {
            const double a0 = from + (to - from) * j / arcs;
            const double a1 = from + (to - from) * (j + 1) / arcs;
            QPointF low = at(a0, near);
            QPointF high = low;
            const auto take = [&](QPointF p) {
                low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
                high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
            };
            take(at(a1, near));
            take(at(a0, far));
            take(at(a1, far));
            // Between its ends an arc bulges out only where it passes an axis.
            for (double axis = std::ceil(a0 / 90.0) * 90.0; axis < a1; axis += 90.0) {
                take(at(axis, near));
                take(at(axis, far));
            }
            region += QRectF(low, high).adjusted(-pad, -pad, pad, pad).toAlignedRect() & bounds;
        }
    }
}

} // namespace

bool same_picture(const DrawCall& a, const DrawCall& b)
{
    return a.kind == b.kind && a.from == b.from && a.to == b.to && a.rx == b.rx && a.ry == b.ry &&
           a.start_degrees == b.start_degrees && a.sweep_degrees == b.sweep_degrees &&
           a.start_radius == b.start_radius && a.end_radius == b.end_radius && a.color == b.color &&
           a.pen_width == b.pen_width && a.dash == b.dash && a.scale == b.scale &&
           a.fill == b.fill && a.fill_color == b.fill_color && a.text == b.text &&
           a.font == b.font && a.font_dpi == b.font_dpi && a.ascent == b.ascent &&
           a.image.cacheKey() == b.image.cacheKey() && a.reach == b.reach && a.control == b.control;
}

QRegion difference(const DrawCall& was, const DrawCall& is, const QRect& bounds, qreal ratio)
{
    if (same_picture(was, is))
        return {};
    if (!only_end_moved(was, is))
        return damage(was, bounds) + damage(is, bounds);
    // A layer fills a sector and dots its outline along corners a fixed angle apart from the
    // start (`traced_circle_path`): the corners short of the nearer end are the same, and so
    // are the pixels their lines bound and the dots along them. A solid outline is the raster
    // engine's curve, one a quarter turn cut at the arc's ends: the curves before the quarter
    // that held the nearer end are the same. What may differ lies between the two ends (the
    // end radii among it) and along the arc from the last corner or quarter before the nearer
    // end on. The pad holds the pen and the rounding.
    const double start = was.start_degrees;
    const double near_sweep = std::min(was.sweep_degrees, is.sweep_degrees);
    const double near_end = start + near_sweep;
    const double far_end = start + std::max(was.sweep_degrees, is.sweep_degrees);
    // A pen one device pixel wide is dotted from a first pixel the raster engine chooses by
    // the way the outline's last line heads: all its dots may move, however little the
    // outline changed, and such an outline is drawn again whole, its start radius too.
    const bool one_pixel_dots = dotted(was) && was.pen_width * ratio <= 1.0;
    const double step = arc_step_degrees(was, ratio);
    const double last_corner = start + corners_before(near_sweep, step) * step - 1e-6;
    const double last_quarter = 90.0 * std::floor((near_end - 1e-6) / 90.0);
    const double recurved =
        one_pixel_dots
            ? start
            : std::max(start, dotted(was) ? last_corner : std::min(last_corner, last_quarter));
    const double pad = was.pen_width + 3.0 + 0.002 * std::max(was.rx, was.ry);
    QRegion region;
    add_wedge(region, was, near_end, far_end, 0.0, 1.0, pad, bounds);
    add_wedge(region, was, recurved, far_end, 1.0, 1.0, pad, bounds);
    if (one_pixel_dots)
        add_wedge(region, was, start, start, 0.0, 1.0, pad, bounds);
    return region;
}

void set_reach(DrawCall& call, QSizeF text_size)
{
    const double pad = call.pen_width / 2.0 + 1.0;
    switch (call.kind) {
    case DrawCall::Kind::line:
        call.reach = QRectF(call.from, call.to).normalized().adjusted(-pad, -pad, pad, pad);
        return;
    case DrawCall::Kind::dot:
        call.reach = QRectF(call.from.x() - pad, call.from.y() - pad, 2 * pad, 2 * pad);
        return;
    case DrawCall::Kind::circle:
        call.reach = circle_path(call).boundingRect().adjusted(-pad, -pad, pad, pad);
        return;
    case DrawCall::Kind::image:
        call.reach = QRectF(call.from, call.to);
        return;
    case DrawCall::Kind::text: {
        // Glyphs may reach a little beyond their advance and their line.
        const double spill = text_size.height() / 4.0 + 2.0;
        call.reach = QRectF(call.from, text_size).adjusted(-spill, -spill, spill, spill);
        return;
    }
    }
}

QRegion damage(const DrawCall& call, const QRect& bounds)
{
    // Boxes of at least this many pixels along a line, and at most this many boxes a line:
    // each box is a rectangle more for the regions that add them up.
    constexpr double piece = 96.0;
    constexpr int most_pieces = 16;
    const QPointF d = call.to - call.from;
    const double length = std::max(std::abs(d.x()), std::abs(d.y()));
    if (call.kind != DrawCall::Kind::line || length < 2 * piece)
        return QRegion(call.reach.toAlignedRect() & bounds);
    const int pieces = std::min(most_pieces, int(std::ceil(length / piece)));
    const double pad = call.pen_width / 2.0 + 1.0;
    QRegion region;
    for (int k = 0; k < pieces; ++k) {
        const QPointF a = call.from + d * (double(k) / pieces);
        const QPointF b = call.from + d * (double(k + 1) / pieces);
        region += QRectF(a, b).normalized().adjusted(-pad, -pad, pad, pad).toAlignedRect() & bounds;
    }
    return region;
}

void paint(QPainter& painter, const DrawCall& call, const QRectF& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, !dotted(call));
    painter.setBrush(Qt::NoBrush);
    switch (call.kind) {
    case DrawCall::Kind::line:
        if (wide(call) && on_raster(painter)) {
            // Flat ends and a disc at each: the same round-ended line, but the raster engine
            // strokes a round-capped pen some fifty times slower (6.7 ms against 0.15 ms for a
            // 3-pixel line across a 4K canvas), and the sides of every figure are such lines.
            if (call.from != call.to) {
                QPen pen = outline_pen(call);
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                painter.drawLine(call.from, call.to);
            }
            paint_disc(painter, call.from, call);
            paint_disc(painter, call.to, call);
        } else if (call.from != call.to && dotted_wide(painter, call)) {
            QPainterPath line(call.from);
            line.lineTo(call.to);
            paint_dots(painter, line, call, area);
        } else if (call.from != call.to) {
            painter.setPen(outline_pen(call));
            painter.drawLine(call.from, call.to);
        } else if (wide(call)) {
            // A wide line of no length is its two round ends: a disc.
            paint_disc(painter, call.from, call);
        }
        break;
    case DrawCall::Kind::dot:
        painter.setPen(Qt::NoPen);
        if (call.pen_width <= 1) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(QRectF(std::floor(call.from.x()), std::floor(call.from.y()), 1, 1),
                             call.color.to_qcolor());
        } else {
            paint_disc(painter, call.from, call);
        }
        break;
    case DrawCall::Kind::circle: {
        // A raster device fills the sector and draws a dotted outline along the arc's corners;
        // a solid outline keeps the curve, whose wide strokes would show their joins, and a
        // drawing (SVG, PDF) keeps the curve throughout.
        const bool raster = on_raster(painter);
        const bool along_corners = raster && dotted(call);
        const QPainterPath traced = raster && (call.hatched() || along_corners)
                                        ? traced_circle_path(call, device_scale(painter))
                                        : QPainterPath();
        const QPainterPath curve = along_corners ? QPainterPath() : circle_path(call);
        if (call.hatched())
            paint_hatch(painter, call, raster ? traced : curve, area);
        if (dotted_wide(painter, call)) {
            paint_dots(painter, traced, call, area);
            break;
        }
        painter.setPen(outline_pen(call));
        painter.drawPath(along_corners ? traced : curve);
        break;
    }
    case DrawCall::Kind::text: {
        QFont font = call.font;
        const int dpi = painter.device() ? painter.device()->logicalDpiY() : call.font_dpi;
        if (dpi > 0 && dpi != call.font_dpi && font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * call.font_dpi / dpi);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(call.color.to_qcolor());
        painter.drawText(QPointF(call.from.x(), call.from.y() + call.ascent), call.text);
        break;
    }
    case DrawCall::Kind::image:
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(call.from, call.to), call.image);
        break;
    }
    painter.restore();
}

} // namespace zukei
