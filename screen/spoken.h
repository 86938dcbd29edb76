#pragma once

#include "canvas/world_point.h"

#include <QString>

namespace zukei {

/// "A(-11, 2)": a point's name and its world coordinates to one decimal, as the descriptions
/// read them out.
QString spoken_point(const QString& name, WorldPoint p);

/// "A(-11, 2)、B(-16, -8)、C(-2, -8)": the vertices of a triangle, each name followed by
/// `mark` ("'" for an image).
QString spoken_triangle(WorldPoint a, WorldPoint b, WorldPoint c, const QString& mark = {});

/// The image A'B'C' of triangle ABC under `map` (a callable from WorldPoint to WorldPoint),
/// as `spoken_triangle` reads it.
template <class Map> QString spoken_image(WorldPoint a, WorldPoint b, WorldPoint c, Map map)
{
    return spoken_triangle(map(a), map(b), map(c), QStringLiteral("'"));
}

} // namespace zukei
