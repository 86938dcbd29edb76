#pragma once

#include "screen/measures.h"

#include <optional>

namespace zukei::reflection {

/// The measurements of the reflection of `abc` in the line through `axis_p1` and `axis_p2`, on
/// `layer`: the sides of ABC; with `phase` (of turning the image over, -pi to 0, see
/// `flip_position`) the right-angle marks where AA', BB', CC' cross the axis once the image
/// has reached it (a phase from -pi/2 on), and at the mirror place (phase 0) the sides of the
/// image and the ticks of equal lengths on the two halves of each of AA', BB', CC': one for A,
/// two for B, three for C.
void draw_marks(Canvas& canvas, Layer layer, const Vertices& abc, WorldPoint axis_p1,
                WorldPoint axis_p2, std::optional<double> phase);

} // namespace zukei::reflection
