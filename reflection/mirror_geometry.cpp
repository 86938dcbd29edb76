#include "reflection/mirror_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zukei::reflection {

WorldPoint perpendicular_foot(WorldPoint p, WorldPoint axis_p1, WorldPoint axis_p2)
{
    const WorldPoint d = axis_p2 - axis_p1;
    const double size = std::max(std::abs(d.x), std::abs(d.y));
    if (size == 0.0)
        return axis_p1;
    // With the direction scaled so that its larger component is 1, its square length lies
    // between 1 and 2 however close the two points are, even for subnormal differences.
    const WorldPoint u{d.x / size, d.y / size};
    const WorldPoint w = p - axis_p1;
    const double along = (w.x * u.x + w.y * u.y) / (u.x * u.x + u.y * u.y);
    return axis_p1 + along * u;
}

WorldPoint mirror_point(WorldPoint p, WorldPoint axis_p1, WorldPoint axis_p2)
{
    const WorldPoint foot = perpendicular_foot(p, axis_p1, axis_p2);
    return {2.0 * foot.x - p.x, 2.0 * foot.y - p.y};
}

WorldPoint flip_position(WorldPoint p, WorldPoint image, double phi)
{
    const double t = (1.0 + std::cos(phi)) / 2.0;
    return {p.x + t * (image.x - p.x), p.y + t * (image.y - p.y)};
}

double pointer_phase(WorldPoint pointer)
{
    double x = pointer.x;
    double y = pointer.y;
    if (x == 0.0)
        x = 0.001;
    if (y > 0.0)
        y = -y;
    const double theta = std::atan(y / x);
    return x < 0.0 ? theta + std::numbers::pi : theta;
}

} // namespace zukei::reflection
