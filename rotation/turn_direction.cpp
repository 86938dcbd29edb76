#include "rotation/turn_direction.h"

#include "rotation/angle_text.h"

#include <cmath>
#include <numbers>

namespace zukei::rotation {

namespace {

/// Angle between the arc and each stroke of the arrowhead.
constexpr double head_spread = std::numbers::pi / 6.0;

/// Degrees rounded to one decimal, as the canvas writes them.
QString degrees_text(double degrees)
{
    return plain_decimal(std::round(degrees * 10.0) / 10.0) + QStringLiteral("°");
}

} // namespace

std::optional<TurnHead> turn_head(WorldPoint p, WorldPoint o, double turned, bool clockwise)
{
    const WorldPoint d = p - o;
    const double radius = std::hypot(d.x, d.y);
    if (!(radius * turned >= turn_head_length))
        return std::nullopt;
    const double sign = clockwise ? -1.0 : 1.0;
    const double middle = std::atan2(d.y, d.x) + sign * turned / 2.0;
    const WorldPoint tip = o + WorldPoint{radius * std::cos(middle), radius * std::sin(middle)};
    // The way the tip moves is the arc's tangent, turned a quarter turn from the radius the
    // way the segment turns; the strokes point back against it.
    const WorldPoint back{sign * std::sin(middle) * turn_head_length,
                          -sign * std::cos(middle) * turn_head_length};
    return TurnHead{tip, tip + turned_offset(back, head_spread),
                    tip + turned_offset(back, -head_spread)};
}

TraceSector swept_sector(double from, double to, double turned, bool clockwise)
{
    return clockwise ? trace_sector(to, from, turned) : trace_sector(from, to, turned);
}

QString angle_so_far(double reached_degrees, double total_degrees)
{
    return degrees_text(reached_degrees) + QStringLiteral(" / ") + degrees_text(total_degrees);
}

} // namespace zukei::rotation
