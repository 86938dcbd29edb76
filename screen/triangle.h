#pragma once

#include "canvas/world_point.h"

namespace zukei {

class Canvas;

/// Where a vertex's label goes: its top-left corner, 0.3 right of and 1.2 above the vertex.
inline constexpr WorldPoint label_offset{0.3, 1.2};
/// Point size of every label on the canvas.
inline constexpr double label_font_size = 20.0;

/// Plain form: red 6-pixel sides AB, BC, CA, then the black labels "A ", "B ", "C " (or
/// "A'", "B'", "C'" when `primed`). Draws on the layer `persistent` selects and leaves
/// `pen_width` 1, `fore_color` black and `font_size` 20; `dash_style` and the fill settings
/// are left as they were.
void draw_triangle(Canvas& canvas, WorldPoint a, WorldPoint b, WorldPoint c, bool primed);

/// Reflection form: sides `tilt_pen_width(tilt)` wide, red for the triangle, blue for its
/// `image`, labels "A", "B", "C" (primed for the image). Leaves the same settings behind.
void draw_triangle(Canvas& canvas, WorldPoint a, WorldPoint b, WorldPoint c, double tilt,
                   bool image);

/// Side width of the reflection form: floor(3 sin(-tilt) + 4), so 4 for a flat figure and
/// up to 7 as it turns towards the pupil; never below 1.
int tilt_pen_width(double tilt);

} // namespace zukei
