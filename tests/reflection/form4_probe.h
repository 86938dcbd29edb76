#pragma once

// What the reflection screen's tests share: the screen on a clock that does not wait, its
// texts as the pupil reads them, drags, and pixel probes along the lines of the figure.

#include "reflection/form4.h"
#include "tests/reflection/form4_mode_table.h"
#include "tests/support/layers.h"
#include "tests/support/scripted_clock.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>

namespace zukei::test {

namespace text = reflection_text;

// The start triangle and the images of its vertices in the start axis x = 0.
inline constexpr WorldPoint start_a{-4, 7};
inline constexpr WorldPoint start_b{-14, -1};
inline constexpr WorldPoint start_c{-8, -6};
inline constexpr WorldPoint start_a_image{4, 7};
inline constexpr WorldPoint start_b_image{14, -1};
inline constexpr WorldPoint start_c_image{8, -6};

/// The vertices of a mirror image A'B'C' as a test expects them, worked out by hand.
struct Image {
    WorldPoint a;
    WorldPoint b;
    WorldPoint c;
};
inline constexpr Image start_image{start_a_image, start_b_image, start_c_image};

/// The reflection screen as the pupil first sees it, on a clock that does not wait.
struct Screen {
    ScriptedClock clock;
    Form4 form{clock};
    ReflectionScene& scene = form.scene();

    Screen()
    {
        form.show();
        form.activation_step();
        clock.reset();
    }

    const Canvas& canvas() const { return form.canvas(); }
    const QImage& persistent() const { return form.canvas().persistent_image(); }
    const QImage& overlay() const { return form.canvas().overlay_image(); }
};

/// Presses on `from`, moves in steps of half a unit to `to` and lets go there: a drag that
/// never leaves the point behind.
inline void drag(Form4& form, WorldPoint from, WorldPoint to)
{
    form.mouse_down(from);
    const WorldPoint d = to - from;
    const int steps = std::max(1, int(std::ceil(std::hypot(d.x, d.y) / 0.5)));
    for (int i = 1; i <= steps; ++i)
        form.mouse_move(from + (double(i) / steps) * d);
    form.mouse_up(to);
}

// Colours as they come out of anti-aliasing: an overlay pixel is its colour with some
// coverage, a persistent one that colour blended onto white.
inline bool bluish(QColor c)
{
    return c.alpha() > 60 && c.blue() - std::max(c.red(), c.green()) > 60;
}
inline bool reddish(QColor c)
{
    return c.alpha() > 60 && c.red() - std::max(c.green(), c.blue()) > 60;
}
inline bool blackish(QColor c)
{
    return c.alpha() > 100 && std::max({c.red(), c.green(), c.blue()}) < 110;
}

using PixelTest = std::function<bool(QColor)>;

/// Whether some pixel within `radius` device pixels of world point `at` passes `test`.
inline bool ink_near(const Canvas& canvas, const QImage& image, WorldPoint at,
                     const PixelTest& test, int radius = 1)
{
    const QPointF centre = canvas.to_pixel(at) * image.devicePixelRatio();
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(int(std::floor(centre.x())) + dx, int(std::floor(centre.y())) + dy);
            if (image.rect().contains(p) && test(image.pixelColor(p)))
                return true;
        }
    }
    return false;
}

/// The share of the middle of the segment `from`-`to` (a tenth of its length left out at
/// each end, where other lines meet it) that has ink passing `test` within `radius` device
/// pixels, sampled every half device pixel.
inline double ink_share(const Canvas& canvas, const QImage& image, WorldPoint from, WorldPoint to,
                        const PixelTest& test, int radius)
{
    const WorldPoint first = from + 0.1 * (to - from);
    const WorldPoint last = from + 0.9 * (to - from);
    const QPointF a = canvas.to_pixel(first) * image.devicePixelRatio();
    const QPointF b = canvas.to_pixel(last) * image.devicePixelRatio();
    const int samples = std::max(1, int(2 * std::hypot(b.x() - a.x(), b.y() - a.y())));
    int inked = 0;
    for (int i = 0; i <= samples; ++i) {
        if (ink_near(canvas, image, first + (double(i) / samples) * (last - first), test, radius))
            ++inked;
    }
    return double(inked) / (samples + 1);
}

inline bool solid_line(const Canvas& canvas, const QImage& image, WorldPoint from, WorldPoint to,
                       const PixelTest& test)
{
    return ink_share(canvas, image, from, to, test, 1) > 0.97;
}

/// A dotted 1-pixel line: ink all along it within a pixel, but only at some of the pixels
/// on the line itself (one in three for the canvas's dots).
inline bool dotted_line(const Canvas& canvas, const QImage& image, WorldPoint from, WorldPoint to,
                        const PixelTest& test)
{
    const double on_line = ink_share(canvas, image, from, to, test, 0);
    return ink_share(canvas, image, from, to, test, 1) > 0.97 && on_line > 0.15 && on_line < 0.7;
}

inline bool solid_triangle(const Canvas& canvas, const QImage& image, WorldPoint a, WorldPoint b,
                           WorldPoint c, const PixelTest& test)
{
    return solid_line(canvas, image, a, b, test) && solid_line(canvas, image, b, c, test) &&
           solid_line(canvas, image, c, a, test);
}

/// Number of pixels of `image` that pass `test`, optionally only those right of world x.
inline int count_ink(const Canvas& canvas, const QImage& image, const PixelTest& test,
                     double right_of = -1e9)
{
    const double from_x =
        std::max(0.0, canvas.to_pixel({right_of, 0}).x() * image.devicePixelRatio());
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = int(std::ceil(from_x)); x < image.width(); ++x) {
            if (test(image.pixelColor(x, y)))
                ++count;
        }
    }
    return count;
}

/// The number of device pixels of ink (alpha over one half) crossed by the horizontal (or,
/// with `vertical`, the vertical) line of pixels through world point `at`, within 12 pixels.
inline int stroke_width(const Canvas& canvas, const QImage& image, WorldPoint at, bool vertical)
{
    const QPointF centre = canvas.to_pixel(at) * image.devicePixelRatio();
    const QPoint c(int(std::floor(centre.x())), int(std::floor(centre.y())));
    int count = 0;
    for (int i = -12; i <= 12; ++i) {
        const QPoint p = vertical ? c + QPoint(0, i) : c + QPoint(i, 0);
        if (image.rect().contains(p) && image.pixelColor(p).alpha() > 128)
            ++count;
    }
    return count;
}

/// Why the texts and the canvas do not fit the mode; empty when they do. In `Reflected` the
/// blue image must stand at `image` on the persistent layer: the start figure's mirror image
/// unless the test moved the figure or the axis.
inline QString mode_disagreement(const Form4& form, const Image& image = start_image)
{
    const ReflectionScene& scene = form.scene();
    const QString command1 = form.ui().automatic_button->text();
    const QString label2 = form.ui().hint->text();
    const Canvas& canvas = form.canvas();
    const QImage& persistent = canvas.persistent_image();
    const QImage& overlay = canvas.overlay_image();
    const bool axis_drawn =
        solid_line(canvas, persistent, scene.axis_p1(), scene.axis_p2(), blackish);
    const bool triangle_persistent = solid_triangle(canvas, persistent, scene.point_a(),
                                                    scene.point_b(), scene.point_c(), reddish);
    if (form.animating())
        return QStringLiteral("an animation still runs");
    if (!in_mode_table(reflection_mode_table(), scene.mode(), command1, std::nullopt, label2))
        return QStringLiteral("%1 with texts '%2' / '%3'")
            .arg(QLatin1String(name_of(scene.mode())), command1, label2);
    switch (scene.mode()) {
    case ReflectionMode::Editing:
        if (!axis_drawn)
            return QStringLiteral("Editing without the axis on the persistent layer");
        if (count_ink(canvas, persistent, bluish) + count_ink(canvas, persistent, reddish) > 0)
            return QStringLiteral("Editing with more than the axis on the persistent layer");
        if (!solid_triangle(canvas, overlay, scene.point_a(), scene.point_b(), scene.point_c(),
                            reddish))
            return QStringLiteral("Editing without the triangle on the overlay");
        break;
    case ReflectionMode::Reflected:
        if (!axis_drawn || !triangle_persistent)
            return QStringLiteral("Reflected without the axis and ABC on the persistent layer");
        if (!solid_triangle(canvas, persistent, image.a, image.b, image.c, bluish))
            return QStringLiteral("Reflected without the image on the persistent layer");
        break;
    }
    return QString();
}

} // namespace zukei::test
