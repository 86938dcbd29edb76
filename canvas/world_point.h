#pragma once

namespace zukei {

/// A point in world units. y grows upwards; one unit has the same length on both axes.
struct WorldPoint {
    double x = 0.0;
    double y = 0.0;

    friend constexpr bool operator==(const WorldPoint&, const WorldPoint&) = default;
};

constexpr WorldPoint operator+(WorldPoint a, WorldPoint b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr WorldPoint operator-(WorldPoint a, WorldPoint b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr WorldPoint operator*(double k, WorldPoint p)
{
    return {k * p.x, k * p.y};
}

} // namespace zukei
