#pragma once

// What the translation screen's tests share: the screen on a clock that does not wait, its
// texts as the pupil reads them, drags, and pixel probes along the lines of the figure.

#include "translation/form2.h"
#include "tests/translation/form2_mode_table.h"
#include "tests/support/layers.h"
#include "tests/support/scripted_clock.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zukei::test {

namespace text = translation_text;

// The start figure.
inline constexpr WorldPoint start_a{-11, 2};
inline constexpr WorldPoint start_b{-16, -8};
inline constexpr WorldPoint start_c{-2, -8};
inline constexpr WorldPoint start_p{-9, 5};
inline constexpr WorldPoint start_q{7, 8};

/// The translation screen as the pupil first sees it, on a clock that does not wait.
struct Screen {
    ScriptedClock clock;
    Form2 form{clock};

    Screen()
    {
        form.show();
        form.activation_step();
        clock.reset();
    }

    const QImage& persistent() const { return form.canvas().persistent_image(); }
    const QImage& overlay() const { return form.canvas().overlay_image(); }
    bool manual_shown() const { return !form.ui().manual_button->isHidden(); }
};

/// Presses on `from`, moves in steps of half a unit to `to` and lets go there: a drag that
/// never leaves the point behind.
inline void drag(Form2& form, WorldPoint from, WorldPoint to)
{
    form.mouse_down(from);
    const WorldPoint d = to - from;
    const int steps = std::max(1, int(std::ceil(std::hypot(d.x, d.y) / 0.5)));
    for (int i = 1; i < steps; ++i)
        form.mouse_move(from + (double(i) / steps) * d);
    form.mouse_move(to);
    form.mouse_up(to);
}

inline void click_manual(Screen& s, int times)
{
    for (int i = 0; i < times; ++i)
        s.form.ui().manual_button->click();
}

/// Why the texts, the manual button and the counter do not fit `mode`; empty when they do.
/// Stricter than the mode table in one point: the tests' screens show the manual button in
/// every Editing mode (only a resize in the Moved mode leaves it hidden there).
inline QString mode_disagreement(const Form2& form)
{
    const QString command1 = form.ui().automatic_button->text();
    const QString label2 = form.ui().hint->text();
    const bool manual_shown = !form.ui().manual_button->isHidden();
    const TranslationMode mode = form.scene().mode();
    const QString name = QLatin1String(name_of(mode));
    if (!in_mode_table(translation_mode_table(), mode, command1, manual_shown, label2))
        return QStringLiteral("%1 with texts '%2' / '%3' and the manual button %4")
            .arg(name, command1, label2,
                 manual_shown ? QStringLiteral("shown") : QStringLiteral("hidden"));
    if (mode == TranslationMode::Editing && !manual_shown)
        return QStringLiteral("Editing with the manual button hidden");
    const int step = form.scene().step_count();
    if (mode == TranslationMode::Stepping ? (step < 1 || step > 29) : step != 0)
        return QStringLiteral("%1 at step %2").arg(name).arg(step);
    return QString();
}

struct Segment {
    WorldPoint from;
    WorldPoint to;
};

inline std::vector<Segment> triangle_sides(WorldPoint a, WorldPoint b, WorldPoint c)
{
    return {{a, b}, {b, c}, {c, a}};
}

/// Step k of the translation of `x` by `d`: the point k thirtieths of the way from `x` to its
/// image `x + d`, weighed between the two ends rather than stepped along `d` as the screen
/// does. The literal images of tst_translation_scene check the steps themselves.
inline WorldPoint at_step(WorldPoint x, WorldPoint d, int k)
{
    const WorldPoint end = x + d;
    return {((30 - k) * x.x + k * end.x) / 30.0, ((30 - k) * x.y + k * end.y) / 30.0};
}

/// Device-pixel position of a world point on `image`.
inline QPointF device_point(const Canvas& canvas, const QImage& image, WorldPoint p)
{
    return canvas.to_pixel(p) * image.devicePixelRatio();
}

inline double distance_to_segment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 == 0.0 ? 0.0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    const QPointF foot = a + t * ab;
    return std::hypot(p.x() - foot.x(), p.y() - foot.y());
}

/// The pixels whose centres lie within `reach` device pixels of the middle part of `line`
/// (its ends, a tenth of its length each, left out: other lines meet there), and at least
/// `clearance` device pixels from every segment of `others`.
inline std::vector<QPoint> pixels_along(const Canvas& canvas, const QImage& image, Segment line,
                                        const std::vector<Segment>& others, double reach = 0.75,
                                        double clearance = 6.0)
{
    const QPointF a = device_point(canvas, image, line.from);
    const QPointF b = device_point(canvas, image, line.to);
    std::vector<std::pair<QPointF, QPointF>> other_pixels;
    for (const Segment& s : others)
        other_pixels.emplace_back(device_point(canvas, image, s.from),
                                  device_point(canvas, image, s.to));
    const QPointF first = a + 0.1 * (b - a);
    const QPointF last = a + 0.9 * (b - a);
    const double length = std::hypot(last.x() - first.x(), last.y() - first.y());
    const int samples = std::max(1, int(length * 2));
    QSet<QPair<int, int>> seen;
    std::vector<QPoint> found;
    for (int i = 0; i <= samples; ++i) {
        const QPointF on = first + (double(i) / samples) * (last - first);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint px(int(std::floor(on.x())) + dx, int(std::floor(on.y())) + dy);
                if (!image.rect().contains(px) || seen.contains({px.x(), px.y()}))
                    continue;
                seen.insert({px.x(), px.y()});
                const QPointF centre(px.x() + 0.5, px.y() + 0.5);
                if (distance_to_segment(centre, first, last) > reach)
                    continue;
                const bool clear =
                    std::all_of(other_pixels.begin(), other_pixels.end(), [&](const auto& other) {
                        return distance_to_segment(centre, other.first, other.second) >= clearance;
                    });
                if (clear)
                    found.push_back(px);
            }
        }
    }
    return found;
}

/// A pixel of a trail outline blended onto white: full red, green equal to blue.
inline bool trail_like(QColor c)
{
    return c.red() >= 245 && std::abs(c.green() - c.blue()) <= 6 && c.green() < 250;
}

/// The smallest green value of the trail-coloured pixels along the three sides of `sides`,
/// or -1 when none of them carries a trail colour. A 1-pixel anti-aliased outline is its own
/// colour where it crosses a pixel centre and paler elsewhere, so the darkest pixel tells its
/// colour.
inline int darkest_trail_green(const Canvas& canvas, const QImage& image,
                               const std::vector<Segment>& sides,
                               const std::vector<Segment>& others)
{
    int darkest = -1;
    for (const Segment& side : sides) {
        for (const QPoint& px : pixels_along(canvas, image, side, others)) {
            const QColor c = image.pixelColor(px);
            if (trail_like(c) && (darkest < 0 || c.green() < darkest))
                darkest = c.green();
        }
    }
    return darkest;
}

/// Share of the pixels along `line` (away from `others`) that carry ink unlike `background`.
inline double inked_share(const Canvas& canvas, const QImage& image, Segment line,
                          const std::vector<Segment>& others, QColor background)
{
    const std::vector<QPoint> pixels = pixels_along(canvas, image, line, others, 0.5);
    if (pixels.empty())
        return -1.0;
    const auto inked = std::count_if(pixels.begin(), pixels.end(), [&](const QPoint& px) {
        return !near(image.pixelColor(px), background, 30);
    });
    return double(inked) / double(pixels.size());
}

/// Whether a guide line from `from` to `to` shows as dotted blue on `image` over
/// `background`: some but not all of its pixels inked, and the inked ones blue.
inline bool dotted_blue(const Canvas& canvas, const QImage& image, Segment line,
                        const std::vector<Segment>& others, QColor background)
{
    const double share = inked_share(canvas, image, line, others, background);
    if (share < 0.15 || share > 0.8)
        return false;
    for (const QPoint& px : pixels_along(canvas, image, line, others, 0.5)) {
        const QColor c = image.pixelColor(px);
        if (!near(c, background, 30) && !(c.blue() >= 200 && c.red() < 220 && c.green() < 220))
            return false;
    }
    return true;
}

/// Whether `image` is red near the middle of each side of triangle abc.
inline bool red_sides_at(const Canvas& canvas, const QImage& image, WorldPoint a, WorldPoint b,
                         WorldPoint c)
{
    for (const Segment& s : triangle_sides(a, b, c)) {
        if (!has_color_near(canvas, image, 0.5 * (s.from + s.to), Qt::red, 1, 10))
            return false;
    }
    return true;
}

/// Whether `image` is blue along the shaft from `p` to `q`, at the fractions `along`.
inline bool blue_shaft(const Canvas& canvas, const QImage& image, WorldPoint p, WorldPoint q,
                       std::initializer_list<double> along = {0.2, 0.5, 0.8})
{
    for (double t : along) {
        if (!has_color_near(canvas, image, p + t * (q - p), Qt::blue, 1, 10))
            return false;
    }
    return true;
}

/// The outer ends of the two head strokes of the arrow from `p` to `q`, computed here from
/// the arrow's direction: 1.5 units from q, 30 degrees either side of the shaft.
inline std::pair<WorldPoint, WorldPoint> head_ends(WorldPoint p, WorldPoint q)
{
    const double angle = std::atan2(p.y - q.y, p.x - q.x);
    const double spread = std::numbers::pi / 6;
    return {q + WorldPoint{1.5 * std::cos(angle + spread), 1.5 * std::sin(angle + spread)},
            q + WorldPoint{1.5 * std::cos(angle - spread), 1.5 * std::sin(angle - spread)}};
}

inline bool transparent_at(const Canvas& canvas, const QImage& image, WorldPoint at)
{
    return pixel_at(canvas, image, at).alpha() == 0;
}

} // namespace zukei::test

Q_DECLARE_METATYPE(zukei::WorldPoint)
Q_DECLARE_METATYPE(zukei::Form2::DragTarget)
