#include "canvas/canvas.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#if QT_CONFIG(thread)
#include <QThreadPool>
#endif
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace zukei {

namespace {

/// The squares of a layer, 32 pixels a side from its top left corner, that a repaint takes:
/// a region's rectangles mark the squares they touch, and `region` gives the marked ones, a
/// rectangle for each run along a row, cut to the layer.
class SquareGrid {
public:
    static constexpr int square = 32;

    explicit SquareGrid(const QRect& bounds)
        : bounds_(bounds), columns_(std::max(0, (bounds.right() + square) / square)),
          rows_(std::max(0, (bounds.bottom() + square) / square)),
          marked_(std::size_t(columns_) * std::size_t(rows_), false)
    {
    }

    void mark(const QRegion& region)
    {
        for (const QRect& part : region) {
            const QRect inside = part & bounds_;
            if (inside.isEmpty())
                continue;
            for (int row = inside.top() / square; row <= inside.bottom() / square; ++row) {
                const auto first = marked_.begin() + std::ptrdiff_t(row) * columns_;
                std::fill(first + inside.left() / square, first + inside.right() / square + 1,
                          true);
            }
            any_ = true;
        }
    }

    QRegion region() const
    {
        QRegion out;
        if (!any_)
            return out;
        std::vector<QRect> runs;
        for (int row = 0; row < rows_; ++row) {
            const auto cells = marked_.begin() + std::ptrdiff_t(row) * columns_;
            for (int column = 0; column < columns_;) {
                if (!cells[column]) {
                    ++column;
                    continue;
                }
                const int start = column;
                while (column < columns_ && cells[column])
                    ++column;
                runs.push_back(
                    QRect(start * square, row * square, (column - start) * square, square) &
                    bounds_);
            }
        }
        // Sorted by rows, then along them, none touching another in its row, every one in a
        // row of the same height: the form the region keeps its rectangles in.
        out.setRects(runs.data(), int(runs.size()));
        return out;
    }

private:
    QRect bounds_;
    int columns_;
    int rows_;
    std::vector<bool> marked_;
    bool any_ = false;
};

// How far beyond the widget drawing may reach, in pixels.
constexpr double far_margin = 4096.0;

// The most device pixels a layer may have: an 8K display at 100 %, or a 4K one at 200 %
// (132 MB a layer). A canvas larger than that keeps the layers it had rather than asking for
// memory that the first fill would then have to touch.
constexpr qint64 max_layer_pixels = qint64(7680) * 4320;

// Beyond this many calls without a clear a layer keeps its pixels, not its calls.
constexpr std::size_t max_calls = 20000;

// Beyond this many rectangles a layer's touched area is held as their bounding box, so that
// a clear costs no more than erasing the whole layer however long the picture.
constexpr std::size_t max_touched_rects = 4096;

bool finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

/// Liang-Barsky clipping of the segment a-b to `box`; nothing when it misses the box. Worked
/// in long double, whose range holds the difference of any two finite doubles. An end cut at
/// an edge of the box takes that edge's coordinate as it is, and its other coordinate weighed
/// between a and b, so that a segment of far ends keeps what they share (a horizontal one its
/// row) however far they are.
std::optional<std::pair<QPointF, QPointF>> clip_segment(QPointF a, QPointF b, const QRectF& box)
{
    if (!finite(a) || !finite(b))
        return std::nullopt;
    using real = long double;
    /// Where along a-b an end lies, and the edge that cut it there, if one did.
    struct End {
        real t;
        bool on_x_edge = false;
        bool on_y_edge = false;
        double edge = 0.0;
    };
    End from{0.0};
    End to{1.0};
    const real dx = real(b.x()) - a.x();
    const real dy = real(b.y()) - a.y();
    // p t <= q for the part within one edge.
    const auto edge = [&](real p, real q, bool x_edge, double value) {
        if (p == 0.0)
            return q >= 0.0;
        const real r = q / p;
        End& end = p < 0.0 ? from : to;
        if (p < 0.0 ? r > to.t : r < from.t)
            return false;
        if (p < 0.0 ? r > end.t : r < end.t)
            end = End{r, x_edge, !x_edge, value};
        return true;
    };
    if (!edge(-dx, a.x() - real(box.left()), true, box.left()) ||
        !edge(dx, real(box.right()) - a.x(), true, box.right()) ||
        !edge(-dy, a.y() - real(box.top()), false, box.top()) ||
        !edge(dy, real(box.bottom()) - a.y(), false, box.bottom()))
        return std::nullopt;
    const auto point = [&](const End& end) {
        const auto weighed = [&](double from_a, double from_b) {
            return double((1 - end.t) * from_a + end.t * from_b);
        };
        const double x = end.on_x_edge ? end.edge : weighed(a.x(), b.x());
        const double y = end.on_y_edge ? end.edge : weighed(a.y(), b.y());
        return QPointF(std::clamp(x, box.left(), box.right()),
                       std::clamp(y, box.top(), box.bottom()));
    };
    return std::pair{point(from), point(to)};
}

double to_degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

Canvas::Canvas(CanvasHost* host, QSize size) : host_(host), own_size_(size)
{
    // Labels are fitted to the pixel grid only vertically, as Debian's desktops hint them, so
    // that a glyph starts where the label is put on every system: Windows's default, full
    // hinting, moves a glyph sideways by up to a pixel.
    text_font_.setHintingPreference(QFont::PreferVerticalHinting);
}

QSize Canvas::size() const
{
    return host_ ? host_->canvas_size() : own_size_;
}

qreal Canvas::device_pixel_ratio() const
{
    return host_ ? host_->canvas_pixel_ratio() : 1.0;
}

void Canvas::changed(const QRect& area)
{
    if (host_)
        host_->canvas_changed(area);
}

void Canvas::set_world_window(double left, double top, double right, double bottom)
{
    const QSize area = size();
    if (right == left || top == bottom || area.isEmpty())
        return;
    const double sx = area.width() / (right - left);
    const double sy = area.height() / (bottom - top);
    const QTransform mapping(sx, 0, 0, sy, -left * sx, -top * sy);
    // A window of NaN edges, or of a span that gives a unit more than a million million
    // pixels or less than a millionth of a millionth of one (the screens' units are some
    // twenty pixels), would map the figure's points to nowhere: the old one is kept.
    const auto sane = [](double pixels_per_unit) {
        return std::abs(pixels_per_unit) >= 1e-12 && std::abs(pixels_per_unit) <= 1e12;
    };
    if (!sane(sx) || !sane(sy) || !std::isfinite(mapping.dx()) || !std::isfinite(mapping.dy()))
        return;
    if (mapping == world_to_pixel_)
        return;
    world_to_pixel_ = mapping;
    pixel_to_world_ = world_to_pixel_.inverted();
    // The grid lies on whole world units.
    if (grid_ && !persistent_.image.isNull())
        redraw_persistent();
}

void Canvas::reframe(double left, double top, double right, double bottom)
{
    const QTransform before = pixel_to_world_;
    set_world_window(left, top, right, bottom);
    if (persistent_.image.isNull())
        return;
    // Old pixels to world units to new pixels: a uniform scale and a shift, as units are
    // square in every frame.
    const QTransform carry = before * world_to_pixel_;
    if (carry.isIdentity())
        return;
    const double factor = std::abs(carry.m11());
    const auto moved = [&carry, factor](DrawCall& call) {
        const QPointF corner = call.from;
        call.from = carry.map(call.from);
        call.to = carry.map(call.to);
        call.rx *= factor;
        call.ry *= factor;
        if (call.kind == DrawCall::Kind::text)
            call.reach.translate(call.from - corner);
        else
            set_reach(call);
    };
    for (std::size_t i = grid_calls_; i < persistent_.calls.size(); ++i)
        moved(persistent_.calls[i]);
    for (DrawCall& call : overlay_.calls)
        moved(call);
    redraw_persistent();
    overlay_.image.fill(Qt::transparent);
    paint_calls(overlay_, 0);
    const QRect whole = layer_area().toAlignedRect();
    overlay_.touched = {whole};
    changed(whole);
}

WorldPoint Canvas::to_world(QPointF pixel) const
{
    const QPointF w = pixel_to_world_.map(pixel);
    return {w.x(), w.y()};
}

QRectF Canvas::layer_area() const
{
    return {QPointF(0, 0), persistent_.image.deviceIndependentSize()};
}

bool Canvas::ensure_layers()
{
    const QSize area = size();
    if (area.isEmpty())
        return !persistent_.image.isNull();
    const qreal ratio = device_pixel_ratio();
    const QSize device(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)));
    if (persistent_.image.size() == device && persistent_.image.devicePixelRatio() == ratio)
        return true;
    if (qint64(device.width()) * device.height() > max_layer_pixels)
        return !persistent_.image.isNull();
    QImage persistent(device, QImage::Format_ARGB32_Premultiplied);
    QImage overlay(device, QImage::Format_ARGB32_Premultiplied);
    if (persistent.isNull() || overlay.isNull())
        return !persistent_.image.isNull(); // out of memory: keep drawing on the old layers
    persistent.setDevicePixelRatio(ratio);
    overlay.setDevicePixelRatio(ratio);
    persistent.fill(background_.to_qcolor());
    overlay.fill(Qt::transparent);
    const QSizeF old_area = persistent_.image.deviceIndependentSize();
    const bool same_area = std::abs(old_area.width() - area.width()) < 1.0 &&
                           std::abs(old_area.height() - area.height()) < 1.0;
    Sheet fresh_persistent{std::move(persistent), {}, {}};
    Sheet fresh_overlay{std::move(overlay), {}, {}};
    const double factor = std::exchange(pending_rescale_, 1.0);
    if (!persistent_.image.isNull() && (same_area || factor != 1.0)) {
        // The window's scale changed, or it went to a screen of another pixel ratio, where no
        // resize will redraw it: its picture is kept, drawn again sharp at the new size.
        rescale_layers(fresh_persistent, fresh_overlay, factor);
    } else {
        // A new size: the screen draws its picture anew.
        persistent_ = std::move(fresh_persistent);
        overlay_ = std::move(fresh_overlay);
        grid_calls_ = 0;
        if (grid_)
            lay_grid(true);
    }
    changed();
    return true;
}

void Canvas::rescale_layers(Sheet& fresh_persistent, Sheet& fresh_overlay, double factor)
{
    const QTransform grow = QTransform::fromScale(factor, factor);
    world_to_pixel_ = world_to_pixel_ * grow;
    pixel_to_world_ = world_to_pixel_.inverted();
    const auto scaled = [factor](DrawCall call) {
        call.from *= factor;
        call.to *= factor;
        call.rx *= factor;
        call.ry *= factor;
        call.pen_width *= factor;
        call.scale *= factor;
        call.ascent *= factor;
        if (call.font.pointSizeF() > 0)
            call.font.setPointSizeF(call.font.pointSizeF() * factor);
        call.reach = QRectF(call.reach.topLeft() * factor, call.reach.size() * factor)
                         .adjusted(-1, -1, 1, 1);
        return call;
    };
    const auto carry = [&](Sheet& layer, Sheet& fresh, std::size_t skip) {
        for (std::size_t i = skip; i < layer.calls.size(); ++i)
            fresh.calls.push_back(scaled(layer.calls[i]));
        fresh.touched = {
            QRectF(QPointF(0, 0), fresh.image.deviceIndependentSize()).toAlignedRect()};
        layer = std::move(fresh);
    };
    carry(persistent_, fresh_persistent, grid_calls_);
    carry(overlay_, fresh_overlay, 0);
    grid_calls_ = 0;
    // The grid is laid anew at the new size rather than stretched.
    std::vector<DrawCall> figure = std::exchange(persistent_.calls, {});
    if (grid_)
        lay_grid(false);
    persistent_.calls.insert(persistent_.calls.end(), figure.begin(), figure.end());
    paint_calls(persistent_, 0);
    paint_calls(overlay_, 0);
}

void Canvas::begin_rescale(double scale)
{
    if (scale > 0.0 && std::isfinite(scale) && scale != scale_) {
        if (!persistent_.image.isNull())
            pending_rescale_ *= scale / scale_;
        scale_ = scale;
    }
}

void Canvas::end_rescale()
{
    if (!persistent_.image.isNull())
        ensure_layers();
    pending_rescale_ = 1.0;
}

void Canvas::fit_host()
{
    if (!persistent_.image.isNull())
        ensure_layers();
}

void Canvas::set_grid(bool on)
{
    if (on == grid_)
        return;
    grid_ = on;
    if (!persistent_.image.isNull())
        redraw_persistent();
}

void Canvas::redraw_persistent()
{
    std::vector<DrawCall> figure(persistent_.calls.begin() + std::ptrdiff_t(grid_calls_),
                                 persistent_.calls.end());
    persistent_.calls.clear();
    grid_calls_ = 0;
    persistent_.image.fill(background_.to_qcolor());
    if (grid_)
        lay_grid(false);
    persistent_.calls.insert(persistent_.calls.end(), figure.begin(), figure.end());
    paint_calls(persistent_, 0);
    const QRect whole = layer_area().toAlignedRect();
    persistent_.touched = {whole};
    changed(whole);
}

void Canvas::lay_grid(bool paint_now)
{
    constexpr Color minor{222, 222, 222};
    constexpr Color major{180, 180, 180};
    const QRectF area = layer_area();
    if (area.isEmpty() || !world_to_pixel_.isInvertible())
        return;
    const WorldPoint corner_a = to_world(area.topLeft());
    const WorldPoint corner_b = to_world(area.bottomRight());
    const double width = scale_;
    // Lines of whole device pixels: a pen `width` across centred on a whole pixel boundary
    // or a pixel's middle, so that the squares stay crisp.
    const auto snap = [width](double pixel) { return std::round(pixel - width / 2) + width / 2; };
    const auto add = [&](QPointF from, QPointF to, long unit) {
        DrawCall line;
        line.kind = DrawCall::Kind::line;
        line.from = from;
        line.to = to;
        line.color = unit % 5 == 0 ? major : minor;
        line.pen_width = width;
        line.scale = scale_;
        set_reach(line);
        persistent_.calls.push_back(line);
        ++grid_calls_;
    };
    const double x0 = std::min(corner_a.x, corner_b.x);
    const double x1 = std::max(corner_a.x, corner_b.x);
    const double y0 = std::min(corner_a.y, corner_b.y);
    const double y1 = std::max(corner_a.y, corner_b.y);
    // A frame of a sane size has a few dozen lines each way; anything else gets none.
    if (!(x1 - x0 < 2000.0) || !(y1 - y0 < 2000.0))
        return;
    for (double x = std::ceil(x0); x <= x1; x += 1.0) {
        const double px = snap(to_pixel({x, 0.0}).x());
        add(QPointF(px, area.top()), QPointF(px, area.bottom()), long(x));
    }
    for (double y = std::ceil(y0); y <= y1; y += 1.0) {
        const double py = snap(to_pixel({0.0, y}).y());
        add(QPointF(area.left(), py), QPointF(area.right(), py), long(y));
    }
    if (paint_now) {
        paint_calls(persistent_, persistent_.calls.size() - grid_calls_);
        const QRect whole = area.toAlignedRect();
        persistent_.touched.push_back(whole);
        changed(whole);
    }
}

void Canvas::paint_calls(Sheet& layer, std::size_t first) const
{
    if (first >= layer.calls.size())
        return;
    QPainter painter(&layer.image);
    const QRectF area = layer_area();
    for (std::size_t i = first; i < layer.calls.size(); ++i)
        paint(painter, layer.calls[i], area);
}

void Canvas::reset(Sheet& layer, const QColor& fill)
{
    layer.image.fill(fill);
    layer.calls.clear();
    layer.touched.clear();
}

void Canvas::draw(Sheet& layer, DrawCall& call, QSizeF text_size)
{
    // A picture long enough to be kept as its pixels is drawn as it comes.
    if (&layer == &overlay_ && replacing_ && layer.calls.size() >= max_calls)
        settle_overlay();
    const bool deferred = &layer == &overlay_ && replacing_;
    set_reach(call, text_size);
    const QRegion box = damage(call, layer_area().toAlignedRect());
    if (layer.calls.size() >= max_calls) {
        // The picture so far is kept as its pixels, in one call, rather than an ever longer
        // list of them. The grid's calls stay beneath it as they are, and the pixels are the
        // figure's alone, over nothing: the grid can still be turned off or laid anew.
        // The controls stay calls of their own above them, so that pictures can still leave
        // them out, and the pixels reach only as far as the calls they hold.
        const std::size_t kept = &layer == &persistent_ ? grid_calls_ : 0;
        QImage figure(layer.image.size(), QImage::Format_ARGB32_Premultiplied);
        figure.setDevicePixelRatio(layer.image.devicePixelRatio());
        figure.fill(Qt::transparent);
        std::vector<DrawCall> controls;
        QRectF drawn;
        {
            QPainter painter(&figure);
            const QRectF area = layer_area();
            for (std::size_t i = kept; i < layer.calls.size(); ++i) {
                if (layer.calls[i].control) {
                    controls.push_back(std::move(layer.calls[i]));
                    continue;
                }
                paint(painter, layer.calls[i], area);
                drawn |= layer.calls[i].reach & area;
            }
        }
        DrawCall pixels;
        pixels.kind = DrawCall::Kind::image;
        pixels.to = layer_area().bottomRight();
        pixels.image = std::move(figure);
        pixels.reach = drawn;
        layer.calls.erase(layer.calls.begin() + std::ptrdiff_t(kept), layer.calls.end());
        layer.calls.push_back(std::move(pixels));
        layer.calls.insert(layer.calls.end(), std::make_move_iterator(controls.begin()),
                           std::make_move_iterator(controls.end()));
    }
    layer.calls.push_back(std::move(call));
    if (!deferred)
        paint_calls(layer, layer.calls.size() - 1);
    for (const QRect& part : box) {
        layer.touched.push_back(part);
        if (!deferred)
            changed(part);
    }
    if (layer.touched.size() > max_touched_rects) {
        QRect whole;
        for (const QRect& part : layer.touched)
            whole |= part;
        layer.touched = {whole};
    }
}

void Canvas::clear_all()
{
    settle_overlay();
    // Layers not made yet are as good as cleared.
    if (persistent_.image.isNull() || !ensure_layers())
        return;
    erase(persistent_, background_.to_qcolor());
    grid_calls_ = 0;
    if (grid_)
        lay_grid(true);
    erase(overlay_, Qt::transparent);
}

void Canvas::clear_overlay()
{
    if (persistent_.image.isNull() || !ensure_layers())
        return;
    if (replacing_) {
        // The pixels are still the replaced picture's; the new one starts over.
        overlay_.calls.clear();
        overlay_.touched.clear();
        return;
    }
    erase(overlay_, Qt::transparent);
}

void Canvas::replace_overlay(const std::function<void()>& draw)
{
    // Below the pixels of a 1920 x 1080 screen, the plain clear and drawing cost less than
    // finding and cutting out what changed (measured on the rotation at its created size).
    constexpr qint64 least_pixels = qint64(1920) * 1080;
    if (replacing_ || persistent_.image.isNull() || !ensure_layers() ||
        qint64(overlay_.image.width()) * overlay_.image.height() < least_pixels) {
        clear_overlay();
        draw();
        return;
    }
    replaced_ = std::exchange(overlay_.calls, {});
    overlay_.touched.clear();
    replacing_ = true;
    draw();
    settle_overlay();
}

void Canvas::settle_overlay()
{
    if (!replacing_)
        return;
    replacing_ = false;
    const std::vector<DrawCall> was = std::exchange(replaced_, {});
    const std::vector<DrawCall>& is = overlay_.calls;
    const QRect bounds = layer_area().toAlignedRect();
    // Calls are matched by their place in the pictures: a pixel outside what any pair may
    // draw differently is drawn alike by every call, in the same order, and stays as it is.
    // What may differ is taken out to a grid of squares, so that the window repaints some
    // dozens of rectangles rather than hundreds of slivers: each costs a blend and an upload
    // of its own. The squares are marked cell by cell, and the region is made once from
    // their runs along each row: adding up the slivers' regions costs more than the drawing.
    SquareGrid grid(bounds);
    const std::size_t common = std::min(was.size(), is.size());
    for (std::size_t i = 0; i < common; ++i)
        grid.mark(difference(was[i], is[i], bounds, overlay_.image.devicePixelRatio()));
    for (std::size_t i = common; i < was.size(); ++i)
        grid.mark(damage(was[i], bounds));
    for (std::size_t i = common; i < is.size(); ++i)
        grid.mark(damage(is[i], bounds));
    const QRegion differs = grid.region();
    if (differs.isEmpty())
        return;
    {
        QPainter painter(&overlay_.image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& part : differs)
            painter.fillRect(part, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setClipRegion(differs);
        const QRectF area = layer_area();
        for (const DrawCall& call : is) {
            if (differs.intersects(call.reach.toAlignedRect()))
                paint(painter, call, area);
        }
    }
    for (const QRect& part : differs)
        changed(part);
}

void Canvas::erase(Sheet& layer, const QColor& fill)
{
    if (!layer.touched.empty()) {
        // Rectangles that overlap are filled twice, to the same colour.
        QPainter painter(&layer.image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& part : layer.touched) {
            painter.fillRect(part, fill);
            changed(part);
        }
    }
    layer.calls.clear();
    layer.touched.clear();
}

void Canvas::refresh()
{
    if (host_)
        host_->canvas_repaint();
}

void Canvas::reset(Color background)
{
    settle_overlay();
    background_ = background;
    // Layers that do not exist yet will be filled with the colour when they are made.
    if (persistent_.image.isNull() || !ensure_layers())
        return;
    reset(persistent_, background.to_qcolor());
    reset(overlay_, Qt::transparent);
    grid_calls_ = 0;
    if (grid_)
        lay_grid(true);
    changed();
}

DrawCall Canvas::call(DrawCall::Kind kind, QPointF at, const Stroke& stroke) const
{
    const int width = stroke.width < 1 ? 1 : stroke.width;
    DrawCall call;
    call.kind = kind;
    call.from = at;
    call.color = stroke.color;
    call.pen_width = width * scale_;
    // Only lines one pixel wide are dotted; wider ones are solid whatever the stroke says.
    call.dash = width == 1 ? stroke.dash : DashStyle::solid;
    call.scale = scale_;
    return call;
}

QRectF Canvas::reachable() const
{
    return QRectF(QRectF(QPointF(0, 0), QSizeF(size())))
        .adjusted(-far_margin, -far_margin, far_margin, far_margin);
}

void Canvas::line(Layer on, WorldPoint from, WorldPoint to, Stroke stroke)
{
    if (!ensure_layers())
        return;
    const auto clipped = clip_segment(to_pixel(from), to_pixel(to), reachable());
    if (!clipped)
        return;
    DrawCall line = call(DrawCall::Kind::line, clipped->first, stroke);
    line.to = clipped->second;
    draw(layer(on), line);
}

void Canvas::dot(Layer on, WorldPoint at, Stroke stroke)
{
    put_dot(on, at, stroke, false);
}

void Canvas::handle(Layer on, WorldPoint at, Stroke stroke)
{
    put_dot(on, at, stroke, true);
}

void Canvas::put_dot(Layer on, WorldPoint at, const Stroke& stroke, bool control)
{
    const QPointF centre = to_pixel(at);
    if (!ensure_layers() || !finite(centre) || !reachable().contains(centre))
        return;
    DrawCall dot = call(DrawCall::Kind::dot, centre, stroke);
    dot.control = control;
    draw(layer(on), dot);
}

void Canvas::arc(Layer on, WorldPoint centre, double radius, double start, double end,
                 Stroke stroke, Radii radii, Fill fill)
{
    if (!ensure_layers())
        return;
    const QPointF c = to_pixel(centre);
    const double rx = std::abs(radius * world_to_pixel_.m11());
    const double ry = std::abs(radius * world_to_pixel_.m22());
    if (!finite(c) || !std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(start) ||
        !std::isfinite(end))
        return;
    const QRectF ellipse(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    if (!reachable().intersects(ellipse.adjusted(-1, -1, 1, 1)) || rx > 1e6 || ry > 1e6)
        return;

    DrawCall circle = call(DrawCall::Kind::circle, c, stroke);
    circle.rx = rx;
    circle.ry = ry;
    circle.start_radius = radii == Radii::start || radii == Radii::both;
    circle.end_radius = radii == Radii::end || radii == Radii::both;
    // The arc from the start's direction to the end's; beyond a whole turn it is the whole
    // circle, whatever the angles (an arc of 1e300 radians would otherwise be cut into more
    // curves than memory holds).
    constexpr double turn = 2.0 * std::numbers::pi;
    double sweep = std::abs(end) - std::abs(start);
    if (sweep < 0.0)
        sweep += turn;
    circle.start_degrees = to_degrees(std::fmod(std::abs(start), turn));
    circle.sweep_degrees = to_degrees(std::min(sweep, turn));
    if (radii == Radii::both) {
        circle.fill = fill.style;
        if (fill.style == FillStyle::upward_diagonal)
            circle.fill_color = fill.color;
    }
    draw(layer(on), circle);
}

WorldPoint Canvas::text(Layer on, WorldPoint corner_at, const QString& text, TextStyle style)
{
    // Beyond this a label is larger than any display, and the font engine would ask for
    // memory without end.
    constexpr double largest = 2000.0;
    const double points = style.points > 0.0 && style.points <= largest ? style.points : 9.0;
    if (!ensure_layers())
        return corner_at;
    const QPointF corner = to_pixel(corner_at);
    Sheet& sheet = layer(on);
    // One font, its size set when it changes: labels come in one size, frame after frame.
    if (text_font_.pointSizeF() != points * scale_)
        text_font_.setPointSizeF(points * scale_);
    if (!text_face_named_) {
        // The face the labels are drawn in goes first, so that a drawing of them (an SVG file)
        // names it, not the family asked for ("Sans Serif" for the application's font), which
        // a reader elsewhere matches to a face of its own. Asked first, it is also the face
        // drawn with from now on.
        QStringList families = text_font_.families();
        families.prepend(QFontInfo(text_font_).family());
        text_font_.setFamilies(families);
        text_face_named_ = true;
    }
    const QFont& font = text_font_;
    const QFontMetricsF metrics(font, &sheet.image);
    if (finite(corner) && reachable().contains(corner) && !text.isEmpty()) {
        DrawCall label = call(DrawCall::Kind::text, corner, Stroke{style.color});
        label.text = text;
        label.font = font;
        label.font_dpi = sheet.image.logicalDpiY();
        label.ascent = metrics.ascent();
        draw(sheet, label, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    }
    const WorldPoint next_line = to_world(QPointF(corner.x(), corner.y() + metrics.lineSpacing()));
    return {corner_at.x, next_line.y};
}

QSizeF Canvas::text_size(const QString& text, TextStyle style) const
{
    constexpr double largest = 2000.0;
    const double points = style.points > 0.0 && style.points <= largest ? style.points : 9.0;
    QFont font = text_font_;
    font.setPointSizeF(points * scale_);
    // Measured for the layer's resolution, as `text` draws; before the layers are made, for
    // the screen's.
    const QFontMetricsF metrics =
        persistent_.image.isNull() ? QFontMetricsF(font) : QFontMetricsF(font, &persistent_.image);
    const double per_unit = std::abs(world_to_pixel_.m11());
    if (per_unit == 0.0 || !std::isfinite(per_unit))
        return {};
    return {metrics.horizontalAdvance(text) / per_unit, metrics.height() / per_unit};
}

QImage Canvas::composite_image() const
{
    if (persistent_.image.isNull())
        return {};
    QImage out = persistent_.image.copy();
    QPainter painter(&out);
    painter.drawImage(QPointF(0, 0), overlay_.image);
    return out;
}

void Canvas::composite(QPainter& painter, const QRegion& area)
{
    if (!ensure_layers()) {
        for (const QRect& part : area)
            painter.fillRect(part, background_.to_qcolor());
        return;
    }
    const qreal ratio = persistent_.image.devicePixelRatio();
    for (const QRect& part : area) {
        const QRectF source(part.x() * ratio, part.y() * ratio, part.width() * ratio,
                            part.height() * ratio);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(part), persistent_.image, source);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QRectF(part), overlay_.image, source);
    }
}

void Canvas::render(QPainter& painter) const
{
    render(painter, QRectF(QPointF(0, 0), QSizeF(size())), Controls::shown);
}

void Canvas::render(QPainter& painter, const QRectF& area, Controls controls) const
{
    const QRectF whole =
        persistent_.image.isNull() ? QRectF(QPointF(0, 0), QSizeF(size())) : layer_area();
    const QRectF shown = area & whole;
    if (shown.isEmpty())
        return;
    painter.save();
    painter.setClipRect(shown, Qt::IntersectClip);
    painter.fillRect(shown, background_.to_qcolor());
    for (const Sheet* layer : {&persistent_, &overlay_}) {
        if (layer->image.isNull())
            continue;
        for (std::size_t i = 0; i < layer->calls.size(); ++i) {
            const DrawCall& call = layer->calls[i];
            if ((call.control && controls == Controls::left_out) || !call.reach.intersects(shown))
                continue;
            if (layer == &persistent_ && i < grid_calls_) {
                // A grid line runs across the whole canvas, along x or along y: it is cut along
                // its own direction only.
                DrawCall cut = call;
                const auto within = [&](QPointF p) {
                    return call.from.x() == call.to.x()
                               ? QPointF(p.x(), std::clamp(p.y(), shown.top(), shown.bottom()))
                               : QPointF(std::clamp(p.x(), shown.left(), shown.right()), p.y());
                };
                cut.from = within(call.from);
                cut.to = within(call.to);
                paint(painter, cut, shown);
                continue;
            }
            paint(painter, call, shown);
        }
    }
    painter.restore();
}

QRectF Canvas::drawn_area() const
{
    const QRectF whole = layer_area();
    QRectF drawn;
    const auto add = [&](const Sheet& layer, std::size_t first) {
        for (std::size_t i = first; i < layer.calls.size(); ++i) {
            const QRectF reach = layer.calls[i].reach & whole;
            if (!layer.calls[i].control && !reach.isEmpty())
                drawn |= reach;
        }
    };
    add(persistent_, grid_calls_);
    add(overlay_, 0);
    return drawn;
}

void limit_drawing_threads()
{
#if QT_CONFIG(thread)
    // Qt's raster engine splits every fill of more than 96 rows among the global thread pool,
    // which has a thread for each processor. A frame's fills are short and bound by memory,
    // so waking a dozen threads for each costs more processor time, mostly in the kernel,
    // than the frame gains from them: on a 15-processor machine the hatched rotation full
    // screen at 3840 x 2160 used 9-10 % of a core with the default pool, 6-7 % with two
    // threads, and no frame took longer.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(std::min(pool->maxThreadCount(), 2));
#endif
}

} // namespace zukei
