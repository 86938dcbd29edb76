#include "translation/translation_geometry.h"

#include <algorithm>
#include <cmath>

namespace zukei::translation {

WorldPoint step_image(WorldPoint x, WorldPoint d, int k)
{
    return x + (double(k) / step_total) * d;
}

int trail_green(int k)
{
    // Twice 255 - 8.5 k is a whole number, so the rounding is exact integer arithmetic and
    // does not depend on the floating-point rounding mode.
    const int twice = 510 - 17 * k;
    int g = 0;
    if (twice % 2 == 0) {
        g = twice / 2;
    } else {
        const int below = (twice - 1) / 2;
        g = below % 2 == 0 ? below : below + 1;
    }
    return std::clamp(g, 0, 255);
}

Color trail_color(int k)
{
    const int g = trail_green(k);
    return {255, g, g};
}

ArrowHead arrow_head(WorldPoint p, WorldPoint q, double spread)
{
    WorldPoint d = p - q;
    // Subnormal parts have too few digits for a direction: scaled by a power of two first,
    // which is exact and changes no direction.
    if (std::abs(d.x) < 1e-290 && std::abs(d.y) < 1e-290)
        d = {std::ldexp(d.x, 600), std::ldexp(d.y, 600)};
    double length = std::hypot(d.x, d.y);
    // For p = q the direction is 0 / 0.001 = 0, so both strokes have length 0 at q.
    if (length == 0.0)
        length = 0.001;
    // Divided first: head_length / length could overflow for a very short arrow.
    const WorldPoint u = head_length * WorldPoint{d.x / length, d.y / length};
    const auto turned = [u](double angle) {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        return WorldPoint{u.x * c - u.y * s, u.x * s + u.y * c};
    };
    return {q + turned(spread), q + turned(-spread)};
}

WorldPoint midpoint(WorldPoint p, WorldPoint q)
{
    return {(p.x + q.x) / 2.0, (p.y + q.y) / 2.0};
}

ArrowCopy arrow_copy(WorldPoint middle, WorldPoint p, WorldPoint q)
{
    const WorldPoint half = 0.5 * (p - q);
    return {middle + half, middle - half};
}

} // namespace zukei::translation
