#include "draw_call.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QVarLengthArray>
#include <cmath>

namespace zukei {

namespace {

/// The hatch's lines are this many logical pixels apart, measured along a row.
constexpr double hatch_pitch = 8.0;

QPainterPath circle_path(const DrawCall& call)
{
    const QRectF ellipse(call.from.x() - call.rx, call.from.y() - call.ry, 2 * call.rx,
                         2 * call.ry);
    QPainterPath path;
    if (call.start_radius)
        path.moveTo(call.from);
    else
        path.arcMoveTo(ellipse, call.start_degrees);
    if (ellipse.width() == 0.0 || ellipse.height() == 0.0)
        path.lineTo(call.from);
    else
        path.arcTo(ellipse, call.start_degrees, call.sweep_degrees);
    if (call.end_radius)
        path.lineTo(call.from);
    if (call.start_radius && call.end_radius)
        path.closeSubpath();
    return path;
}

/// The pen of lines and outlines. Wide lines are solid and round-ended, so that the sides of a
/// figure meet cleanly at its corners; dots are crisp pixels, one in three along the line.
QPen outline_pen(const DrawCall& call)
{
    QPen pen(call.color.to_qcolor(), call.pen_width);
    if (call.pen_width > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::FlatCap);
        if (call.dash == DashStyle::dot)
            pen.setDashPattern({1.0, 2.0});
    }
    return pen;
}

bool dotted(const DrawCall& call)
{
    return call.pen_width == 1 && call.dash == DashStyle::dot;
}

/// Parallel lines rising to the right, one pixel wide, `hatch_pitch` apart, clipped to the
/// sector: earlier drawing shows between them. They lie where x + y is one short of a multiple
/// of the pitch, fixed to the canvas so that neighbouring sectors line up; at a pixel ratio of
/// 1 they take the pixels whose column and row add up to 7 modulo 8 (the raster engine puts an
/// aliased line through whole coordinates on the pixels of those numbers).
void paint_hatch(QPainter& painter, const DrawCall& call, const QPainterPath& sector,
                 const QRectF& area)
{
    const QRectF box = sector.boundingRect() & area;
    if (box.isEmpty())
        return;
    // Whole coordinates a little beyond the box, so that every pixel of a line within it is
    // on the diagonal (the clip takes off the rest).
    const double left = std::floor(box.left()) - 2;
    const double top = std::floor(box.top()) - 2;
    const double right = std::ceil(box.right()) + 2;
    const double bottom = std::ceil(box.bottom()) + 2;
    QVarLengthArray<QLineF, 256> lines;
    const double first = std::ceil((left + top + 1) / hatch_pitch);
    const double last = std::floor((right + bottom + 1) / hatch_pitch);
    for (double m = first; m <= last; ++m) {
        const double c = m * hatch_pitch - 1;
        const double x0 = std::max(left, c - bottom);
        const double x1 = std::min(right, c - top);
        if (x0 <= x1)
            lines.append(QLineF(x0, c - x0, x1, c - x1));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipPath(sector, Qt::IntersectClip);
    QPen pen(call.fill_color.to_qcolor(), 1);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLines(lines.constData(), int(lines.size()));
    painter.restore();
}

} // namespace

void set_reach(DrawCall& call, QSizeF text_size)
{
    const double pad = call.pen_width / 2.0 + 1.0;
    switch (call.kind) {
    case DrawCall::Kind::line:
        call.reach = QRectF(call.from, call.to).normalized().adjusted(-pad, -pad, pad, pad);
        return;
    case DrawCall::Kind::dot:
        call.reach = QRectF(call.from.x() - pad, call.from.y() - pad, 2 * pad, 2 * pad);
        return;
    case DrawCall::Kind::circle:
        call.reach = circle_path(call).boundingRect().adjusted(-pad, -pad, pad, pad);
        return;
    case DrawCall::Kind::text: {
        // Glyphs may reach a little beyond their advance and their line.
        const double spill = text_size.height() / 4.0 + 2.0;
        call.reach = QRectF(call.from, text_size).adjusted(-spill, -spill, spill, spill);
        return;
    }
    }
}

void paint(QPainter& painter, const DrawCall& call, const QRectF& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, !dotted(call));
    painter.setBrush(Qt::NoBrush);
    switch (call.kind) {
    case DrawCall::Kind::line:
        if (call.from != call.to) {
            painter.setPen(outline_pen(call));
            painter.drawLine(call.from, call.to);
        } else if (call.pen_width > 1) {
            // A wide line of no length is its two round ends: a disc.
            const double d = call.pen_width;
            painter.setPen(Qt::NoPen);
            painter.setBrush(call.color.to_qcolor());
            painter.drawEllipse(QRectF(call.from.x() - d / 2.0, call.from.y() - d / 2.0, d, d));
        }
        break;
    case DrawCall::Kind::dot:
        painter.setPen(Qt::NoPen);
        if (call.pen_width == 1) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(QRectF(std::floor(call.from.x()), std::floor(call.from.y()), 1, 1),
                             call.color.to_qcolor());
        } else {
            const double d = call.pen_width;
            painter.setBrush(call.color.to_qcolor());
            painter.drawEllipse(QRectF(call.from.x() - d / 2.0, call.from.y() - d / 2.0, d, d));
        }
        break;
    case DrawCall::Kind::circle: {
        const QPainterPath path = circle_path(call);
        if (call.hatched())
            paint_hatch(painter, call, path, area);
        painter.setPen(outline_pen(call));
        painter.drawPath(path);
        break;
    }
    case DrawCall::Kind::text: {
        QFont font = call.font;
        const int dpi = painter.device() ? painter.device()->logicalDpiY() : call.font_dpi;
        if (dpi > 0 && dpi != call.font_dpi && font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * call.font_dpi / dpi);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(call.color.to_qcolor());
        painter.drawText(QPointF(call.from.x(), call.from.y() + call.ascent), call.text);
        break;
    }
    }
    painter.restore();
}

} // namespace zukei
