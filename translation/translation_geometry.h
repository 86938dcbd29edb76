#pragma once

#include "canvas/color.h"
#include "canvas/world_point.h"

namespace zukei::translation {

/// A translation is shown in this many equal steps; the last one is the full image.
inline constexpr int step_total = 30;

/// Every fifth step leaves its outline behind as a trail.
constexpr bool leaves_trail(int k)
{
    return k % 5 == 0;
}

/// Image of `x` at step `k` of the translation by `d`: x + (k / 30) d. Step 30 is x + d
/// exactly; step 0 is x itself.
WorldPoint step_image(WorldPoint x, WorldPoint d, int k);

/// Green (and blue) share of the trail colour of step `k`: 255 - 8.5 k, rounded to the
/// nearest whole number with halves going to the even neighbour (212 at step 5, 128 at 15,
/// 0 at 30). Steps outside 0..30 are clamped to the range of a colour channel.
int trail_green(int k);

/// The trail colour of step `k`, (255, g, g): pale pink early on, pure red at step 30.
Color trail_color(int k);

/// Length in world units of each stroke of an arrow head.
inline constexpr double head_length = 1.5;

/// The two strokes of an arrow head: each runs from its end point to the tip.
struct ArrowHead {
    WorldPoint first;
    WorldPoint second;
};

/// Head of the arrow from `p` to `q`: the unit vector from q back towards p, scaled to
/// `head_length` and turned by +`spread` (counter-clockwise, radians, y upwards) for the
/// first stroke and by -`spread` for the second, both placed at q. The strokes keep their
/// length on an arrow shorter than the head, reaching back past p. For p = q there is no
/// direction: both strokes collapse onto q.
ArrowHead arrow_head(WorldPoint p, WorldPoint q, double spread);

/// The middle of the segment p-q.
WorldPoint midpoint(WorldPoint p, WorldPoint q);

/// A copy of the arrow p-q with the same length and direction, its middle at `middle`.
struct ArrowCopy {
    WorldPoint p;
    WorldPoint q;
};
ArrowCopy arrow_copy(WorldPoint middle, WorldPoint p, WorldPoint q);

} // namespace zukei::translation
