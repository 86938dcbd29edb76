/*
 * Draws a labelled triangle on one layer of a canvas. Both public forms draw the sides first and
 * the labels after them, through the same two helpers, and differ only in the colour and width of
 * the sides and in the suffix of the names.
 */
#include "screen/triangle.h"

#include "canvas/canvas.h"

#include <QString>

#include <cmath>

namespace zukei {

namespace {

void draw_labels(Canvas& canvas, Layer layer, WorldPoint a, WorldPoint b, WorldPoint c,
                 const QString& suffix)
{
    const WorldPoint vertices[] = {a, b, c};
    const QString names[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int i = 0; i < 3; ++i)
        canvas.text(layer, vertices[i] + label_offset, names[i] + suffix, label_style);
}

void draw_sides(Canvas& canvas, Layer layer, WorldPoint a, WorldPoint b, WorldPoint c,
                Stroke stroke)
{
    canvas.line(layer, a, b, stroke);
    canvas.line(layer, b, c, stroke);
    canvas.line(layer, c, a, stroke);
}

} // namespace

void draw_triangle(Canvas& canvas, Layer layer, WorldPoint a, WorldPoint b, WorldPoint c,
                   bool primed)
{
    draw_sides(canvas, layer, a, b, c, Stroke{colors::red, 6});
    draw_labels(canvas, layer, a, b, c, primed ? QStringLiteral("'") : QStringLiteral(" "));
}

void draw_triangle(Canvas& canvas, Layer layer, WorldPoint a, WorldPoint b, WorldPoint c,
                   double tilt, bool image)
{
    draw_sides(canvas, layer, a, b, c,
               Stroke{image ? colors::blue : colors::red, tilt_pen_width(tilt)});
    draw_labels(canvas, layer, a, b, c, image ? QStringLiteral("'") : QString());
}

// At a tilt of -pi/6 the sine is 0.5, so 5.5 floors to 5; at pi/6 it is -0.5, so 2.5 floors to 2.
int tilt_pen_width(double tilt)
{
    const double width = std::floor(3.0 * std::sin(-tilt) + 4.0);
    // A tilt that is not finite has no sine; draw such a figure flat rather than not at all.
    if (!std::isfinite(width))
        return 4;
    // The finite check has to come first, since converting NaN to int is undefined.
    return width < 1.0 ? 1 : int(width);
}

} // namespace zukei
