#pragma once

#include "canvas/world_point.h"

namespace zukei::reflection {

/// The foot of the perpendicular from `p` to the whole straight line through `axis_p1` and
/// `axis_p2`: the orthogonal projection of p onto that line, also where it falls beyond the
/// segment between the two points. A point on the line is its own foot.
///
/// Two coincident axis points give no direction; the line then shrinks to that one point and
/// the foot of every point is `axis_p1` itself, so that everything derived from it stays
/// finite. Points that lie very close together but apart still define their line: the
/// direction is scaled to unit size before it is squared, so no division by a vanishing
/// squared distance can overflow.
WorldPoint perpendicular_foot(WorldPoint p, WorldPoint axis_p1, WorldPoint axis_p2);

/// The image of `p` reflected in the line through `axis_p1` and `axis_p2`: 2 foot - p. With
/// coincident axis points this is the point reflection through `axis_p1`.
WorldPoint mirror_point(WorldPoint p, WorldPoint axis_p1, WorldPoint axis_p2);

/// Where the image of `p` is drawn at the phase `phi` (radians) of turning the figure over
/// the axis: p + t (image - p) with t = (1 + cos phi) / 2. phi = -pi gives p, -pi/2 the foot
/// (the figure seen edge-on, flat on the axis), 0 the mirror image `image`.
WorldPoint flip_position(WorldPoint p, WorldPoint image, double phi);

/// The phase of turning over set by the pointer at `pointer`, seen from the world origin:
/// the upper half is folded onto the lower one, a pointer straight above or below the
/// origin counts as 0.001 to its right, and the result is atan(y / x), plus pi left of the
/// origin. So it lies in (-pi/2, 0] right of the origin and in [pi, 3 pi/2) left of it:
/// pi on the horizontal line to the left (the image on the triangle), about -pi/2 straight
/// below (flat on the axis), 0 to the right (at the mirror place).
double pointer_phase(WorldPoint pointer);

} // namespace zukei::reflection
