#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>

class QMimeData;
class QPainter;
class QPrinter;
class QRectF;

namespace zukei {

class Canvas;

/// The canvas's picture out of the program: as an image, an SVG or PDF drawing, on the
/// clipboard, in a file, on paper. Each draws the picture the window shows at that moment,
/// both layers over the back colour, and nothing of the window's controls; the vector forms
/// replay the canvas's drawing calls, so lines stay lines and labels text.
namespace picture {

/// The picture as an image of `scale` times the canvas's device pixels, its long side at most
/// 8192 pixels.
QImage image(const Canvas& canvas, qreal scale = 2.0);

/// The picture as an SVG drawing of the canvas's size in pixels, titled `title`.
QByteArray svg(const Canvas& canvas, const QString& title);

/// Draws the picture with `painter` into `page` (the painter's coordinates), as large as it
/// fits with its proportions kept, centred.
void draw_fitted(const Canvas& canvas, QPainter& painter, const QRectF& page);

/// The picture as a PDF document of one A4 landscape page, fitted within a 10 mm margin.
QByteArray pdf(const Canvas& canvas, const QString& title);

/// Prints the picture on one page of `printer`, fitted as in the PDF.
void print(const Canvas& canvas, QPrinter& printer);

/// What the clipboard gets: the image (PNG, twice the device pixels) and the SVG drawing.
QMimeData* mime_data(const Canvas& canvas, const QString& title);

enum class Format { png, svg, pdf };

/// The format a file name's extension names (.png, .svg or .pdf, in any case).
std::optional<Format> format_of(const QString& path);

/// Writes the picture to `path` in the format its extension names, through a temporary file
/// that replaces `path` only once it is whole: a failure leaves any file there as it was.
/// Returns nothing on success, otherwise the message to show, naming the file and the reason.
std::optional<QString> save(const Canvas& canvas, const QString& path, const QString& title);

/// The name a new picture file is offered under: the screen's name, the date and the time,
/// as in 平行移動_2026-12-22_1405.png.
QString suggested_name(const QString& screen, const QDateTime& at);

} // namespace picture
} // namespace zukei
