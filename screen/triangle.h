#pragma once

#include "canvas/canvas.h"

namespace zukei {

/// Where a vertex's label goes: its top-left corner, 0.3 right of and 1.2 above the vertex.
inline constexpr WorldPoint label_offset{0.3, 1.2};
/// Point size of every label on the canvas.
inline constexpr double label_font_size = 20.0;

/// The black labels of the canvas, 20 points.
inline constexpr TextStyle label_style{colors::black, label_font_size};

/// Plain form, on `layer`: red 6-pixel sides AB, BC, CA, then the black labels "A ", "B ",
/// "C " (or "A'", "B'", "C'" when `primed`).
void draw_triangle(Canvas& canvas, Layer layer, WorldPoint a, WorldPoint b, WorldPoint c,
                   bool primed);

/// Reflection form, on `layer`: sides `tilt_pen_width(tilt)` wide, red for the triangle, blue
/// for its `image`, labels "A", "B", "C" (primed for the image).
void draw_triangle(Canvas& canvas, Layer layer, WorldPoint a, WorldPoint b, WorldPoint c,
                   double tilt, bool image);

/// Side width of the reflection form: floor(3 sin(-tilt) + 4), so 4 for a flat figure and
/// up to 7 as it turns towards the pupil; never below 1.
int tilt_pen_width(double tilt);

} // namespace zukei
