#pragma once

#include "canvas/canvas.h"

#include <QString>

#include <array>
#include <vector>

namespace zukei {

/// A triangle's vertices, A, B, C in that order (or their images).
using Vertices = std::array<WorldPoint, 3>;

/// Point size of the measurements' texts: smaller than the labels, which they must not hide.
inline constexpr double measure_font_size = 16.0;

/// The colours of sides AB, BC and CA and of their images, so that corresponding sides match:
/// orange, teal and magenta, clear of the figure's own red and blue and of the rotation's
/// traces, each dark enough for a text on the white canvas (4.5:1 at least).
inline constexpr std::array<Color, 3> side_colors{{{179, 89, 0}, {0, 122, 122}, {178, 0, 120}}};
/// The measurements that belong to no side (the arrow's, the radii's, the angle's) and the
/// marks on the reflection: black, as the labels are.
inline constexpr Color measure_ink = colors::black;

/// A length in world units to one decimal place: "11.2", "14.0".
QString length_text(double length);
/// A value rounded to one decimal place, with no ".0" for a whole one: "16", "22.5", "-3".
QString short_number_text(double value);
/// The translation by `d` in words: "右へ16、上へ3"; a component that rounds to 0 is left out,
/// and a translation by nothing is an empty text.
QString components_text(WorldPoint d);

/// A box in world units, y upwards.
struct WorldBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    bool intersects(const WorldBox& other) const
    {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

/// The measurements drawn on one layer of a canvas in one picture: the texts are set beside
/// what they measure and kept apart from each other, so that where the triangles overlap (the
/// first frame of every movement lays the image on the triangle) a text moves out rather
/// than covering another.
class MeasureMarks {
public:
    MeasureMarks(Canvas& canvas, Layer layer) : canvas_(canvas), layer_(layer) {}

    /// `text` beside the segment `from`-`to`, on the side away from `inside`: its box is set
    /// out from the segment's midpoint along the segment's normal so that it stays clear of
    /// the segment's line by a small gap, and further out, a line's height at a time, while
    /// it would cover a text set before.
    void text_beside(WorldPoint from, WorldPoint to, WorldPoint inside, const QString& text,
                     Color color);
    /// `text` with its box centred `distance` from `at` in the direction `angle` (radians),
    /// moved further out as `text_beside` moves its texts.
    void text_towards(WorldPoint at, double angle, double distance, const QString& text,
                      Color color);
    /// Keeps the texts set from now on off the label of the figure's point `at` (see
    /// `label_offset`), which the figure draws there.
    void avoid_label(WorldPoint at);
    /// The sides of `v` striped in their colours (see `side_colors`) and their lengths beside
    /// them, outside the triangle.
    void side_lengths(const Vertices& v);
    /// The right-angle mark where the segment from `p` meets the line through `axis_p1` and
    /// `axis_p2` at right angles, at `foot`; nothing for a point on the line or an axis of
    /// no direction.
    void right_angle(WorldPoint p, WorldPoint foot, WorldPoint axis_p1, WorldPoint axis_p2);
    /// `count` short strokes across the middle of the segment `from`-`to`, the marks of equal
    /// lengths; nothing for a segment of no length.
    void ticks(WorldPoint from, WorldPoint to, int count);
    /// The arc of the angle turned by `turned` radians about `o` from the direction of
    /// `from`, `radius` from o, with `text` beyond its middle.
    void angle(WorldPoint o, WorldPoint from, double turned, double radius, const QString& text);

    /// The boxes kept clear so far, labels avoided and texts set, in that order.
    const std::vector<WorldBox>& boxes() const { return boxes_; }

private:
    /// Sets `text` centred on `base` pushed out along the unit vector `out` by `gap` beyond
    /// the text's own half-extent in that direction.
    void place(WorldPoint base, WorldPoint out, double gap, const QString& text, Color color);
    /// A length of `pixels` design pixels in world units.
    double world(double pixels) const;

    Canvas& canvas_;
    Layer layer_;
    std::vector<WorldBox> boxes_;
};

} // namespace zukei
