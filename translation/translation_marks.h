#pragma once

#include "screen/measures.h"

namespace zukei::translation {

/// The measurements of the translation of `abc` along the arrow `p`-`q`, on `layer`: the sides
/// of ABC and, from step 1 (`step`, 0 to 30) on, of its image at that step; beside the arrow,
/// away from the triangle, its components ("右へ16、上へ3"), and on its other side its length;
/// once the image shows, how far A, B and C have gone ("AA'＝BB'＝CC'＝…", equal to PQ at step
/// 30), beside the guide line farthest from the arrow.
void draw_marks(Canvas& canvas, Layer layer, const Vertices& abc, WorldPoint p, WorldPoint q,
                int step);

} // namespace zukei::translation
