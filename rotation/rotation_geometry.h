#pragma once

#include "canvas/world_point.h"

namespace zukei::rotation {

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

/// The start and end angles that draw the swept sector as a closed figure: both negated, so
/// that the canvas draws both radii and the arc counter-clockwise from the first to the
/// second.
struct TraceSector {
    double start;
    double end;
};

/// The sector swept by a segment turned by `turned` radians (0 to 2 pi) from the direction
/// `from` to the direction `to` (both from `trace_direction`).
///
/// Where the two directions agree up to rounding the image is back on the segment, and the
/// turn decides what was swept: nothing for a turn under a half turn (an angle of 0), the
/// whole disc for a larger one (a full turn). Without this, rounding would show a full disc
/// for some vertices and nothing for others after the same full turn.
TraceSector trace_sector(double from, double to, double turned);

} // namespace zukei::rotation
