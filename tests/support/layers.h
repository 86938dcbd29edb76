#pragma once

#include "canvas/canvas.h"
#include "screen/measures.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

namespace zukei::test {

/// The colour of `image` (a layer of `canvas`) at world point `at`.
QColor pixel_at(const Canvas& canvas, const QImage& image, WorldPoint at);

/// Whether two colours differ by at most `tolerance` in each channel (alpha included).
bool near(QColor a, QColor b, int tolerance = 40);

/// Whether `image` has a pixel near `color` within `radius` device pixels of world point `at`.
bool has_color_near(const Canvas& canvas, const QImage& image, WorldPoint at, QColor color,
                    int radius = 2, int tolerance = 40);

/// Number of pixels of `image` that are not fully transparent (for an overlay) or not
/// `background` (for a persistent layer).
int count_pixels_unlike(const QImage& image, QColor background);

/// The box round the pixels of `image` that `ink` takes for ink, in device pixels; empty when
/// there are none.
QRect box_of(const QImage& image, const std::function<bool(QColor)>& ink);

/// A text drawn on a layer of a canvas: what it says, its colour, and its box in world units
/// (its advance by its line height, from its top-left corner).
struct DrawnText {
    QString text;
    Color color;
    WorldBox box;
};

/// The texts of `layer`'s picture since its last clear, in the order they were drawn.
std::vector<DrawnText> texts_on(const Canvas& canvas, Layer layer);

/// The lines of `layer`'s picture since its last clear, in world units.
struct DrawnLine {
    WorldPoint from;
    WorldPoint to;
    Color color;
    double width; ///< in pixels at the canvas's scale
};
std::vector<DrawnLine> lines_on(const Canvas& canvas, Layer layer);

} // namespace zukei::test
