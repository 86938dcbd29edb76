#include "canvas.h"

#include "canvas_accessible.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zukei {

namespace {

// Beyond this many pixels outside the widget nothing is visible; clipping there keeps the
// rasteriser's fixed-point arithmetic away from coordinates it cannot represent.
constexpr double far_margin = 4096.0;

// The most device pixels a layer may have: 256 MB each, more than an 8K display needs at any
// ratio. A canvas larger than that keeps the layers it had rather than asking for gigabytes
// that the allocator may hand out and the first fill would then have to touch.
constexpr qint64 max_layer_pixels = qint64(1) << 26;

// The overlay is compared and redrawn in tiles of this size: small enough that a long thin
// line costs little more than its own pixels.
constexpr int overlay_tile = 16;

// Beyond this many calls without a `clear` the overlay keeps their pixels, not the calls.
constexpr std::size_t max_overlay_items = 4096;

const QEvent::Type flush_event = QEvent::Type(QEvent::registerEventType());

bool finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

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

double to_degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

Pixel pixel(QPointF p)
{
    return {p.x(), p.y()};
}

/// `x` times `a` / 255, each of its four bytes, rounded as the raster engine rounds.
inline QRgb byte_mul(QRgb x, unsigned a)
{
    quint32 rb = (x & 0xff00ffu) * a;
    rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    quint32 ag = ((x >> 8) & 0xff00ffu) * a;
    ag = (ag + ((ag >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return ag | rb;
}

/// `out` = `over` laid over `under`, `n` premultiplied pixels: over + under * (1 - its alpha).
/// The same sum holds for clear and for opaque pixels, so every pixel takes it.
void over_row(QRgb* out, const QRgb* under, const QRgb* over, int n)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i low_bytes = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= n; x += 4) {
        const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + x));
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(o, zero)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), u);
            continue;
        }
        // 255 - alpha, in both 16-bit halves of each pixel.
        __m128i rest = _mm_srli_epi32(_mm_xor_si128(o, _mm_set1_epi32(-1)), 24);
        rest = _mm_or_si128(rest, _mm_slli_epi32(rest, 16));
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(u, low_bytes), rest);
        __m128i ag = _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(u, 8), low_bytes), rest);
        rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
        ag = _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half);
        ag = _mm_andnot_si128(low_bytes, ag);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_add_epi32(o, _mm_or_si128(rb, ag)));
    }
#endif
    for (; x < n; ++x)
        out[x] = over[x] + byte_mul(under[x], 255 - qAlpha(over[x]));
}

/// Makes the device pixels of `layer` whose centres lie in `area` (logical pixels)
/// transparent, as a painter clipped to `area` would.
void erase(QImage& layer, const QRegion& area)
{
    const double s = layer.devicePixelRatio();
    uchar* const bits = layer.bits();
    const qsizetype stride = layer.bytesPerLine();
    for (const QRect& part : area) {
        const int left = std::max(0, int(std::ceil(part.left() * s - 0.5)));
        const int right = std::min(layer.width(), int(std::ceil((part.right() + 1) * s - 0.5)));
        const int top = std::max(0, int(std::ceil(part.top() * s - 0.5)));
        const int bottom = std::min(layer.height(), int(std::ceil((part.bottom() + 1) * s - 0.5)));
        if (left >= right)
            continue;
        for (int y = top; y < bottom; ++y)
            std::memset(bits + y * stride + std::size_t(left) * 4, 0,
                        std::size_t(right - left) * 4);
    }
}

/// An image that a painter paints on pixel for pixel at the layers' ratio, shifted by whole
/// pixels, with nothing in between that would change what is drawn.
struct DirectTarget {
    QImage* image;
    QPoint offset;
};

/// Where `painter` paints, if the layers can be written into it row by row: a raster image of
/// 32-bit pixels, drawn on at the ratio of `layer`, a whole one, with only a shift of whole
/// pixels, no clip of the painter's own, full opacity. The window's backing store is one.
std::optional<DirectTarget> direct_target(QPainter& painter, const QImage& layer)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() ||
        painter.opacity() != 1.0)
        return std::nullopt;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    const QTransform t = painter.deviceTransform();
    const double s = layer.devicePixelRatio();
    if (t.type() > QTransform::TxScale || t.m11() != s || t.m22() != s || s != std::floor(s) ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return std::nullopt;
    return DirectTarget{image, QPoint(int(t.dx()), int(t.dy()))};
}

/// Writes the overlay laid over the persistent layer into `target` within `area` (logical
/// pixels), in one pass: each pixel is read from both layers and written once. The result
/// is what the two drawImage calls of a painter give, source then source-over.
void composite_rows(const DirectTarget& target, const QImage& persistent, const QImage& overlay,
                    const QRect& area)
{
    const int s = int(persistent.devicePixelRatio());
    const QRect layer_pixels =
        QRect(area.x() * s, area.y() * s, area.width() * s, area.height() * s) & persistent.rect() &
        overlay.rect() & target.image->rect().translated(-target.offset);
    if (layer_pixels.isEmpty())
        return;
    const int width = layer_pixels.width();
    const qsizetype target_stride = target.image->bytesPerLine();
    uchar* const target_bits = target.image->bits();
    for (int y = layer_pixels.top(); y <= layer_pixels.bottom(); ++y) {
        const auto* under =
            reinterpret_cast<const QRgb*>(persistent.constScanLine(y)) + layer_pixels.left();
        const auto* over =
            reinterpret_cast<const QRgb*>(overlay.constScanLine(y)) + layer_pixels.left();
        auto* out = reinterpret_cast<QRgb*>(target_bits + (y + target.offset.y()) * target_stride) +
                    layer_pixels.left() + target.offset.x();
        // Rows of a tile are far apart in memory: the rows a few ahead are asked for now, so
        // that their reads overlap this row's work.
        const int ahead = y + 4;
        if (ahead <= layer_pixels.bottom()) {
            const auto* next_under = persistent.constScanLine(ahead) + layer_pixels.left() * 4;
            const auto* next_over = overlay.constScanLine(ahead) + layer_pixels.left() * 4;
            auto* next_out = target_bits + (ahead + target.offset.y()) * target_stride +
                             (layer_pixels.left() + target.offset.x()) * 4;
            for (int byte = 0; byte < width * 4; byte += 64) {
                __builtin_prefetch(next_under + byte, 0, 0);
                __builtin_prefetch(next_over + byte, 0, 0);
                __builtin_prefetch(next_out + byte, 1, 0);
            }
        }
        over_row(out, under, over, width);
    }
}

} // namespace

Canvas::Canvas(QWidget* parent)
    : QWidget(parent), overlay_residue_(overlay_tile), window_damage_(overlay_tile)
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
    const QSizeF old_area = persistent_layer_.deviceIndependentSize();
    const bool same_area = !persistent_layer_.isNull() &&
                           std::abs(old_area.width() - area.width()) < 1.0 &&
                           std::abs(old_area.height() - area.height()) < 1.0;
    if (same_area) {
        // Only the pixel ratio changed: the window went to a screen of another ratio, and no
        // resize will redraw it there. The persistent picture is carried over, resampled,
        // rather than lost; the overlay's calls are drawn again, sharp at the new ratio.
        const QRectF whole(QPointF(0, 0), QSizeF(area));
        QPainter painter(&persistent);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(whole, persistent_layer_);
        painter.end();
        if (!overlay_residue_.empty()) {
            painter.begin(&overlay);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setClipRegion(overlay_residue_.region());
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(whole, overlay_layer_);
            painter.end();
        }
    }
    persistent_layer_ = std::move(persistent);
    overlay_layer_ = std::move(overlay);
    window_damage_.reset(area);
    window_damage_.mark(QRect(QPoint(0, 0), area));
    overlay_shown_.clear();
    if (same_area) {
        overlay_stale_ = true;
    } else {
        // A new size: the screen draws its picture anew.
        overlay_items_.clear();
        overlay_residue_.reset(area);
        residue_cleared_ = false;
        overlay_stale_ = false;
    }
    schedule_flush();
    return true;
}

QSize Canvas::layer_area() const
{
    return persistent_layer_.deviceIndependentSize().toSize();
}

void Canvas::reset_overlay()
{
    overlay_layer_.fill(Qt::transparent);
    overlay_items_.clear();
    overlay_shown_.clear();
    overlay_residue_.reset(layer_area());
    residue_cleared_ = false;
    overlay_stale_ = false;
    window_damage_.mark(QRect(QPoint(0, 0), layer_area()));
    schedule_flush();
}

void Canvas::schedule_flush()
{
    if (flush_scheduled_)
        return;
    flush_scheduled_ = true;
    // Ahead of the window's own update request, so that what this flush marks is painted in
    // the same pass.
    QCoreApplication::postEvent(this, new QEvent(flush_event), Qt::HighEventPriority);
}

bool Canvas::event(QEvent* event)
{
    if (event->type() == flush_event) {
        flush_scheduled_ = false;
        flush();
        return true;
    }
    return QWidget::event(event);
}

void Canvas::flush()
{
    update_overlay();
    if (window_damage_.empty())
        return;
    update(window_damage_.region());
    window_damage_.reset(layer_area());
}

void Canvas::update_overlay() const
{
    if (!overlay_stale_ || overlay_layer_.isNull())
        return;
    overlay_stale_ = false;
    DamageGrid changed(overlay_tile);
    changed.reset(layer_area());
    if (residue_cleared_) {
        changed.mark(overlay_residue_.region());
        overlay_residue_.reset(layer_area());
        residue_cleared_ = false;
    }
    const std::size_t shown = overlay_shown_.size();
    const std::size_t wanted = overlay_items_.size();
    const bool only_added =
        changed.empty() && shown <= wanted &&
        std::equal(overlay_shown_.begin(), overlay_shown_.end(), overlay_items_.begin());
    if (only_added) {
        // Nothing to erase: the new calls draw over what is there.
        if (shown < wanted) {
            QPainter painter(&overlay_layer_);
            for (std::size_t i = shown; i < wanted; ++i) {
                paint_item(painter, overlay_layer_, overlay_items_[i], {}, nullptr);
                mark_item(window_damage_, overlay_items_[i]);
            }
        }
    } else {
        for (std::size_t i = 0; i < std::max(shown, wanted); ++i) {
            if (i < shown && i < wanted)
                mark_change(changed, overlay_shown_[i], overlay_items_[i],
                            overlay_layer_.devicePixelRatio());
            else if (i < shown)
                mark_item(changed, overlay_shown_[i]);
            else
                mark_item(changed, overlay_items_[i]);
        }
        if (!changed.empty()) {
            // Erased and redrawn whole within the changed tiles; every other pixel is already
            // what the new picture has there.
            const QRegion area = changed.region();
            erase(overlay_layer_, area);
            QPainter painter(&overlay_layer_);
            for (const CanvasItem& item : overlay_items_) {
                // Each call is held to the changed tiles it reaches: the fewer the rectangles
                // of a clip, the less the raster engine spends on it.
                const QRegion reach = area & item_bounds(item).toAlignedRect();
                if (!reach.isEmpty())
                    paint_item(painter, overlay_layer_, item, reach, &changed);
            }
            window_damage_.mark(area);
        }
    }
    overlay_shown_ = overlay_items_;
}

void Canvas::draw(const CanvasItem& item)
{
    if (persistent_) {
        QPainter painter(&persistent_layer_);
        paint_item(painter, persistent_layer_, item, {}, nullptr);
        mark_item(window_damage_, item);
        schedule_flush();
        return;
    }
    overlay_items_.push_back(item);
    overlay_stale_ = true;
    if (overlay_items_.size() > max_overlay_items) {
        // Drawn on this often without a `clear`: the calls become pixels the overlay holds.
        update_overlay();
        for (const CanvasItem& held : overlay_shown_)
            mark_item(overlay_residue_, held);
        overlay_shown_.clear();
        overlay_items_.clear();
    }
    schedule_flush();
}

void Canvas::clear()
{
    // Layers not made yet are as good as cleared.
    if (persistent_layer_.isNull() || !ensure_layers())
        return;
    if (persistent_) {
        persistent_layer_.fill(back_color_.to_qcolor());
        reset_overlay();
        return;
    }
    if (overlay_items_.empty() && overlay_residue_.empty())
        return;
    overlay_items_.clear();
    residue_cleared_ = !overlay_residue_.empty();
    overlay_stale_ = true;
    schedule_flush();
}

void Canvas::refresh()
{
    flush();
    repaint();
}

void Canvas::set_back_color(Color color)
{
    back_color_ = color;
    // Layers that do not exist yet will be filled with the colour when they are made.
    if (persistent_layer_.isNull() || !ensure_layers())
        return;
    persistent_layer_.fill(color.to_qcolor());
    reset_overlay();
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
    CanvasItem item;
    item.kind = CanvasItem::Kind::line;
    item.from = pixel(clipped->first);
    item.to = pixel(clipped->second);
    item.color = color;
    item.pen_width = pen_width_;
    item.dash = pen_width_ == 1 ? dash_style_ : DashStyle::solid;
    draw(item);
}

void Canvas::plot_point(WorldPoint at, Color color)
{
    if (!ensure_layers())
        return;
    const QPointF centre = to_pixel(at);
    const QRectF box = QRectF(rect()).adjusted(-far_margin, -far_margin, far_margin, far_margin);
    if (!finite(centre) || !box.contains(centre))
        return;
    CanvasItem item;
    item.kind = CanvasItem::Kind::dot;
    item.from = pixel(centre);
    item.color = color;
    item.pen_width = pen_width_;
    draw(item);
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

    CanvasItem item;
    item.kind = CanvasItem::Kind::circle;
    item.from = pixel(c);
    item.rx = rx;
    item.ry = ry;
    item.start_radius = std::signbit(start);
    item.end_radius = std::signbit(end);
    item.start_degrees = to_degrees(std::abs(start));
    item.sweep_degrees = to_degrees(std::abs(end)) - item.start_degrees;
    if (item.sweep_degrees < 0.0)
        item.sweep_degrees += 360.0;
    item.color = color;
    item.pen_width = pen_width_;
    item.dash = pen_width_ == 1 ? dash_style_ : DashStyle::solid;
    if (item.start_radius && item.end_radius) {
        item.fill = fill_style_;
        if (fill_style_ == FillStyle::upward_diagonal)
            item.fill_color = fill_color_;
    }
    draw(item);
}

void Canvas::print_text(const QString& text)
{
    if (!ensure_layers())
        return;
    const QPointF corner = to_pixel(text_position_);
    const QImage& layer = persistent_ ? persistent_layer_ : overlay_layer_;
    const QFontMetricsF metrics(text_font_, &layer);
    const QRectF box = QRectF(rect()).adjusted(-far_margin, -far_margin, far_margin, far_margin);
    if (finite(corner) && box.contains(corner) && !text.isEmpty()) {
        CanvasItem item;
        item.kind = CanvasItem::Kind::text;
        item.from = pixel(corner);
        item.color = fore_color_;
        item.text = text;
        item.font = text_font_;
        item.ascent = metrics.ascent();
        item.text_width = metrics.horizontalAdvance(text);
        item.text_height = metrics.height();
        draw(item);
    }
    const WorldPoint next_line = to_world(QPointF(corner.x(), corner.y() + metrics.lineSpacing()));
    text_position_.y = next_line.y;
}

const QImage& Canvas::overlay_image() const
{
    update_overlay();
    return overlay_layer_;
}

QImage Canvas::composite_image() const
{
    update_overlay();
    QImage out = persistent_layer_.copy();
    QPainter painter(&out);
    painter.drawImage(QPointF(0, 0), overlay_layer_);
    return out;
}

void Canvas::composite(QPainter& painter, const QRegion& area) const
{
    update_overlay();
    if (const auto target = direct_target(painter, persistent_layer_)) {
        for (const QRect& part : area)
            composite_rows(*target, persistent_layer_, overlay_layer_, part);
        return;
    }
    const qreal ratio = persistent_layer_.devicePixelRatio();
    for (const QRect& part : area) {
        const QRectF source(part.x() * ratio, part.y() * ratio, part.width() * ratio,
                            part.height() * ratio);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(part), persistent_layer_, source);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QRectF(part), overlay_layer_, source);
    }
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!ensure_layers()) {
        painter.fillRect(event->rect(), back_color_.to_qcolor());
        return;
    }
    // Calls made since the last flush are drawn now; what they change beyond this paint's
    // region is painted next.
    flush();
    composite(painter, event->region());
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
    pressed_ = true;
    if (pointer_handler_)
        pointer_handler_->mouse_down(event_position(event));
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    // No button held after a press: its release went elsewhere (Qt keeps back the releases
    // that follow a press closing a popup menu, such as the angle box's own). The drag ends
    // here, as at that release, rather than go on under a pointer with no button held.
    if (pressed_ && event->buttons() == Qt::NoButton) {
        mouseReleaseEvent(event);
        return;
    }
    if (pointer_handler_)
        pointer_handler_->mouse_move(event_position(event));
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    pressed_ = false;
    if (pointer_handler_)
        pointer_handler_->mouse_up(event_position(event));
    announce_figure_change(*this);
}

} // namespace zukei
