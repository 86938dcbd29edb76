#pragma once

#include "canvas/world_point.h"
#include "rotation/rotation_geometry.h"

#include <QString>

#include <optional>

namespace zukei::rotation {

/// Length of each stroke of the arrowhead on a trace, in world units.
inline constexpr double turn_head_length = 1.2;

/// The arrowhead on a trace: two strokes, each from its end point to the tip.
struct TurnHead {
    WorldPoint tip;
    WorldPoint first;
    WorldPoint second;
};

/// The arrowhead that shows which way the segment from `o` to `p` turns by `turned` radians
/// (0 to 2 pi), counter-clockwise or, when `clockwise`, clockwise: its tip on the swept arc
/// halfway along, pointing the way the segment turns, each stroke `turn_head_length` long and
/// 30 degrees off the arc. None on an arc shorter than a stroke, where it would hide the arc.
std::optional<TurnHead> turn_head(WorldPoint p, WorldPoint o, double turned, bool clockwise);

/// The sector swept by a segment turned by `turned` radians from the direction `from` to the
/// direction `to` (as `trace_sector` takes them), counter-clockwise or, when `clockwise`,
/// clockwise. The sector is always given counter-clockwise, from its start to its end, so a
/// clockwise sweep runs from `to` round to `from`.
TraceSector swept_sector(double from, double to, double turned, bool clockwise);

/// The angle reached so far, of the whole, in degrees to one decimal at most: "15° / 45°",
/// "1.5° / 45°".
QString angle_so_far(double reached_degrees, double total_degrees);

} // namespace zukei::rotation
