#include "screen/figure_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zukei {

namespace {

/// How many pixels to a unit `box` may have in `area` with `margin` round it; zero when it
/// has no room.
double room_scale(const QRectF& area, const WorldBox& box, double margin)
{
    const double width = area.width() - 2.0 * margin;
    const double height = area.height() - 2.0 * margin;
    if (width <= 0.0 || height <= 0.0)
        return 0.0;
    // A box of no width (or height) is held by any width: the other side decides.
    const double inf = std::numeric_limits<double>::infinity();
    const double by_width = box.width() > 0.0 ? width / box.width() : inf;
    const double by_height = box.height() > 0.0 ? height / box.height() : inf;
    // A single point fits any area with room at any scale: infinite, and the larger area
    // wins the tie.
    return std::min(by_width, by_height);
}

} // namespace

std::optional<WorldBox> box_round(const std::vector<WorldPoint>& points)
{
    if (points.empty())
        return std::nullopt;
    WorldBox box{points.front().x, points.front().x, points.front().y, points.front().y};
    for (const WorldPoint& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return std::nullopt;
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    return box;
}

QRectF free_area(QSizeF canvas, const std::vector<QRectF>& controls, const WorldBox& box,
                 double margin)
{
    const QRectF whole(QPointF(0, 0), canvas);
    std::vector<QRectF> over;
    for (const QRectF& control : controls) {
        const QRectF part = control.intersected(whole);
        if (!part.isEmpty())
            over.push_back(part);
    }
    // Every free rectangle that cannot grow has its edges on the canvas's or a control's:
    // try each pair of left and right edges, and between them each gap the controls leave
    // from top to bottom.
    std::vector<double> xs{0.0, canvas.width()};
    for (const QRectF& r : over) {
        xs.push_back(r.left());
        xs.push_back(r.right());
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    QRectF best;
    double best_scale = 0.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        for (std::size_t j = i + 1; j < xs.size(); ++j) {
            const double left = xs[i];
            const double right = xs[j];
            std::vector<std::pair<double, double>> blocked;
            for (const QRectF& r : over) {
                if (r.right() > left && r.left() < right)
                    blocked.emplace_back(r.top(), r.bottom());
            }
            std::sort(blocked.begin(), blocked.end());
            double top = 0.0;
            const auto consider = [&](double bottom) {
                if (bottom <= top)
                    return;
                const QRectF area(QPointF(left, top), QPointF(right, bottom));
                const double scale = room_scale(area, box, margin);
                const double size = area.width() * area.height();
                if (scale > best_scale ||
                    (scale == best_scale && scale > 0.0 && size > best.width() * best.height())) {
                    best_scale = scale;
                    best = area;
                }
            };
            for (const auto& [from, to] : blocked) {
                consider(from);
                top = std::max(top, to);
            }
            consider(canvas.height());
        }
    }
    return best;
}

std::optional<WorldFrame> fitted_frame(const WorldBox& box, QSizeF canvas, const QRectF& free,
                                       double margin, double max_pixels_per_unit)
{
    const double scale = std::min(room_scale(free, box, margin), max_pixels_per_unit);
    if (!(scale > 0.0) || !std::isfinite(scale) || canvas.isEmpty())
        return std::nullopt;
    const double centre_x = 0.5 * (box.left + box.right);
    const double centre_y = 0.5 * (box.bottom + box.top);
    WorldFrame frame;
    frame.left = centre_x - free.center().x() / scale;
    frame.right = frame.left + canvas.width() / scale;
    frame.top = centre_y + free.center().y() / scale;
    frame.bottom = frame.top - canvas.height() / scale;
    return frame;
}

} // namespace zukei
