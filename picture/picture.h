#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>

class QMimeData;
class QPainter;
class QPrinter;
class QRect;
class QRectF;

namespace zukei {

class Canvas;

/// The canvas's picture out of the program: as an image, an SVG or PDF drawing, on the
/// clipboard, in a file, on paper. Each draws the picture the window shows at that moment,
/// both layers over the back colour, cut to what is drawn (`area`), and nothing of the
/// window's controls, on the canvas (the arrow copy's handle) or beside it; the vector forms
/// replay the canvas's drawing calls, so lines stay lines and labels text.
namespace picture {

/// The part of the canvas a picture shows, in the canvas's logical pixels: what is drawn on it
/// (`Canvas::drawn_area`: both layers, but the grid's lines and the controls) with a margin of
/// one world unit, a square of the grid, round it, in whole pixels within the canvas. A picture
/// of a rotation on the right of its canvas is thus no wider than the figure, for a worksheet,
/// and the grid shows within it as on the screen. The whole canvas when nothing is drawn;
/// empty when the canvas has no size.
QRect area(const Canvas& canvas);

/// The picture as an image of `scale` times the designed size of its `area` (its size at the
/// window's scale 1), its long side at most 8192 pixels: the same image at any window scale and
/// pixel ratio, to a few pixels at its edges, drawn from the canvas's calls with labels and pens
/// in proportion. Null when the canvas has no size or the image cannot be allocated.
QImage image(const Canvas& canvas, qreal scale = 2.0);

/// The picture as an SVG drawing titled `title`: its size the `area`'s in pixels, its view box
/// that area in the canvas's pixels. The labels name the face they are drawn in on the screen,
/// a generic family after it.
QByteArray svg(const Canvas& canvas, const QString& title);

/// Draws the picture with `painter` into `page` (the painter's coordinates), as large as it
/// fits with its proportions kept, centred.
void draw_fitted(const Canvas& canvas, QPainter& painter, const QRectF& page);

/// The picture as a PDF document of one A4 landscape page, fitted within a 10 mm margin.
QByteArray pdf(const Canvas& canvas, const QString& title);

/// The picture as the canvas shows it at one moment, in each form a save or a print may ask
/// for later: a dialog answered while the canvas goes on drawing (an animation behind it)
/// still gets the frame the command was given in. Drawn in some 20 ms at the designed size.
struct Snapshot {
    /// As `image` draws it: null when the canvas has no size or the image could not be made.
    QImage image;
    /// The drawing as Qt's generator makes it, each label naming its face alone, for Qt's SVG
    /// renderer, which prints it and takes a font-family list for the name of one family; a
    /// file gets it as `svg` writes it, the generic family added. Empty when it could not be
    /// made.
    QByteArray svg;
    /// As `pdf` writes it: empty when it could not be made.
    QByteArray pdf;
    /// The size of the picture's `area` in logical pixels, which the SVG drawing spans.
    QSize size;
};

/// The picture the canvas shows now, its drawings titled `title`.
Snapshot snapshot(const Canvas& canvas, const QString& title);

/// Prints `picture` on one page of `printer`, fitted as in the PDF, as a drawing (from its SVG
/// form). False when there is no picture or the printer could not be started.
bool print(const Snapshot& picture, QPrinter& printer);

/// What the clipboard gets: the image (PNG, twice the designed size) and the SVG drawing.
QMimeData* mime_data(const Canvas& canvas, const QString& title);

enum class Format { png, svg, pdf };

/// The file's contents in `format`, or nothing when the encoder made none: an SVG file as `svg`
/// writes it, the generic family added to each label's face.
std::optional<QByteArray> encoded(const Snapshot& picture, Format format);

/// The format a file name's extension names (.png, .svg or .pdf, in any case).
std::optional<Format> format_of(const QString& path);

/// Why no picture may be written to `path`, known before anything is written: a name of no
/// picture format; a name that resolves, through any symbolic links, to something other than
/// a regular file or a new name (a folder, a device, a pipe, a socket, a loop of links); an
/// existing file the system will not let this user write. Nothing when it may be tried.
std::optional<QString> refusal(const QString& path);

/// Why nothing may be written to `path`, whatever its name: `refusal` without the check of
/// its extension, for the program's other files.
std::optional<QString> place_refusal(const QString& path);

/// Writes `bytes` to `path` as `save` writes a picture, whole or not at all, once
/// `place_refusal` has nothing against it. Returns nothing on success, otherwise the message
/// to show, naming the file and the cause.
std::optional<QString> write_whole(const QString& path, const QByteArray& bytes);

/// Writes `picture` to `path` in the format its extension names, through a temporary file
/// that replaces `path` only once it is whole and written out: a failure, a picture of no
/// size or one its encoder could not make leaves any file there as it was. A symbolic link to
/// a file stays, and its target is replaced. Returns nothing on success, otherwise the message
/// to show, naming the file and the cause the system gave.
std::optional<QString> save(const Snapshot& picture, const QString& path);
/// The same for the picture the canvas shows now.
std::optional<QString> save(const Canvas& canvas, const QString& path, const QString& title);

/// The name a new picture file is offered under: the screen's name, the date and the time,
/// as in 平行移動_2026-12-22_1405.png.
QString suggested_name(const QString& screen, const QDateTime& at);

} // namespace picture
} // namespace zukei
