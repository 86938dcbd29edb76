#pragma once

#include "canvas/world_point.h"

#include <vector>

namespace zukei::rotation {

/// Every rotation is shown in this many steps of an equal part of its angle.
inline constexpr int steps_per_rotation = 30;

/// `offset` turned by `t` radians, counter-clockwise for positive t (y grows upwards).
WorldPoint turned_offset(WorldPoint offset, double t);

/// The image of `p` turned about `o` by `t` radians, counter-clockwise for positive t:
/// o + R(t)(p - o).
WorldPoint turned_point(WorldPoint p, WorldPoint o, double t);

/// The direction of the segment from `o` to `p`, in radians from 0 up to, not including,
/// 2 pi, counter-clockwise from the positive x axis. Computed as atan(dy / dx), a half turn
/// added where dx is negative and a full turn where the quotient's angle is negative, so the
/// caller moves a point straight above or below `o` off the vertical first; one still on it
/// (dx of either zero) has the direction pi / 2 above `o` and 3 pi / 2 below. A point on `o`
/// has the direction 0.
double trace_direction(WorldPoint p, WorldPoint o);

/// The swept sector's arc: counter-clockwise from the direction `start` to `end`, radians,
/// through the direction 0 where `end` is less than `start`. The sector is closed by both
/// radii.
struct TraceSector {
    double start;
    double end;
};

/// The sector swept by a segment turned by `turned` radians (0 to 2 pi) from the direction
/// `from` to the direction `to` (both from `trace_direction`): from `from` to `to`, or to
/// `from` + 2 pi for the whole disc.
///
/// Where the two directions agree up to rounding the image is back on the segment, and the
/// turn decides what was swept: nothing for a turn under a half turn (an angle of 0), the
/// whole disc for a larger one (a full turn). Without this, rounding would show a full disc
/// for some vertices and nothing for others after the same full turn.
TraceSector trace_sector(double from, double to, double turned);

/// The angles (radians) shown by the frames of an animated rotation by `angle`, in order: the
/// running sum of steps of a thirtieth of `angle`, from `first` while it has not passed
/// `angle`. `first` is the first step, or the angle the manual steps have reached (a running
/// sum of the same steps), so that a frame shows the picture of the manual step it matches.
///
/// The sum passes `angle` in 29 or 30 frames, as its rounding falls, and in a few more only
/// for angles near the smallest a double holds, whose thirtieth is coarsely rounded. A step
/// of 0 (an angle of 0, or one so small that its thirtieth rounds to 0) would never pass it:
/// then there is no frame.
std::vector<double> frame_angles(double first, double angle);

} // namespace zukei::rotation
