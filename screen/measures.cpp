#include "screen/measures.h"

#include "screen/triangle.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zukei {

namespace {

/// Clear space between a text's box and the line it measures: the half of a 6-pixel side and
/// a little more.
constexpr double text_gap_pixels = 6.0;
/// A text that would cover another moves out by its own height this many times at most.
constexpr int tries = 6;
/// Pen of the stripes that colour the sides, drawn along their middle: half a side of the
/// plain form, whose red or blue shows on either edge.
constexpr int stripe_width = 3;
/// Pen of the marks: right angles, ticks, the angle's arc.
constexpr Stroke mark_stroke{measure_ink, 2};
/// Size of the right-angle mark and length of a tick, in design pixels.
constexpr double right_angle_pixels = 12.0;
constexpr double tick_pixels = 14.0;
/// Distance between neighbouring ticks, in design pixels.
constexpr double tick_spacing_pixels = 5.0;

double length(WorldPoint d)
{
    return std::hypot(d.x, d.y);
}

/// The value rounded to one decimal place, with -0 turned into 0.
double tenths(double value)
{
    const double r = std::round(value * 10.0) / 10.0;
    return r == 0.0 ? 0.0 : r;
}

} // namespace

QString length_text(double length)
{
    if (!std::isfinite(length))
        return QString();
    return QString::number(tenths(length), 'f', 1);
}

QString short_number_text(double value)
{
    if (!std::isfinite(value))
        return QString();
    const double r = tenths(value);
    return QString::number(r, 'f', r == std::round(r) ? 0 : 1);
}

QString components_text(WorldPoint d)
{
    QStringList parts;
    const double x = tenths(d.x);
    const double y = tenths(d.y);
    if (std::isfinite(x) && x != 0.0)
        parts << (x > 0.0 ? QCoreApplication::translate("zukei::Measures", "右へ%1")
                          : QCoreApplication::translate("zukei::Measures", "左へ%1"))
                     .arg(short_number_text(std::abs(x)));
    if (std::isfinite(y) && y != 0.0)
        parts << (y > 0.0 ? QCoreApplication::translate("zukei::Measures", "上へ%1")
                          : QCoreApplication::translate("zukei::Measures", "下へ%1"))
                     .arg(short_number_text(std::abs(y)));
    return parts.join(QCoreApplication::translate("zukei::Measures", "、"));
}

double MeasureMarks::world(double pixels) const
{
    const double per_unit = canvas_.pixels_per_unit();
    return per_unit > 0.0 ? pixels * canvas_.scale() / per_unit : 0.0;
}

void MeasureMarks::place(WorldPoint base, WorldPoint out, double gap, const QString& text,
                         Color color)
{
    const TextStyle style{color, measure_font_size};
    const QSizeF size = canvas_.text_size(text, style);
    if (text.isEmpty() || size.isEmpty())
        return;
    const double half_w = size.width() / 2.0;
    const double half_h = size.height() / 2.0;
    // How far the box reaches towards the segment from its centre, in the direction `out`.
    double distance = gap + std::abs(out.x) * half_w + std::abs(out.y) * half_h;
    WorldBox box;
    for (int i = 0; i <= tries; ++i) {
        const WorldPoint centre = base + distance * out;
        box = {centre.x - half_w, centre.y + half_h, centre.x + half_w, centre.y - half_h};
        if (std::none_of(boxes_.begin(), boxes_.end(),
                         [&box](const WorldBox& taken) { return taken.intersects(box); }))
            break;
        distance += size.height();
    }
    canvas_.text(layer_, {box.left, box.top}, text, style);
    boxes_.push_back(box);
}

void MeasureMarks::text_beside(WorldPoint from, WorldPoint to, WorldPoint inside,
                               const QString& text, Color color)
{
    const WorldPoint d = to - from;
    const double len = length(d);
    const WorldPoint middle = 0.5 * (from + to);
    WorldPoint out{0.0, 1.0};
    if (len > 0.0 && std::isfinite(len)) {
        out = {-d.y / len, d.x / len};
        const WorldPoint towards_inside = inside - middle;
        if (out.x * towards_inside.x + out.y * towards_inside.y > 0.0)
            out = -1.0 * out;
    }
    place(middle, out, world(text_gap_pixels), text, color);
}

void MeasureMarks::text_towards(WorldPoint at, double angle, double distance, const QString& text,
                                Color color)
{
    const WorldPoint out{std::cos(angle), std::sin(angle)};
    place(at, out, distance, text, color);
}

void MeasureMarks::avoid_label(WorldPoint at)
{
    // A primed label is the widest a point has.
    const QSizeF size = canvas_.text_size(QStringLiteral("A'"), label_style);
    const WorldPoint corner = at + label_offset;
    boxes_.push_back({corner.x, corner.y, corner.x + size.width(), corner.y - size.height()});
}

void MeasureMarks::side_lengths(const Vertices& v)
{
    for (std::size_t i = 0; i < v.size(); ++i) {
        const WorldPoint from = v[i];
        const WorldPoint to = v[(i + 1) % v.size()];
        const WorldPoint opposite = v[(i + 2) % v.size()];
        canvas_.line(layer_, from, to, Stroke{side_colors[i], stripe_width});
        text_beside(from, to, opposite, length_text(length(to - from)), side_colors[i]);
    }
}

void MeasureMarks::right_angle(WorldPoint p, WorldPoint foot, WorldPoint axis_p1,
                               WorldPoint axis_p2)
{
    const WorldPoint along = axis_p2 - axis_p1;
    const WorldPoint across = p - foot;
    const double along_len = length(along);
    const double across_len = length(across);
    if (!(along_len > 0.0) || !(across_len > 0.0) || !std::isfinite(along_len) ||
        !std::isfinite(across_len))
        return;
    // No larger than half the way to the point, so that it stays on the segment.
    const double size = std::min(world(right_angle_pixels), across_len / 2.0);
    const WorldPoint u = (size / along_len) * along;
    const WorldPoint v = (size / across_len) * across;
    canvas_.line(layer_, foot + v, foot + v + u, mark_stroke);
    canvas_.line(layer_, foot + v + u, foot + u, mark_stroke);
}

void MeasureMarks::ticks(WorldPoint from, WorldPoint to, int count)
{
    const WorldPoint d = to - from;
    const double len = length(d);
    if (!(len > 0.0) || !std::isfinite(len) || count < 1)
        return;
    const WorldPoint unit = (1.0 / len) * d;
    const WorldPoint normal{-unit.y, unit.x};
    const WorldPoint half = (world(tick_pixels) / 2.0) * normal;
    const double spacing = world(tick_spacing_pixels);
    const WorldPoint middle = 0.5 * (from + to);
    for (int i = 0; i < count; ++i) {
        const WorldPoint at = middle + ((i - (count - 1) / 2.0) * spacing) * unit;
        canvas_.line(layer_, at - half, at + half, mark_stroke);
    }
}

void MeasureMarks::angle(WorldPoint o, WorldPoint from, double turned, double radius,
                         const QString& text)
{
    constexpr double turn = 2.0 * std::numbers::pi;
    const WorldPoint d = from - o;
    if (!std::isfinite(turned) || !(radius > 0.0) || (d.x == 0.0 && d.y == 0.0))
        return;
    double start = std::atan2(d.y, d.x);
    // Counter-clockwise from the earlier of the two directions.
    if (turned < 0.0)
        start += turned;
    start = std::fmod(start, turn);
    if (start < 0.0)
        start += turn;
    const double sweep = std::min(std::abs(turned), turn);
    if (sweep > 0.0)
        canvas_.arc(layer_, o, radius, start, start + sweep, mark_stroke);
    text_towards(o, start + sweep / 2.0, radius + world(text_gap_pixels), text, measure_ink);
}

} // namespace zukei
