/*
 * Lets tests examine a canvas in two ways: by the pixels of a layer image, or by the list of draw
 * calls recorded for a layer. The pixel helpers turn a world point into an image pixel through
 * `device_pixel`, while `count_pixels_unlike` and `box_of` scan the whole image. `texts_on` and
 * `lines_on` go the other way and turn recorded pixel positions into world units.
 */
#include "tests/support/layers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zukei::test {

namespace {
QPoint device_pixel(const Canvas& canvas, const QImage& image, WorldPoint at)
{
    const QPointF logical = canvas.to_pixel(at);
    const qreal ratio = image.devicePixelRatio();
    // Flooring sends -0.3 to -1, where truncation would give 0 and pass a point outside the image
    // off as its first pixel.
    return QPoint(int(std::floor(logical.x() * ratio)), int(std::floor(logical.y() * ratio)));
}
} // namespace

QColor pixel_at(const Canvas& canvas, const QImage& image, WorldPoint at)
{
    const QPoint p = device_pixel(canvas, image, at);
    // A point off the image gives an invalid colour, so check `isValid()` before comparing
    // channels.
    if (!image.rect().contains(p))
        return QColor();
    return image.pixelColor(p);
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance &&
           std::abs(a.alpha() - b.alpha()) <= tolerance;
}

bool has_color_near(const Canvas& canvas, const QImage& image, WorldPoint at, QColor color,
                    int radius, int tolerance)
{
    const QPoint centre = device_pixel(canvas, image, at);
    // The area searched is a square of side 2 * radius + 1, so radius 1 looks at 9 pixels and
    // radius 0 at one. Pixels off the image are skipped.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (image.rect().contains(p) && near(image.pixelColor(p), color, tolerance))
                return true;
        }
    }
    return false;
}

int count_pixels_unlike(const QImage& image, QColor background)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The comparison is exact, so even a faintly tinted edge pixel counts.
            if (image.pixelColor(x, y) != background)
                ++count;
        }
    }
    return count;
}

QRect box_of(const QImage& image, const std::function<bool(QColor)>& ink)
{
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!ink(image.pixelColor(x, y)))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // `right` stays at -1 only if no pixel was ink. Both corners are inclusive, so a single ink
    // pixel gives a 1 by 1 box.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

std::vector<DrawnText> texts_on(const Canvas& canvas, Layer layer)
{
    std::vector<DrawnText> out;
    for (const DrawCall& call : canvas.calls(layer)) {
        if (call.kind != DrawCall::Kind::text)
            continue;
        // The reach is the text's advance and line height with a spill of a quarter line and
        // two pixels all round.
        const double h = (call.reach.height() - 4.0) / 1.5;
        // With line height h the reach is h + 2 * (h / 4 + 2) = 1.5h + 4 high. A reach of 28 gives
        // h = 16 and a spill of 6, so the advance is the reach's width less 12.
        const double spill = h / 4.0 + 2.0;
        const QPointF far(call.from.x() + call.reach.width() - 2.0 * spill, call.from.y() + h);
        const WorldPoint corner = canvas.to_world(call.from);
        const WorldPoint opposite = canvas.to_world(far);
        out.push_back({call.text, call.color, {corner.x, corner.y, opposite.x, opposite.y}});
    }
    return out;
}

std::vector<DrawnLine> lines_on(const Canvas& canvas, Layer layer)
{
    std::vector<DrawnLine> out;
    for (const DrawCall& call : canvas.calls(layer)) {
        if (call.kind == DrawCall::Kind::line)
            out.push_back(
                {canvas.to_world(call.from), canvas.to_world(call.to), call.color, call.pen_width});
    }
    return out;
}

} // namespace zukei::test
