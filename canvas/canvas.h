#pragma once

#include "canvas/color.h"
#include "canvas/draw_call.h"
#include "canvas/world_point.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QRect>
#include <QString>
#include <QTransform>
#include <functional>
#include <vector>

class QPainter;

namespace zukei {

/// What a screen does with the pointer on its canvas. Positions are in world units, taken
/// as single-precision values as the mouse delivers them; any button acts alike. Every down
/// is followed by one up, also when the release went to another window.
class PointerHandler {
public:
    virtual void mouse_down(WorldPoint at) = 0;
    virtual void mouse_move(WorldPoint at) = 0;
    virtual void mouse_up(WorldPoint at) = 0;

protected:
    ~PointerHandler() = default;
};

/// What a screen reader calls the canvas, and what it says the canvas shows. Asked only when
/// a reader reads the canvas, never while the pupil draws.
class CanvasDescriber {
public:
    virtual QString canvas_name() const = 0;
    virtual QString canvas_description() const = 0;

protected:
    ~CanvasDescriber() = default;
};

/// The pen of one drawing call: colour, width in design pixels and dash. Only a line one
/// pixel wide is dotted; at any greater width a dotted stroke is drawn solid.
struct Stroke {
    Color color = colors::black;
    int width = 1;
    DashStyle dash = DashStyle::solid;
};

/// The inside of a closed sector: none, or the upward diagonal hatch in a colour.
struct Fill {
    FillStyle style = FillStyle::transparent;
    Color color = colors::black;

    static constexpr Fill none() { return {}; }
    static constexpr Fill hatched(Color color) { return {FillStyle::upward_diagonal, color}; }
};

/// Which radii of an arc are drawn with it. With both, the arc is a closed sector.
enum class Radii { none, start, end, both };

/// A text's colour and size in points.
struct TextStyle {
    Color color = colors::black;
    double points = 9.0;
};

/// The two layers of a canvas. The persistent layer keeps what must stay; the overlay carries
/// what moves and is wiped without touching the persistent layer.
enum class Layer { persistent, overlay };

/// Whether a picture of the canvas holds the screen's controls (`Canvas::handle`) or only the
/// figure.
enum class Controls { shown, left_out };

/// Where a canvas is shown: the size and pixel ratio of its pictures, and what repaints it.
/// A canvas with no host keeps the size it was made with at pixel ratio 1 and repaints nothing.
class CanvasHost {
public:
    /// The client area, in logical pixels.
    virtual QSize canvas_size() const = 0;
    virtual qreal canvas_pixel_ratio() const = 0;
    /// `area` (logical pixels) has changed and is to be repainted soon; an empty rectangle
    /// asks for the whole client area.
    virtual void canvas_changed(const QRect& area) = 0;
    /// Repaints the whole client area now.
    virtual void canvas_repaint() = 0;

protected:
    ~CanvasHost() = default;
};

/// A movement screen's drawing surface, addressed in world units, with two layers.
///
/// Both layers are off-screen images at the host's pixel ratio, drawn on by QPainter; the
/// host only copies them to the window (`CanvasView`). Every world coordinate goes through
/// one transform, set by `set_world_window`. Every call names its layer and carries its pen;
/// no drawing state outlives a call. Pen widths and font sizes are design sizes (pixels and
/// points), drawn `scale` times larger, and do not change with the world window. The layers
/// are made when first drawn on or shown, so a screen that is loaded but never opened costs no
/// image memory.
///
/// Each layer also keeps the drawing calls of its picture since its last clear, so that the
/// picture can be drawn again on any painter (`render`) and, on a screen of another pixel
/// ratio, drawn anew sharp. A clear erases only the union of what the calls since the last
/// one touched, and the host repaints only what changed.
class Canvas {
public:
    /// A canvas shown by `host`, or, with none, a canvas of `size` at pixel ratio 1 (for
    /// pictures drawn without a window).
    explicit Canvas(CanvasHost* host, QSize size = {});
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// Maps the client area's edges to these world values, linearly in between. A window
    /// with no width or no height in world units is ignored.
    void set_world_window(double left, double top, double right, double bottom);
    /// Moves to a new world window keeping the picture: every call of both layers is carried
    /// to where its world points fall in the new window (lines, centres and radii; pens,
    /// dots and texts keep their size) and drawn again, the grid laid anew. A window
    /// `set_world_window` would ignore changes nothing.
    void reframe(double left, double top, double right, double bottom);
    /// Size of the client area in logical pixels; only its ratio height / width is meaningful.
    QSize size() const;
    QSize client_size() const { return size(); }
    /// The pixel ratio the layers are drawn at.
    qreal device_pixel_ratio() const;

    /// World point to a position on the canvas (logical pixels), and back.
    QPointF to_pixel(WorldPoint p) const { return world_to_pixel_.map(QPointF(p.x, p.y)); }
    WorldPoint to_world(QPointF pixel) const;
    /// Length of one world unit along x, in logical pixels.
    double pixels_per_unit() const { return world_to_pixel_.m11(); }

    /// Fills the persistent layer with the background (and the grid) and erases the overlay.
    void clear_all();
    /// Erases the overlay only, where its picture since the last clear drew.
    void clear_overlay();
    /// Replaces the overlay's picture with the one `draw` draws on it, as a clear and those
    /// calls would, but erases and draws again only where the two pictures differ: a frame of
    /// an animation costs what it changes rather than all it shows. Within `draw`, a clear of
    /// the overlay starts its picture over; the pixels change when `draw` is done. A layer of
    /// fewer pixels than a 1920 x 1080 screen is simply cleared and drawn on.
    void replace_overlay(const std::function<void()>& draw);
    /// Repaints the window from the layers now.
    void refresh();

    void line(Layer layer, WorldPoint from, WorldPoint to, Stroke stroke);
    /// A round dot `stroke.width` pixels across (one pixel at width 1).
    void dot(Layer layer, WorldPoint at, Stroke stroke);
    /// A handle the pointer drags, drawn as `dot` draws a dot: a control of the screen rather
    /// than part of the figure. The window shows it; a picture without the controls (`render`)
    /// does not, and `drawn_area` does not reach out to it.
    void handle(Layer layer, WorldPoint at, Stroke stroke);
    /// Arc counter-clockwise from `start` to `end` (radians, passing angle 0 when `end` is
    /// less than `start`), with the radii `radii` names. A closed sector (both radii) is
    /// filled by `fill`. Equal angles draw no arc, only the radii asked for.
    void arc(Layer layer, WorldPoint centre, double radius, double start, double end, Stroke stroke,
             Radii radii = Radii::none, Fill fill = Fill::none());
    /// Draws `text` with its top-left corner at `corner`, background transparent, in the face
    /// the application's font comes to on this system, which its font names first. Returns
    /// where the next line would start.
    WorldPoint text(Layer layer, WorldPoint corner, const QString& text, TextStyle style);
    /// The width (advance) and height (line height) `text` takes in `style`, in world units.
    QSizeF text_size(const QString& text, TextStyle style) const;
    /// The calls that make up `layer`'s picture since its last clear, the grid's first on the
    /// persistent layer (for tests).
    const std::vector<DrawCall>& calls(Layer which) const
    {
        return which == Layer::persistent ? persistent_.calls : overlay_.calls;
    }

    Color background() const { return background_; }
    /// Erases both layers and fills the persistent layer with `color`, which every later
    /// clear fills it with too.
    void reset(Color background);

    /// The window's scale: pen widths, dot sizes and font sizes stay as the screens give them
    /// (design pixels and points) and are drawn this many times larger. 1 draws every pixel
    /// as designed.
    double scale() const { return scale_; }
    /// Takes the new scale before the host takes its new size, keeping the picture: both
    /// layers' calls are drawn again at the new size and scale when the layers next follow
    /// the host (`fit_host`), and the world window grows with them, so that an animation
    /// under way goes on over its own picture. The screen then sets its world window for the
    /// new size as usual.
    void begin_rescale(double scale);
    /// The host has its new size: the layers follow it now, also for a hidden window, while
    /// the world window is still the one the picture was drawn with.
    void end_rescale();
    /// Makes the layers follow the host's size and pixel ratio (after a resize or a move to
    /// another screen).
    void fit_host();

    /// The squared grid: light lines at every whole world unit, darker every fifth, beneath
    /// everything on the persistent layer, drawn anew with every clear. Off at first.
    bool grid() const { return grid_; }
    void set_grid(bool on);

    /// The layers as drawn, at the device pixel ratio (for tests and benchmarks).
    const QImage& persistent_image() const { return persistent_.image; }
    const QImage& overlay_image() const { return overlay_.image; }
    /// What the window shows: the overlay over the persistent layer.
    QImage composite_image() const;
    /// Paints the layers into `painter` for the region `area` (logical pixels), as the
    /// window's paint handler does; fills it with the background while there are no layers.
    void composite(QPainter& painter, const QRegion& area);
    /// Draws the picture the window shows — the background, the persistent layer's calls and
    /// the overlay's over them — with `painter`, whose coordinates are taken as the canvas's
    /// logical pixels: at any scale, on any device, as lines, arcs and text where the device
    /// keeps them.
    void render(QPainter& painter) const;
    /// The same for `area` (logical pixels) of the canvas alone, with the controls or without
    /// them: the background fills `area` and nothing is drawn beyond it; calls that miss it
    /// are left out and the grid's lines end at its edges, so that a drawing holds nothing it
    /// does not show.
    void render(QPainter& painter, const QRectF& area, Controls controls) const;

    /// Where the layers' pictures since their last clears draw, in logical pixels within the
    /// canvas: the box round every call's reach but the grid's lines, which cross the whole
    /// canvas, and the controls. Empty when nothing is drawn on the canvas.
    QRectF drawn_area() const;

private:
    /// One layer: its pixels and the calls that drew them since its last clear.
    struct Sheet {
        QImage image;
        std::vector<DrawCall> calls;
        /// Where the picture since the last clear may have drawn (logical pixels, rectangles
        /// that may overlap): everywhere else the layer is its plain fill.
        std::vector<QRect> touched;
    };

    Sheet& layer(Layer which) { return which == Layer::persistent ? persistent_ : overlay_; }
    bool ensure_layers();
    /// The area the layers cover, in logical pixels.
    QRectF layer_area() const;
    /// A call of `kind` at `at` with `stroke`.
    DrawCall call(DrawCall::Kind kind, QPointF at, const Stroke& stroke) const;
    /// Draws a dot, as a control of the screen when `control`.
    void put_dot(Layer layer, WorldPoint at, const Stroke& stroke, bool control);
    /// Where drawing may reach, in logical pixels: the canvas and a wide margin round it.
    /// Beyond it nothing is visible, and the raster engine's fixed-point arithmetic stays
    /// away from coordinates it cannot represent.
    QRectF reachable() const;
    /// Adds `call` to `layer`'s picture and draws it there; `text_size` is a text's advance
    /// and line height.
    void draw(Sheet& layer, DrawCall& call, QSizeF text_size = {});
    /// Draws `layer`'s calls again on its image, from `first` on.
    void paint_calls(Sheet& layer, std::size_t first) const;
    /// Forgets `layer`'s picture and fills its image with `fill`.
    static void reset(Sheet& layer, const QColor& fill);
    /// Forgets `layer`'s picture and fills with `fill` what it touched.
    void erase(Sheet& layer, const QColor& fill);
    /// Ends a replacement of the overlay's picture (`replace_overlay`): erases the overlay
    /// where the new picture may differ from the one it replaces and draws it there.
    void settle_overlay();
    /// Puts the grid's calls at the start of the persistent layer's picture, which must hold
    /// no grid now; draws them when `paint_now`.
    void lay_grid(bool paint_now);
    /// Draws the persistent layer again from its calls, the grid first when it is on.
    void redraw_persistent();
    /// Scales both layers' pictures by `factor` onto images of the new size.
    void rescale_layers(Sheet& fresh_persistent, Sheet& fresh_overlay, double factor);
    void changed(const QRect& area = {});

    CanvasHost* host_;
    QSize own_size_;
    QTransform world_to_pixel_;
    QTransform pixel_to_world_;
    Color background_ = colors::white;
    /// The labels' font at the size the last one asked for.
    QFont text_font_;
    /// Whether `text_font_` names the face it is drawn in first.
    bool text_face_named_ = false;

    double scale_ = 1.0;
    /// The factor by which the layers' pictures grow at the next new size.
    double pending_rescale_ = 1.0;
    bool grid_ = false;
    /// How many calls at the start of the persistent layer's picture are the grid's.
    std::size_t grid_calls_ = 0;

    Sheet persistent_;
    Sheet overlay_;
    /// Within `replace_overlay`: the overlay's calls are recorded, not drawn, and its pixels
    /// are still those of `replaced_`, the picture being replaced.
    bool replacing_ = false;
    std::vector<DrawCall> replaced_;
};

/// Keeps the threads that Qt's drawing hands its large fills to down to two. Called once at
/// start, before the first paint.
void limit_drawing_threads();

} // namespace zukei
