#include "screen/triangle.h"

#include "canvas/canvas.h"

#include <QString>

#include <cmath>

namespace zukei {

namespace {

void draw_labels(Canvas& canvas, WorldPoint a, WorldPoint b, WorldPoint c, const QString& suffix)
{
    canvas.set_font_size(label_font_size);
    canvas.set_fore_color(colors::black);
    const WorldPoint vertices[] = {a, b, c};
    const QString names[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int i = 0; i < 3; ++i) {
        canvas.set_text_position(vertices[i] + label_offset);
        canvas.print_text(names[i] + suffix);
    }
}

} // namespace

void draw_triangle(Canvas& canvas, WorldPoint a, WorldPoint b, WorldPoint c, bool primed)
{
    canvas.set_pen_width(6);
    canvas.draw_line(a, b, colors::red);
    canvas.draw_line(b, c, colors::red);
    canvas.draw_line(c, a, colors::red);
    canvas.set_pen_width(1);
    draw_labels(canvas, a, b, c, primed ? QStringLiteral("'") : QStringLiteral(" "));
}

void draw_triangle(Canvas& canvas, WorldPoint a, WorldPoint b, WorldPoint c, double tilt,
                   bool image)
{
    canvas.set_pen_width(tilt_pen_width(tilt));
    canvas.set_fore_color(image ? colors::blue : colors::red);
    canvas.draw_line(a, b);
    canvas.draw_line(b, c);
    canvas.draw_line(c, a);
    canvas.set_pen_width(1);
    draw_labels(canvas, a, b, c, image ? QStringLiteral("'") : QString());
}

int tilt_pen_width(double tilt)
{
    const double width = std::floor(3.0 * std::sin(-tilt) + 4.0);
    // A tilt that is not finite has no sine; draw such a figure flat rather than not at all.
    if (!std::isfinite(width))
        return 4;
    return width < 1.0 ? 1 : int(width);
}

} // namespace zukei
