#pragma once

#include "color.h"
#include "damage_grid.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QString>

class QPainter;

namespace zukei {

enum class DashStyle { solid = 0, dot = 2 };
enum class FillStyle { transparent = 1, upward_diagonal = 4 };

/// A position in the widget's (logical) pixels, compared exactly.
struct Pixel {
    double x = 0.0;
    double y = 0.0;

    friend constexpr bool operator==(const Pixel&, const Pixel&) = default;
};

/// One drawing call of the canvas, in the widget's pixels, with every setting its pixels
/// depend on: two equal items draw the same pixels. The canvas keeps the items that make up
/// the overlay's picture, so that a picture that differs from the last one in a few places
/// is erased and redrawn only there.
struct CanvasItem {
    enum class Kind : unsigned char { line, dot, circle, text };

    Kind kind = Kind::line;
    /// A line's ends; a dot's or a circle's centre is `from`; a text's top-left corner too.
    Pixel from;
    Pixel to;
    /// A circle's radii; a dot's diameter is `rx`.
    double rx = 0.0;
    double ry = 0.0;
    /// A circle's arc, counter-clockwise in degrees, and which radii close it.
    double start_degrees = 0.0;
    double sweep_degrees = 0.0;
    bool start_radius = false;
    bool end_radius = false;
    Color color;
    int pen_width = 1;
    DashStyle dash = DashStyle::solid;
    FillStyle fill = FillStyle::transparent;
    Color fill_color;
    QString text;
    QFont font;
    /// A text's ascent and the box its line takes, in pixels.
    double ascent = 0.0;
    double text_width = 0.0;
    double text_height = 0.0;

    bool operator==(const CanvasItem&) const = default;

    /// A closed sector filled with the hatch.
    bool hatched() const
    {
        return kind == Kind::circle && start_radius && end_radius &&
               fill == FillStyle::upward_diagonal;
    }
};

/// Draws `item` on `layer` with `painter`, which paints on it, at any pixel ratio, within
/// `area` (logical pixels; the whole layer when empty) whose tiles are those marked in `mask`.
/// Where it draws with `painter` it clips it to `area` and sets the pen, brush and hints it
/// needs.
void paint_item(QPainter& painter, QImage& layer, const CanvasItem& item, const QRegion& area,
                const DamageGrid* mask);

/// A box, in pixels, that holds every pixel `item` draws.
QRectF item_bounds(const CanvasItem& item);

/// Marks the tiles of `grid` that `item` may draw on: along its lines and arcs, over its
/// filled area, never a long diagonal's whole bounding box.
void mark_item(DamageGrid& grid, const CanvasItem& item);

/// Marks the tiles where `after` may draw other pixels than `before` did, both drawn on a
/// layer of pixel ratio `ratio`. An arc that only grew or shrank keeps the pixels of the part
/// the two have in common, so only its new end is marked; any other change marks both items
/// whole.
void mark_change(DamageGrid& grid, const CanvasItem& before, const CanvasItem& after, double ratio);

} // namespace zukei
