#pragma once

#include "canvas/world_point.h"
#include "screen/world_frame.h"

#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace zukei {

/// The world box round `points`: x from `left` to `right`, y from `bottom` up to `top`.
struct WorldBox {
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;

    double width() const { return right - left; }
    double height() const { return top - bottom; }
};

/// The box round `points`; nothing for no points or a point that is not finite.
std::optional<WorldBox> box_round(const std::vector<WorldPoint>& points);

/// The part of a canvas of `canvas` pixels that the controls, laid over it at `controls`
/// (pixels, in the canvas's coordinates), leave free for a figure of the shape of `box`
/// shown with `margin` pixels round it: of the rectangles that touch no control, the one in
/// which the box can be drawn largest (the larger of two such rectangles on a tie). The
/// whole canvas when no control lies on it; empty when the controls cover it all.
QRectF free_area(QSizeF canvas, const std::vector<QRectF>& controls, const WorldBox& box,
                 double margin);

/// The world window that shows `box` centred in `free` (pixels of a canvas of `canvas`
/// pixels), `margin` pixels inside its edges, with square units, at most `max_pixels_per_unit`
/// pixels to a unit (a small figure is not blown up). Nothing when the area has no room left
/// inside its margin or the box is not finite.
std::optional<WorldFrame> fitted_frame(const WorldBox& box, QSizeF canvas, const QRectF& free,
                                       double margin, double max_pixels_per_unit);

} // namespace zukei
