#pragma once

#include "canvas/color.h"
#include "canvas/draw_call.h"
#include "canvas/world_point.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QRect>
#include <QTransform>
#include <QWidget>
#include <vector>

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

/// A movement screen's drawing surface, addressed in world units, with two layers.
///
/// The persistent layer keeps what must stay; the overlay carries what moves and is wiped by
/// an overlay `clear` without touching the persistent layer. Both are off-screen images at the
/// device pixel ratio, drawn on by QPainter; the widget only copies them to the window. Every
/// world coordinate goes through one transform, set by `set_world_window`. Pen widths and font
/// sizes are device sizes (pixels and points) and do not change with the world window.
/// Settings are sticky. The layers are made when first drawn on or shown, so a screen that is
/// loaded but never opened costs no image memory.
///
/// Each layer also keeps the drawing calls of its picture since its last clear, so that the
/// picture can be drawn again on any painter (`render`) and, on a screen of another pixel
/// ratio, drawn anew sharp. A `clear` erases only the union of what the calls since the last
/// one touched, and the window repaints only what changed.
class Canvas : public QWidget {
    Q_OBJECT

public:
    explicit Canvas(QWidget* parent = nullptr);

    void set_pointer_handler(PointerHandler* handler) { pointer_handler_ = handler; }
    void set_describer(const CanvasDescriber* describer) { describer_ = describer; }
    const CanvasDescriber* describer() const { return describer_; }

    /// Maps the client area's edges to these world values, linearly in between. A window
    /// with no width or no height in world units is ignored.
    void set_world_window(double left, double top, double right, double bottom);
    /// Size of the client area in pixels; only its ratio height / width is meaningful.
    QSize client_size() const { return size(); }

    /// World point to a position in the widget (logical pixels), and back.
    QPointF to_pixel(WorldPoint p) const { return world_to_pixel_.map(QPointF(p.x, p.y)); }
    WorldPoint to_world(QPointF pixel) const;
    /// Length of one world unit along x, in logical pixels.
    double pixels_per_unit() const { return world_to_pixel_.m11(); }

    /// Persistent mode: fills the persistent layer with `back_color` and erases the overlay.
    /// Overlay mode: erases the overlay only, where its picture since the last clear drew.
    void clear();
    /// Repaints the window from the layers now.
    void refresh();

    void draw_line(WorldPoint from, WorldPoint to) { draw_line(from, to, fore_color_); }
    void draw_line(WorldPoint from, WorldPoint to, Color color);
    /// A round dot `pen_width` pixels across (one pixel at width 1).
    void plot_point(WorldPoint at) { plot_point(at, fore_color_); }
    void plot_point(WorldPoint at, Color color);
    /// Arc counter-clockwise from |start| to |end| (radians, passing angle 0 when |end| is
    /// less than |start|). A negative start or end also draws the radius to that end of the
    /// arc; negative zero counts as negative. With both radii the sector is closed and
    /// filled by `fill_style`. Equal angles draw no arc, only the radii asked for.
    void draw_circle(WorldPoint centre, double radius, Color color, double start, double end);
    /// Draws `text` with its top-left corner at `text_position`, background transparent,
    /// then moves `text_position` to the start of the next line.
    void print_text(const QString& text);

    bool persistent() const { return persistent_mode_; }
    void set_persistent(bool on) { persistent_mode_ = on; }
    Color back_color() const { return back_color_; }
    /// Also erases both layers and fills the persistent layer with the new colour.
    void set_back_color(Color color);
    Color fore_color() const { return fore_color_; }
    void set_fore_color(Color color) { fore_color_ = color; }
    int pen_width() const { return pen_width_; }
    void set_pen_width(int pixels) { pen_width_ = pixels < 1 ? 1 : pixels; }
    DashStyle dash_style() const { return dash_style_; }
    void set_dash_style(DashStyle style) { dash_style_ = style; }
    FillStyle fill_style() const { return fill_style_; }
    void set_fill_style(FillStyle style) { fill_style_ = style; }
    Color fill_color() const { return fill_color_; }
    void set_fill_color(Color color) { fill_color_ = color; }
    double font_size() const { return font_size_; }
    void set_font_size(double points);
    WorldPoint text_position() const { return text_position_; }
    void set_text_position(WorldPoint at) { text_position_ = at; }

    /// The window's scale: pen widths, dot sizes and font sizes stay as the screens set them
    /// (design pixels and points) and are drawn this many times larger. 1 draws every pixel as
    /// designed.
    double scale() const { return scale_; }
    /// Sets the scale and moves the canvas to `geometry` (its parent's pixels), keeping the
    /// picture: both layers' calls are drawn again at the new size and scale, and the world
    /// window grows with them, so that an animation under way goes on over its own picture.
    /// The screen then sets its world window for the new size as usual.
    void rescale(double scale, const QRect& geometry);

    /// The squared grid: light lines at every whole world unit, darker every fifth, beneath
    /// everything on the persistent layer, drawn anew with every persistent clear. Off at first.
    bool grid() const { return grid_; }
    void set_grid(bool on);

    /// The layers as drawn, at the device pixel ratio (for tests and benchmarks).
    const QImage& persistent_image() const { return persistent_.image; }
    const QImage& overlay_image() const { return overlay_.image; }
    /// What the window shows: the overlay over the persistent layer.
    QImage composite_image() const;
    /// Paints the layers into `painter` for the region `area` (logical pixels), as the
    /// window's paint handler does.
    void composite(QPainter& painter, const QRegion& area) const;
    /// Draws the picture the window shows — the back colour, the persistent layer's calls and
    /// the overlay's over them — with `painter`, whose coordinates are taken as the canvas's
    /// logical pixels: at any scale, on any device, as lines, arcs and text where the device
    /// keeps them.
    void render(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// One layer: its pixels and the calls that drew them since its last clear.
    struct Layer {
        QImage image;
        std::vector<DrawCall> calls;
        /// Where the picture since the last clear may have drawn (logical pixels, rectangles
        /// that may overlap): everywhere else the layer is its plain fill.
        std::vector<QRect> touched;
    };

    bool ensure_layers();
    /// The area the layers cover, in logical pixels.
    QRectF layer_area() const;
    /// A call of `kind` at `at` with the pen as it is set now.
    DrawCall call(DrawCall::Kind kind, QPointF at, Color color) const;
    /// Where drawing may reach, in logical pixels: the widget and a wide margin round it.
    /// Beyond it nothing is visible, and the raster engine's fixed-point arithmetic stays
    /// away from coordinates it cannot represent.
    QRectF reachable() const;
    /// Adds `call` to the current layer's picture and draws it there; `text_size` is a text's
    /// advance and line height.
    void draw(DrawCall& call, QSizeF text_size = {});
    /// Draws `layer`'s calls again on its image, from `first` on.
    void paint_calls(Layer& layer, std::size_t first) const;
    /// Forgets `layer`'s picture and fills its image with `fill`.
    static void reset(Layer& layer, const QColor& fill);
    /// Forgets `layer`'s picture and fills with `fill` what it touched.
    void erase(Layer& layer, const QColor& fill);
    WorldPoint event_position(const QMouseEvent* event) const;
    /// Puts the grid's calls at the start of the persistent layer's picture, which must hold
    /// no grid now; draws them when `paint_now`.
    void lay_grid(bool paint_now);
    /// Draws the persistent layer again from its calls, the grid first when it is on.
    void redraw_persistent();
    /// Scales both layers' pictures by `factor` onto images of the new size.
    void rescale_layers(Layer& fresh_persistent, Layer& fresh_overlay, double factor);

    PointerHandler* pointer_handler_ = nullptr;
    const CanvasDescriber* describer_ = nullptr;
    /// The canvas has had a press and no release since.
    bool pressed_ = false;
    QTransform world_to_pixel_;
    QTransform pixel_to_world_;

    bool persistent_mode_ = false;
    Color back_color_;
    Color fore_color_ = colors::black;
    int pen_width_ = 1;
    DashStyle dash_style_ = DashStyle::solid;
    FillStyle fill_style_ = FillStyle::transparent;
    Color fill_color_ = colors::black;
    double font_size_;
    WorldPoint text_position_;
    QFont text_font_;

    double scale_ = 1.0;
    /// The factor by which the layers' pictures grow at the next new size.
    double pending_rescale_ = 1.0;
    bool grid_ = false;
    /// How many calls at the start of the persistent layer's picture are the grid's.
    std::size_t grid_calls_ = 0;

    Layer persistent_;
    Layer overlay_;
};

} // namespace zukei
