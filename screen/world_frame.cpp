/*
 * Fits the world window to the client area's shape, loads it into a canvas, and tests whether two
 * world points are close enough to count as a hit.
 */
#include "screen/world_frame.h"

#include "canvas/canvas.h"

#include <cmath>

namespace zukei {

std::optional<WorldFrame> frame_for(QSize client)
{
    if (client.width() <= 0 || client.height() <= 0)
        return std::nullopt;
    // The width is fixed at 40 units: 800 by 600 pixels gives a height of 30, from -15 to 15.
    WorldFrame frame;
    const double frame_height =
        double(client.height()) * (frame.right - frame.left) / double(client.width());
    frame.bottom = -0.5 * frame_height;
    frame.top = 0.5 * frame_height;
    return frame;
}

bool load_world_frame(Canvas& canvas, WorldFrame& frame)
{
    const auto computed = frame_for(canvas.client_size());
    if (!computed)
        return false;
    frame = *computed;
    canvas.set_world_window(frame.left, frame.top, frame.right, frame.bottom);
    canvas.reset(colors::white);
    return true;
}

bool within_reach(WorldPoint point, WorldPoint pointer)
{
    const double dx = point.x - pointer.x;
    const double dy = point.y - pointer.y;
    return std::sqrt(dx * dx + dy * dy) < hit_radius;
}

} // namespace zukei
