#pragma once

#include "world_point.h"

#include <QString>

namespace zukei {

/// "A(-11, 2)": a point's name and its world coordinates to one decimal, as the descriptions
/// read them out.
QString spoken_point(const QString& name, WorldPoint p);

/// "A(-11, 2)、B(-16, -8)、C(-2, -8)": the vertices of a triangle, each name followed by
/// `mark` ("'" for an image).
QString spoken_triangle(WorldPoint a, WorldPoint b, WorldPoint c, const QString& mark = {});

} // namespace zukei
