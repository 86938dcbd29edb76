#include "rotation/rotation_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zukei::rotation {

namespace {
constexpr double pi = std::numbers::pi;
// Directions closer than this (radians) count as the same: far below a pixel at any radius
// the window can show, far above the rounding of a turned point.
constexpr double same_direction = 1e-9;
} // namespace

WorldPoint turned_offset(WorldPoint offset, double t)
{
    const double c = std::cos(t);
    const double s = std::sin(t);
    return {c * offset.x - s * offset.y, s * offset.x + c * offset.y};
}

WorldPoint turned_point(WorldPoint p, WorldPoint o, double t)
{
    return o + turned_offset(p - o, t);
}

double trace_direction(WorldPoint p, WorldPoint o)
{
    const double dx = p.x - o.x;
    const double dy = p.y - o.y;
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    // Straight above or below o the quotient would be an infinity; its angle is a quarter
    // turn either way, whichever sign the zero of dx has.
    if (dx == 0.0)
        return dy > 0.0 ? pi / 2.0 : 3.0 * pi / 2.0;
    double direction = std::atan(dy / dx);
    if (dx < 0.0)
        direction += pi;
    else if (direction < 0.0)
        // A direction a hair below the x axis would round up to a full turn, outside the
        // range; it stays the largest direction below 2 pi.
        direction = std::min(direction + 2.0 * pi, std::nextafter(2.0 * pi, 0.0));
    // A point level with o and to its right may give negative zero; as a direction it is
    // plain 0.
    return direction + 0.0;
}

TraceSector trace_sector(double from, double to, double turned)
{
    double gap = to - from;
    if (gap > pi)
        gap -= 2.0 * pi;
    else if (gap < -pi)
        gap += 2.0 * pi;
    if (std::abs(gap) < same_direction)
        to = turned > pi ? from + 2.0 * pi : from;
    return {from, to};
}

std::vector<double> frame_angles(double first, double angle)
{
    const double step = angle / steps_per_rotation;
    std::vector<double> angles;
    if (!(step > 0.0))
        return angles;
    // Each angle is the previous one plus the step, as the manual steps add them, never
    // first + k * step: the frames after some manual steps show the very angles that further
    // manual steps would.
    for (double t = first; t <= angle; t += step)
        angles.push_back(t);
    return angles;
}

} // namespace zukei::rotation
