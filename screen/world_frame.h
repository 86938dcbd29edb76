#pragma once

#include "canvas/world_point.h"

#include <QSize>

#include <optional>

namespace zukei {

class Canvas;

/// The world window of a movement screen: x from -20 to 20, y from +h/2 down to -h/2 with
/// h = 40 * client height / client width, so that y grows upwards and units are square.
struct WorldFrame {
    double left = -20.0;
    double right = 20.0;
    double top = 0.0;
    double bottom = 0.0;

    double height() const { return top - bottom; }
};

/// The frame for a client area of `client` pixels; nothing for an area with no width or
/// no height (a minimised window), for which the previous frame stays in force.
std::optional<WorldFrame> frame_for(QSize client);

/// The frame part of every screen's load step: computes the frame from the canvas's client
/// size, sets the canvas's world window and a white background. Returns false, changing
/// nothing, when the client area has no width or no height.
bool load_world_frame(Canvas& canvas, WorldFrame& frame);

/// The pointer is on a point when their distance is strictly less than this (world units).
inline constexpr double hit_radius = 1.0;

/// Whether `pointer` is on `point` by the hit radius.
bool within_reach(WorldPoint point, WorldPoint pointer);

} // namespace zukei
