#pragma once

#include "world_point.h"

#include <QString>

namespace zukei {

class Canvas;

/// Lets screen readers see every Canvas as a picture (role `Canvas`) whose name and
/// description come from the canvas's listener, asked only when a reader reads them: the
/// pupil's drags and the animation frames cost nothing for it. Safe to call more than once.
void install_canvas_accessibility();

/// Tells an active screen reader that the picture on `canvas` has settled into something new
/// (a drag ended, an animation finished). Does nothing while no reader is active.
void announce_figure_change(Canvas& canvas);

/// "A(-11, 2)": a point's name and its world coordinates to one decimal, as the descriptions
/// read them out.
QString spoken_point(const QString& name, WorldPoint p);

/// "A(-11, 2)、B(-16, -8)、C(-2, -8)": the vertices of a triangle, each name followed by
/// `mark` ("'" for an image).
QString spoken_triangle(WorldPoint a, WorldPoint b, WorldPoint c, const QString& mark = {});

} // namespace zukei
