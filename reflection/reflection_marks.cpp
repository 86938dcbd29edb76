/*
 * Draws the measurements in stages as the phase grows: first the sides of ABC, then the right
 * angles, and at the end the ticks and the image's sides.
 */
#include "reflection/reflection_marks.h"

#include "reflection/mirror_geometry.h"

#include <numbers>

namespace zukei::reflection {

void draw_marks(Canvas& canvas, Layer layer, const Vertices& abc, WorldPoint axis_p1,
                WorldPoint axis_p2, std::optional<double> phase)
{
    MeasureMarks marks(canvas, layer);
    // The animation's phases end at 0, so its last frame alone passes; one step earlier, about
    // -0.079, still has no ticks.
    const bool mirrored = phase && *phase >= 0.0;
    Vertices image;
    for (std::size_t i = 0; i < abc.size(); ++i) {
        image[i] = mirror_point(abc[i], axis_p1, axis_p2);
        marks.avoid_label(abc[i]);
        if (mirrored)
            marks.avoid_label(image[i]);
    }
    marks.side_lengths(abc);
    // Without a phase, as while editing, or at -3, the side lengths stand alone.
    if (!phase || *phase < -std::numbers::pi / 2.0)
        return;
    for (std::size_t i = 0; i < abc.size(); ++i) {
        const WorldPoint foot = perpendicular_foot(abc[i], axis_p1, axis_p2);
        marks.right_angle(abc[i], foot, axis_p1, axis_p2);
        if (mirrored) {
            marks.ticks(abc[i], foot, int(i) + 1);
            marks.ticks(foot, image[i], int(i) + 1);
        }
    }
    if (mirrored)
        marks.side_lengths(image);
}

} // namespace zukei::reflection
