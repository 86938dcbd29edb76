#pragma once

#include "canvas/color.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QString>

class QPainter;

namespace zukei {

enum class DashStyle { solid = 0, dot = 2 };
enum class FillStyle { transparent = 1, upward_diagonal = 4 };

/// One drawing call of the canvas, in the canvas's logical pixels, with every setting its
/// picture depends on. The canvas keeps the calls that make up each layer's picture, so that
/// the same picture can be drawn again on any painter: a layer at another pixel ratio, an SVG
/// or PDF file, a printer.
struct DrawCall {
    /// `image` is a picture so far kept as its pixels, drawn between `from` and `to`.
    enum class Kind : unsigned char { line, dot, circle, text, image };

    Kind kind = Kind::line;
    /// A line's ends; a dot's or a circle's centre is `from`; a text's top-left corner too; an
    /// image's corners.
    QPointF from;
    QPointF to;
    /// A circle's radii; a dot's diameter is `pen_width`.
    double rx = 0.0;
    double ry = 0.0;
    /// A circle's arc, counter-clockwise on the screen in degrees, and which radii close it.
    double start_degrees = 0.0;
    double sweep_degrees = 0.0;
    bool start_radius = false;
    bool end_radius = false;
    Color color;
    /// Width of lines and outlines, a dot's diameter: the pen as set, times the canvas's scale.
    double pen_width = 1.0;
    /// `dot` only for lines set one pixel wide: at any greater width the canvas records them
    /// solid.
    DashStyle dash = DashStyle::solid;
    /// The canvas's scale when the call was made; the hatch's pitch and lines grow with it.
    double scale = 1.0;
    FillStyle fill = FillStyle::transparent;
    Color fill_color;
    QString text;
    QFont font;
    /// The resolution the font's point size was meant for: the layer's, so that text keeps
    /// its size against the figure on a device of another resolution.
    int font_dpi = 96;
    /// A text's ascent, in pixels.
    double ascent = 0.0;
    QImage image;
    /// A box, in pixels, that holds every pixel the call draws.
    QRectF reach;
    /// A control of the screen, not part of the figure: a handle the pointer drags. The
    /// window shows it; pictures leave it out, and do not reach out to hold it.
    bool control = false;

    /// A closed sector filled with the hatch.
    bool hatched() const
    {
        return kind == Kind::circle && start_radius && end_radius &&
               fill == FillStyle::upward_diagonal;
    }
};

/// Fills in `call.reach` from its geometry; `text_size` is a text's advance and line height.
void set_reach(DrawCall& call, QSizeF text_size = {});

/// The pixels `call` may draw, as whole-pixel rectangles within `bounds`: its reach, or for a
/// long line boxes along it, so that a long diagonal costs little more than its own pixels.
QRegion damage(const DrawCall& call, const QRect& bounds);

/// Whether `a` and `b` draw the same pixels: every setting alike (an image the very same one).
bool same_picture(const DrawCall& a, const DrawCall& b);

/// The pixels where `was` and `is` may draw differently on a device of pixel ratio `ratio`,
/// as whole-pixel rectangles within `bounds`: none for the same picture; for a sector that
/// only widened or narrowed at its end, the wedge between the two ends, the two end radii and
/// the stretch of arc drawn as another curve; otherwise both calls' damage.
QRegion difference(const DrawCall& was, const DrawCall& is, const QRect& bounds, qreal ratio);

/// Draws `call` with `painter`, whose coordinates are the canvas's logical pixels; `area` is
/// the part of the canvas that may show, which bounds the hatch's lines. Leaves the painter's
/// state as it found it.
void paint(QPainter& painter, const DrawCall& call, const QRectF& area);

} // namespace zukei
