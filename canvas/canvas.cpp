#include "canvas.h"

#include "canvas_accessible.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace zukei {

namespace {

// Beyond this many pixels outside the widget nothing is visible; clipping there keeps the
// rasteriser's fixed-point arithmetic away from coordinates it cannot represent.
constexpr double far_margin = 4096.0;

// The most device pixels a layer may have: 256 MB each, more than an 8K display needs at any
// ratio. A canvas larger than that keeps the layers it had rather than asking for gigabytes
// that the allocator may hand out and the first fill would then have to touch.
constexpr qint64 max_layer_pixels = qint64(1) << 26;

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

/// Liang-Barsky clipping of the segment a-b to `box`; nothing when it misses the box.
std::optional<std::pair<QPointF, QPointF>> clip_segment(QPointF a, QPointF b, const QRectF& box)
{
    if (!finite(a) || !finite(b))
        return std::nullopt;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0.0;
    double t1 = 1.0;
    const auto edge = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double r = q / p;
        if (p < 0.0) {
            if (r > t1)
                return false;
            if (r > t0)
                t0 = r;
        } else {
            if (r < t0)
                return false;
            if (r < t1)
                t1 = r;
        }
        return true;
    };
    if (!edge(-dx, a.x() - box.left()) || !edge(dx, box.right() - a.x()) ||
        !edge(-dy, a.y() - box.top()) || !edge(dy, box.bottom() - a.y()))
        return std::nullopt;
    return std::pair{QPointF(a.x() + t0 * dx, a.y() + t0 * dy),
                     QPointF(a.x() + t1 * dx, a.y() + t1 * dy)};
}

double to_degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

} // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    install_canvas_accessibility();
    const QColor window = palette().color(QPalette::Window);
    back_color_ = Color{window.red(), window.green(), window.blue()};
    font_size_ = text_font_.pointSizeF() > 0 ? text_font_.pointSizeF() : 9.0;
}

void Canvas::set_world_window(double left, double top, double right, double bottom)
{
    const QSize area = size();
    if (right == left || top == bottom || area.isEmpty())
        return;
    const double sx = area.width() / (right - left);
    const double sy = area.height() / (bottom - top);
    world_to_pixel_ = QTransform(sx, 0, 0, sy, -left * sx, -top * sy);
    pixel_to_world_ = world_to_pixel_.inverted();
}

WorldPoint Canvas::to_world(QPointF pixel) const
{
    const QPointF w = pixel_to_world_.map(pixel);
    return {w.x(), w.y()};
}

bool Canvas::ensure_layers()
{
    const QSize area = size();
    if (area.isEmpty())
        return !persistent_layer_.isNull();
    const qreal ratio = devicePixelRatioF();
    const QSize device(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)));
    if (persistent_layer_.size() == device && persistent_layer_.devicePixelRatio() == ratio)
        return true;
    if (qint64(device.width()) * device.height() > max_layer_pixels)
        return !persistent_layer_.isNull();
    QImage persistent(device, QImage::Format_ARGB32_Premultiplied);
    QImage overlay(device, QImage::Format_ARGB32_Premultiplied);
    if (persistent.isNull() || overlay.isNull())
        return !persistent_layer_.isNull(); // out of memory: keep drawing on the old layers
    persistent.setDevicePixelRatio(ratio);
    overlay.setDevicePixelRatio(ratio);
    persistent.fill(back_color_.to_qcolor());
    overlay.fill(Qt::transparent);
    const QRegion overlay_drawn = overlay_used_.region();
    overlay_used_.reset(area);
    const QSizeF old_area = persistent_layer_.deviceIndependentSize();
    if (!persistent_layer_.isNull() && std::abs(old_area.width() - area.width()) < 1.0 &&
        std::abs(old_area.height() - area.height()) < 1.0) {
        // Only the pixel ratio changed: the window went to a screen of another ratio, and no
        // resize will redraw it there. The picture is carried over, resampled, rather than
        // lost; whatever is drawn next is sharp at the new ratio.
        const QRectF whole(QPointF(0, 0), QSizeF(area));
        QPainter painter(&persistent);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(whole, persistent_layer_);
        painter.end();
        painter.begin(&overlay);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(whole, overlay_layer_);
        painter.end();
        for (const QRect& drawn : overlay_drawn)
            overlay_used_.mark(drawn);
    }
    persistent_layer_ = std::move(persistent);
    overlay_layer_ = std::move(overlay);
    return true;
}

QImage& Canvas::target_layer() { return persistent_ ? persistent_layer_ : overlay_layer_; }

QSize Canvas::layer_area() const { return persistent_layer_.deviceIndependentSize().toSize(); }

void Canvas::begin_painter(QPainter& painter)
{
    painter.begin(&target_layer());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

QPen Canvas::line_pen(Color color) const
{
    QPen pen(color.to_qcolor(), pen_width_);
    pen.setCapStyle(Qt::FlatCap);
    if (pen_width_ == 1 && dash_style_ == DashStyle::dot)
        pen.setDashPattern({1.0, 2.0});
    return pen;
}

void Canvas::touched(const QRectF& area)
{
    touched(area.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void Canvas::touched(const QRect& area)
{
    const QRect changed = area & rect();
    if (changed.isEmpty())
        return;
    if (!persistent_)
        overlay_used_.mark(changed);
    // Whole tiles, so that the window's pending repaint stays a few rectangles.
    update(DamageGrid::snapped(changed) & rect());
}

void Canvas::touched_area(const QPainterPath& path, double pad)
{
    // The area is rasterised on the tile grid, each tile it may touch taken whole: a wedge
    // then costs about its own area, not that of its bounding box.
    constexpr double tile = DamageGrid::tile;
    const QPolygon coarse =
        path.toFillPolygon(QTransform::fromScale(1.0 / tile, 1.0 / tile)).toPolygon();
    const int margin = int(std::ceil(pad / tile)) + 1;
    for (const QRect& cell : QRegion(coarse, Qt::WindingFill)) {
        touched(QRect(int((cell.x() - margin) * tile), int((cell.y() - margin) * tile),
                      int((cell.width() + 2 * margin) * tile),
                      int((cell.height() + 2 * margin) * tile)));
    }
}

void Canvas::touched_segment(QPointF a, QPointF b, double pad)
{
    const double length = QLineF(a, b).length();
    const int pieces = std::max(1, int(std::ceil(length / DamageGrid::tile)));
    for (int i = 0; i < pieces; ++i) {
        const QPointF from = a + (b - a) * (double(i) / pieces);
        const QPointF to = a + (b - a) * (double(i + 1) / pieces);
        touched(QRectF(from, to).normalized().adjusted(-pad, -pad, pad, pad));
    }
}

void Canvas::clear()
{
    // Layers not made yet are as good as cleared.
    if (persistent_layer_.isNull() || !ensure_layers())
        return;
    if (persistent_) {
        persistent_layer_.fill(back_color_.to_qcolor());
        overlay_layer_.fill(Qt::transparent);
        overlay_used_.reset(layer_area());
        update();
        return;
    }
    if (overlay_used_.empty())
        return;
    const QRegion used = overlay_used_.region();
    QPainter painter(&overlay_layer_);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRect& area : used)
        painter.fillRect(area, Qt::transparent);
    painter.end();
    update(used);
    overlay_used_.reset(layer_area());
}

void Canvas::refresh() { repaint(); }

void Canvas::set_back_color(Color color)
{
    back_color_ = color;
    // Layers that do not exist yet will be filled with the colour when they are made.
    if (persistent_layer_.isNull() || !ensure_layers())
        return;
    persistent_layer_.fill(color.to_qcolor());
    overlay_layer_.fill(Qt::transparent);
    overlay_used_.reset(layer_area());
    update();
}

void Canvas::set_font_size(double points)
{
    if (!(points > 0.0) || !std::isfinite(points))
        return;
    font_size_ = points;
    text_font_.setPointSizeF(points);
}

void Canvas::draw_line(WorldPoint from, WorldPoint to, Color color)
{
    if (!ensure_layers())
        return;
    const QRectF box = QRectF(rect()).adjusted(-far_margin, -far_margin, far_margin, far_margin);
    const auto clipped = clip_segment(to_pixel(from), to_pixel(to), box);
    if (!clipped)
        return;
    const auto [a, b] = *clipped;
    QPainter painter;
    begin_painter(painter);
    QPen pen = line_pen(color);
    painter.setPen(pen);
    if (a != b)
        painter.drawLine(a, b);
    if (pen_width_ > 1) {
        // Wide lines are always solid and round-ended, so the sides of a figure meet cleanly
        // at its corners. The ends are drawn as round dots: the raster engine strokes a
        // round-capped line as a curved outline, many times slower than a flat line.
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawPoint(a);
        painter.drawPoint(b);
    }
    touched_segment(a, b, pen_width_ / 2.0 + 1.0);
}

void Canvas::plot_point(WorldPoint at, Color color)
{
    if (!ensure_layers())
        return;
    const QPointF centre = to_pixel(at);
    const QRectF box = QRectF(rect()).adjusted(-far_margin, -far_margin, far_margin, far_margin);
    if (!finite(centre) || !box.contains(centre))
        return;
    QPainter painter;
    begin_painter(painter);
    const double d = pen_width_;
    QRectF dot(centre.x() - d / 2.0, centre.y() - d / 2.0, d, d);
    if (pen_width_ == 1) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        dot = QRectF(std::floor(centre.x()), std::floor(centre.y()), 1, 1);
        painter.fillRect(dot, color.to_qcolor());
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color.to_qcolor());
        painter.drawEllipse(dot);
    }
    touched(dot);
}

void Canvas::draw_circle(WorldPoint centre, double radius, Color color, double start, double end)
{
    if (!ensure_layers())
        return;
    const QPointF c = to_pixel(centre);
    const double rx = std::abs(radius * world_to_pixel_.m11());
    const double ry = std::abs(radius * world_to_pixel_.m22());
    const QRectF box = QRectF(rect()).adjusted(-far_margin, -far_margin, far_margin, far_margin);
    if (!finite(c) || !std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(start) ||
        !std::isfinite(end))
        return;
    const QRectF ellipse(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    if (!box.intersects(ellipse.adjusted(-1, -1, 1, 1)) || rx > 1e6 || ry > 1e6)
        return;

    const bool start_radius = std::signbit(start);
    const bool end_radius = std::signbit(end);
    const double from = to_degrees(std::abs(start));
    double sweep = to_degrees(std::abs(end)) - from;
    if (sweep < 0.0)
        sweep += 360.0;

    QPainterPath path;
    if (start_radius) {
        path.moveTo(c);
        path.arcTo(ellipse, from, sweep);
    } else {
        path.arcMoveTo(ellipse, from);
        path.arcTo(ellipse, from, sweep);
    }
    if (end_radius)
        path.lineTo(c);
    const bool sector = start_radius && end_radius;
    if (sector)
        path.closeSubpath();

    QPainter painter;
    begin_painter(painter);
    if (sector && fill_style_ == FillStyle::upward_diagonal) {
        // The hatch is a pixel pattern, and the outline drawn over it smooths the edge;
        // an anti-aliased pattern fill of a large sector costs several times as much.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // At a device pixel ratio above 1 the pattern grows with it, as the lines do, so the
        // hatch looks as it does at scale 1.
        painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(fill_color_.to_qcolor(), Qt::BDiagPattern));
        painter.drawPath(path);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(line_pen(color));
    painter.drawPath(path);
    const double pad = pen_width_ / 2.0 + 1.0;
    if (sector && fill_style_ == FillStyle::upward_diagonal) {
        touched_area(path, pad);
    } else {
        for (const QPolygonF& outline : path.toSubpathPolygons()) {
            for (qsizetype i = 1; i < outline.size(); ++i)
                touched_segment(outline[i - 1], outline[i], pad);
        }
    }
}

void Canvas::print_text(const QString& text)
{
    if (!ensure_layers())
        return;
    const QPointF corner = to_pixel(text_position_);
    const QFontMetricsF metrics(text_font_, &target_layer());
    const QRectF box = QRectF(rect()).adjusted(-far_margin, -far_margin, far_margin, far_margin);
    if (finite(corner) && box.contains(corner) && !text.isEmpty()) {
        QPainter painter;
        begin_painter(painter);
        painter.setFont(text_font_);
        painter.setPen(fore_color_.to_qcolor());
        painter.drawText(QPointF(corner.x(), corner.y() + metrics.ascent()), text);
        touched(QRectF(corner, QSizeF(metrics.horizontalAdvance(text), metrics.height())));
    }
    const WorldPoint next_line = to_world(QPointF(corner.x(), corner.y() + metrics.lineSpacing()));
    text_position_.y = next_line.y;
}

QImage Canvas::composite_image() const
{
    QImage out = persistent_layer_.copy();
    QPainter painter(&out);
    painter.drawImage(QPointF(0, 0), overlay_layer_);
    return out;
}

void Canvas::composite(QPainter& painter, const QRect& area) const
{
    const qreal ratio = persistent_layer_.devicePixelRatio();
    const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                        area.height() * ratio);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(area), persistent_layer_, source);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QRectF(area), overlay_layer_, source);
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!ensure_layers()) {
        painter.fillRect(event->rect(), back_color_.to_qcolor());
        return;
    }
    for (const QRect& area : event->region())
        composite(painter, area);
}

void Canvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!persistent_layer_.isNull())
        ensure_layers();
}

WorldPoint Canvas::event_position(const QMouseEvent* event) const
{
    const WorldPoint exact = to_world(event->position());
    // The mouse reports world positions in single precision; screens store them as they come.
    return {double(float(exact.x)), double(float(exact.y))};
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    if (listener_)
        listener_->canvas_mouse_down(event_position(event), event->button());
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    if (listener_)
        listener_->canvas_mouse_move(event_position(event), event->buttons());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (listener_)
        listener_->canvas_mouse_up(event_position(event), event->button());
}

} // namespace zukei
