#pragma once

// The rotation's start figure and what its pictures look like on a canvas: shared by the
// tests of the scene and of the window.

#include "canvas/canvas.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace zukei::test {

inline const WorldPoint start_a{16, -1};
inline const WorldPoint start_b{1, -9};
inline const WorldPoint start_c{14, -9};
inline const WorldPoint start_o{-2, -5.9};

inline const QColor side_red(255, 0, 0);
inline const QColor black(0, 0, 0);
inline const QColor trace_blue(0, 0, 255);
inline const QColor trace_purple(128, 0, 128);
inline const QColor trace_green(0, 128, 0);

inline double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

/// The point at `degrees` and `radius` from `centre`, counter-clockwise from the x axis.
inline WorldPoint polar(WorldPoint centre, double radius, double degrees)
{
    return {centre.x + radius * std::cos(radians(degrees)),
            centre.y + radius * std::sin(radians(degrees))};
}

inline double distance(WorldPoint a, WorldPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Directions (degrees, counter-clockwise from the x axis) and lengths of OA, OB and OC in the
// start figure, worked out from the offsets (18, 4.9), (3, -3.1) and (16, -3.1): a vertex
// turned by t about O lies at its direction + t, at its length from O.
inline const double dir_a = 15.2282;
inline const double dir_b = 314.0603;
inline const double dir_c = 349.0348;
inline const double len_a = distance(start_a, start_o);
inline const double len_b = distance(start_b, start_o);
inline const double len_c = distance(start_c, start_o);

/// Whether `found` is ink of `color`: on the overlay an anti-aliased dot of a 1-pixel line has
/// its colour at partial cover, so a pixel of at least a quarter cover with that colour counts.
inline bool is_ink(QColor found, QColor color)
{
    return found.alpha() >= 64 && std::abs(found.red() - color.red()) <= 40 &&
           std::abs(found.green() - color.green()) <= 40 &&
           std::abs(found.blue() - color.blue()) <= 40;
}

/// Number of pixels of `color` ink within `radius` device pixels of world point `at`: a hatched
/// area has a few in every 9 x 9 square, an empty one none.
inline int ink_count(const Canvas& canvas, const QImage& image, WorldPoint at, QColor color,
                     int radius = 4)
{
    const QPointF logical = canvas.to_pixel(at);
    const qreal ratio = image.devicePixelRatio();
    const QPoint centre(int(std::floor(logical.x() * ratio)), int(std::floor(logical.y() * ratio)));
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (image.rect().contains(p) && is_ink(image.pixelColor(p), color))
                ++count;
        }
    }
    return count;
}

/// Whether a pixel within `radius` device pixels of world point `at` carries ink of `color`.
inline bool ink_near(const Canvas& canvas, const QImage& image, WorldPoint at, QColor color,
                     int radius = 3)
{
    return ink_count(canvas, image, at, color, radius) > 0;
}

/// Pixels of `color` ink anywhere on `image`.
inline int ink_total(const QImage& image, QColor color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (is_ink(image.pixelColor(x, y), color))
                ++count;
        }
    }
    return count;
}

/// Pixels of `color` ink in the world rectangle from `top_left` to `bottom_right`.
inline int ink_in(const Canvas& canvas, const QImage& image, WorldPoint top_left,
                  WorldPoint bottom_right, QColor color)
{
    const qreal ratio = image.devicePixelRatio();
    const QRectF area(canvas.to_pixel(top_left) * ratio, canvas.to_pixel(bottom_right) * ratio);
    const QRect pixels = area.toAlignedRect() & image.rect();
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (is_ink(image.pixelColor(x, y), color))
                ++count;
        }
    }
    return count;
}

/// Pixels of any trace colour on `image`.
inline int trace_ink(const QImage& image)
{
    return ink_total(image, trace_blue) + ink_total(image, trace_purple) +
           ink_total(image, trace_green);
}

/// Whether the overlay of `canvas` shows the triangle with its red sides meeting at `a`, `b`
/// and `c`.
inline bool shows_triangle(const Canvas& canvas, WorldPoint a, WorldPoint b, WorldPoint c)
{
    const QImage& overlay = canvas.overlay_image();
    return ink_near(canvas, overlay, a, side_red) && ink_near(canvas, overlay, b, side_red) &&
           ink_near(canvas, overlay, c, side_red);
}

/// Whether the overlay shows the start triangle turned by `degrees` about the start O: each
/// vertex at its direction from O turned on by `degrees`.
inline bool shows_start_turned_by(const Canvas& canvas, double degrees)
{
    return shows_triangle(canvas, polar(start_o, len_a, dir_a + degrees),
                          polar(start_o, len_b, dir_b + degrees),
                          polar(start_o, len_c, dir_c + degrees));
}

/// Drags the point at `from` to `to` in moves of a quarter unit, as a steady hand would.
/// `Screen` is the window or its scene.
template <class Screen> void drag(Screen& screen, WorldPoint from, WorldPoint to)
{
    screen.mouse_down(from);
    const double length = distance(from, to);
    const int moves = std::max(1, int(std::ceil(length / 0.25)));
    for (int i = 1; i <= moves; ++i) {
        const double k = double(i) / moves;
        screen.mouse_move(i == moves ? to : from + k * (to - from));
    }
    screen.mouse_up(to);
}

} // namespace zukei::test
