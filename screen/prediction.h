#pragma once

#include "canvas/canvas.h"
#include "screen/scene.h"

#include <QCoreApplication>

#include <array>
#include <optional>
#include <vector>

namespace zukei {

/// Which cross a drag of the predictions moves; `None` only before the first grab.
enum class GuessTarget { None = -1, A = 0, B = 1, C = 2 };

/// The pupil's predictions of A', B', C' before the image is shown: up to three crosses,
/// placed by clicks in that order. A press within reach of a cross picks it up and a drag
/// moves it (the one placed last wins where crosses overlap); a press elsewhere places the
/// next cross, which the drag then takes along; with all three placed, a press elsewhere does
/// nothing. With the grid the crosses go to whole units, as the figure's points do.
class Prediction {
    Q_DECLARE_TR_FUNCTIONS(zukei::Prediction)

public:
    using Image = std::array<WorldPoint, 3>;

    /// How many crosses are placed, 0 to 3; the first `placed` of A', B', C' are.
    int placed() const { return placed_; }
    /// Where the cross of A' (0), B' (1) or C' (2) is; nothing for one not placed.
    std::optional<WorldPoint> guess(int index) const;
    bool dragging() const { return drag_.dragging(); }
    DragState drag_state() const { return drag_.state(); }

    /// True when the crosses changed (one placed or moved onto the pointer).
    bool press(WorldPoint at, bool grid);
    /// True when the cross picked up moved.
    bool move(WorldPoint at, bool grid);
    void release() { drag_.release(); }
    /// No cross placed.
    void clear();

    /// How far each placed cross lies from its true point in `image`, in world units.
    std::array<std::optional<double>, 3> distances(const Image& image) const;
    /// A distance as it is written beside its cross: "ずれ 1.4" (one decimal).
    static QString distance_text(double distance);

    /// The crosses with their labels "A'", "B'", "C'" on `layer`.
    void draw(Canvas& canvas, Layer layer) const;
    /// For each placed cross, a dotted line to its true point in `image` and its distance
    /// written under its label, on `layer`.
    void draw_distances(Canvas& canvas, Layer layer, const Image& image) const;
    /// The crosses' places, for a frame that is to show them.
    std::vector<WorldPoint> reach() const;

private:
    std::array<WorldPoint, 3> points_{};
    int placed_ = 0;
    PointDrag<GuessTarget> drag_;
};

} // namespace zukei
