#pragma once

#include "screen/measures.h"

namespace zukei::rotation {

/// The measurements of the rotation of `abc` about `o`, on `layer`: the sides of ABC and,
/// when `image` is given (ABC turned by `turned` radians), the sides of the image, the
/// lengths OA and OA', OB and OB', OC and OC' beside the radii, and the angle turned as
/// "∠AOA'＝45°" with its arc at O.
void draw_marks(Canvas& canvas, Layer layer, const Vertices& abc, WorldPoint o,
                const Vertices* image, double turned);

/// The angle turned, in degrees: "45°", "22.5°"; a turn clockwise counts as the same size.
QString angle_measure_text(double turned);

} // namespace zukei::rotation
