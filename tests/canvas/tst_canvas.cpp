#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "tests/support/layers.h"
#include "screen/world_frame.h"

#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

using namespace zukei;
using zukei::test::box_of;
using zukei::test::count_pixels_unlike;
using zukei::test::has_color_near;
using zukei::test::near;
using zukei::test::pixel_at;

namespace {

constexpr double pi = std::numbers::pi;

/// A canvas of the translation screen's created size with its frame and a white background.
struct Fixture {
    Canvas canvas{nullptr, QSize(861, 560)};
    WorldFrame frame;

    Fixture() { load_world_frame(canvas, frame); }

    /// Darkest (least white) of the two pixel rows a 1-pixel line along world y = `y`
    /// touches, at world x = `x`.
    bool inked(const QImage& image, double x, double y) const
    {
        const QPointF p = canvas.to_pixel({x, y});
        const int px = int(std::floor(p.x()));
        for (int row = int(std::floor(p.y())) - 1; row <= int(std::floor(p.y())); ++row) {
            if (image.pixelColor(px, row) != QColor(Qt::white))
                return true;
        }
        return false;
    }

    /// Fraction of the device pixels along y = 0 between x = -10 and 10 that carry ink.
    double inked_fraction(const QImage& image) const
    {
        const int from = int(canvas.to_pixel({-10, 0}).x());
        const int to = int(canvas.to_pixel({10, 0}).x());
        int inked_count = 0;
        for (int px = from; px < to; ++px) {
            const double x = canvas.to_world(QPointF(px + 0.5, 0)).x;
            inked_count += inked(image, x, 0) ? 1 : 0;
        }
        return double(inked_count) / (to - from);
    }
};

/// The same canvas in its widget, for what needs a window: the pointer, resizes, the screen.
struct Shown {
    CanvasView view;
    Canvas& canvas = view.canvas();
    WorldFrame frame;

    Shown()
    {
        view.resize(861, 560);
        load_world_frame(canvas, frame);
    }
};

/// Persistent and overlay drawings whose smoothed edges, hatch and text overlap, so that the
/// overlay's partly covered pixels are laid over the persistent layer's colours.
void draw_overlapping_scene(Canvas& canvas)
{
    canvas.line(Layer::persistent, {-12, -6}, {9, 7}, Stroke{colors::red, 6});
    canvas.arc(Layer::persistent, {2, 0}, 7, 0.3, 2.4, Stroke{palette_color(10)}, Radii::both,
               Fill::hatched(palette_color(10)));
    canvas.line(Layer::overlay, {-10, 8}, {11, -5}, Stroke{colors::blue, 6});
    canvas.arc(Layer::overlay, {-1, 1}, 6, 1.0, 5.0, Stroke{palette_color(12), 1, DashStyle::dot},
               Radii::both, Fill::hatched(palette_color(12)));
    canvas.text(Layer::overlay, {0.5, 0.5}, QStringLiteral("A'"), TextStyle{colors::black, 20});
}

/// Whether `c`, on a white canvas, is more than the grid's light grey: a figure's ink.
bool figure_ink(QColor c)
{
    return c.lightness() < 170 || c.saturation() > 60;
}

/// A green handle's colour, as the translation screen draws it.
bool handle_green(QColor c)
{
    return c.alpha() > 200 && c.green() > 200 && c.red() < 60 && c.blue() < 60;
}

} // namespace

Q_DECLARE_METATYPE(zukei::Layer)

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void line_pattern_follows_width_data();
    void line_pattern_follows_width();
    void wide_lines_have_round_ends();
    void overlay_clear_keeps_the_persistent_drawing();
    void clear_all_leaves_the_plain_background();
    void a_reset_erases_both_layers();
    void a_dot_is_a_disc_whatever_the_dash_style();
    void a_dot_at_width_one_is_one_pixel();
    void sector_covers_its_angles_data();
    void sector_covers_its_angles();
    void hatch_only_fills_closed_sectors_when_asked();
    void hatch_takes_every_eighth_rising_diagonal();
    void a_layer_gets_the_hatch_the_raster_engine_draws_data();
    void a_layer_gets_the_hatch_the_raster_engine_draws();
    void wide_dots_are_those_the_raster_engine_draws_data();
    void wide_dots_are_those_the_raster_engine_draws();
    void render_draws_the_picture_the_window_shows_data();
    void render_draws_the_picture_the_window_shows();
    void text_hangs_below_right_of_its_position();
    void far_coordinates_are_clipped();
    void mouse_positions_arrive_in_world_units();
    void a_world_window_that_maps_nowhere_is_refused_data();
    void a_world_window_that_maps_nowhere_is_refused();
    void sizes_and_angles_no_screen_uses_stay_bounded();
    void too_large_for_layers_keeps_the_old_ones_data();
    void too_large_for_layers_keeps_the_old_ones();
    void window_shows_the_overlay_over_the_persistent_layer_data();
    void window_shows_the_overlay_over_the_persistent_layer();
    void the_drawn_area_holds_every_pixel_drawn_data();
    void the_drawn_area_holds_every_pixel_drawn();
    void the_drawn_area_leaves_out_the_grid_and_the_controls_data();
    void the_drawn_area_leaves_out_the_grid_and_the_controls();
    void a_handle_shows_on_the_screen_and_not_in_pictures_data();
    void a_handle_shows_on_the_screen_and_not_in_pictures();
    void render_of_an_area_draws_that_area_alone();
};

void TestCanvas::line_pattern_follows_width_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<DashStyle>("dash");
    QTest::addColumn<bool>("dotted");
    QTest::newRow("dot at width 1 is dotted") << 1 << DashStyle::dot << true;
    QTest::newRow("dot at width 6 is solid") << 6 << DashStyle::dot << false;
    QTest::newRow("solid at width 1 is solid") << 1 << DashStyle::solid << false;
}

void TestCanvas::line_pattern_follows_width()
{
    QFETCH(int, width);
    QFETCH(DashStyle, dash);
    QFETCH(bool, dotted);
    Fixture f;
    f.canvas.line(Layer::persistent, {-15, 0}, {15, 0}, Stroke{colors::blue, width, dash});
    const double fraction = f.inked_fraction(f.canvas.persistent_image());
    if (dotted) {
        QVERIFY2(fraction > 0.2 && fraction < 0.6, qPrintable(QString::number(fraction)));
    } else {
        QCOMPARE(fraction, 1.0);
    }
}

void TestCanvas::wide_lines_have_round_ends()
{
    Fixture f;
    f.canvas.line(Layer::overlay, {0, 0}, {5, 0}, Stroke{colors::red, 10});
    const QPointF end = f.canvas.to_pixel({5, 0});
    const QImage& overlay = f.canvas.overlay_image();
    // Past the end along the line: the cap reaches about half the width.
    QVERIFY(near(overlay.pixelColor(int(end.x()) + 3, int(end.y())), Qt::red));
    // Diagonally off the end a round cap leaves the corner of a square cap empty.
    QVERIFY(overlay.pixelColor(int(end.x()) + 4, int(end.y()) - 4).alpha() < 64);
}

void TestCanvas::overlay_clear_keeps_the_persistent_drawing()
{
    Fixture f;
    f.canvas.line(Layer::persistent, {-10, -5}, {10, -5}, Stroke{colors::red, 6});
    const QImage persistent_before = f.canvas.persistent_image();
    f.canvas.line(Layer::overlay, {0, -10}, {0, 10}, Stroke{colors::blue, 6});
    QVERIFY(has_color_near(f.canvas, f.canvas.composite_image(), {0, -5}, Qt::blue));

    f.canvas.clear_overlay();

    QCOMPARE(f.canvas.persistent_image(), persistent_before);
    QCOMPARE(test::count_pixels_unlike(f.canvas.overlay_image(), QColor(0, 0, 0, 0)), 0);
    QCOMPARE(f.canvas.composite_image(), persistent_before);
    QVERIFY(near(pixel_at(f.canvas, f.canvas.composite_image(), {0, -5}), Qt::red));
}

void TestCanvas::clear_all_leaves_the_plain_background()
{
    Fixture f;
    f.canvas.line(Layer::persistent, {-10, -5}, {10, -5}, Stroke{colors::red, 6});
    f.canvas.line(Layer::overlay, {0, -10}, {0, 10}, Stroke{colors::blue, 6});

    f.canvas.clear_all();

    QCOMPARE(test::count_pixels_unlike(f.canvas.composite_image(), Qt::white), 0);
}

void TestCanvas::a_reset_erases_both_layers()
{
    Fixture f;
    f.canvas.line(Layer::overlay, {-10, 0}, {10, 0}, Stroke{colors::blue, 6});
    f.canvas.reset(Color{10, 20, 30});
    QCOMPARE(test::count_pixels_unlike(f.canvas.composite_image(), QColor(10, 20, 30)), 0);
    f.canvas.clear_all();
    QCOMPARE(pixel_at(f.canvas, f.canvas.persistent_image(), {0, 0}), QColor(10, 20, 30));
}

void TestCanvas::a_dot_is_a_disc_whatever_the_dash_style()
{
    Fixture f;
    f.canvas.dot(Layer::overlay, {2, 3}, Stroke{colors::green, 20, DashStyle::dot});
    const QImage image = f.canvas.composite_image();
    const QPointF c = f.canvas.to_pixel({2, 3});
    const auto at = [&](double dx, double dy) {
        return image.pixelColor(QPointF(c.x() + dx, c.y() + dy).toPoint());
    };
    QCOMPARE(at(0, 0), QColor(Qt::green));
    for (const auto& [dx, dy] :
         {std::pair{8.0, 0.0}, {-8.0, 0.0}, {0.0, 8.0}, {0.0, -8.0}, {5.0, 5.0}})
        QVERIFY2(near(at(dx, dy), Qt::green),
                 qPrintable(QStringLiteral("inside %1,%2").arg(dx).arg(dy)));
    for (const auto& [dx, dy] : {std::pair{12.0, 0.0}, {0.0, -12.0}, {8.0, 8.0}})
        QVERIFY2(at(dx, dy) == QColor(Qt::white),
                 qPrintable(QStringLiteral("outside %1,%2").arg(dx).arg(dy)));
}

void TestCanvas::a_dot_at_width_one_is_one_pixel()
{
    Fixture f;
    f.canvas.dot(Layer::overlay, {1, 1}, Stroke{colors::black});
    QCOMPARE(test::count_pixels_unlike(f.canvas.overlay_image(), QColor(0, 0, 0, 0)), 1);
    QCOMPARE(pixel_at(f.canvas, f.canvas.overlay_image(), {1, 1}), QColor(Qt::black));
}

void TestCanvas::sector_covers_its_angles_data()
{
    QTest::addColumn<double>("from_degrees");
    QTest::addColumn<double>("to_degrees");
    QTest::addColumn<QList<double>>("inside");
    QTest::addColumn<QList<double>>("outside");
    QTest::newRow("30 to 90 lies above right")
        << 30.0 << 90.0 << QList<double>{45, 60, 80} << QList<double>{0, 120, 200, 300};
    QTest::newRow("330 to 30 passes angle 0")
        << 330.0 << 30.0 << QList<double>{340, 0, 20} << QList<double>{60, 180, 300};
    QTest::newRow("180 to 360 is the lower half")
        << 180.0 << 0.0 << QList<double>{200, 270, 340} << QList<double>{20, 90, 160};
    QTest::newRow("300 to 200 leaves out a sixth")
        << 300.0 << 200.0 << QList<double>{320, 0, 90, 180} << QList<double>{230, 260, 285};
}

void TestCanvas::sector_covers_its_angles()
{
    QFETCH(double, from_degrees);
    QFETCH(double, to_degrees);
    QFETCH(QList<double>, inside);
    QFETCH(QList<double>, outside);
    Fixture f;
    const WorldPoint centre{-1, -2};
    const double radius = 8;
    f.canvas.arc(Layer::overlay, centre, radius, from_degrees * pi / 180, to_degrees * pi / 180,
                 Stroke{palette_color(9), 1, DashStyle::dot}, Radii::both,
                 Fill::hatched(palette_color(9)));
    // The layer as drawn, and the picture as a vector device gets it (a file or a printer:
    // hatch lines cut at the sector's edge), played back onto an image.
    QPicture vectors;
    QPainter recorder(&vectors);
    f.canvas.render(recorder);
    recorder.end();
    QImage played(f.canvas.size(), QImage::Format_ARGB32_Premultiplied);
    played.fill(Qt::white);
    QPainter player(&played);
    vectors.play(&player);
    player.end();
    const QImage* const shown_images[] = {&f.canvas.overlay_image(), &played};
    for (const QImage* shown : shown_images) {
        const char* device = shown == &played ? "on a vector device" : "on the layer";
        // The hatch lines are a few pixels apart: look for ink in a small window at half
        // radius.
        const auto hatched_at = [&](double degrees) {
            const double a = degrees * pi / 180;
            const WorldPoint p{centre.x + 0.5 * radius * std::cos(a),
                               centre.y + 0.5 * radius * std::sin(a)};
            return has_color_near(f.canvas, *shown, p, QColor(0, 0, 255), 5, 60);
        };
        for (double d : inside)
            QVERIFY2(
                hatched_at(d),
                qPrintable(QStringLiteral("%1 degrees should be inside %2").arg(d).arg(device)));
        for (double d : outside)
            QVERIFY2(
                !hatched_at(d),
                qPrintable(QStringLiteral("%1 degrees should be outside %2").arg(d).arg(device)));
        // Both radii are drawn: ink along each bounding ray, near its middle.
        for (double d : {from_degrees, to_degrees}) {
            const double a = d * pi / 180;
            const WorldPoint p{centre.x + 0.7 * radius * std::cos(a),
                               centre.y + 0.7 * radius * std::sin(a)};
            QVERIFY2(has_color_near(f.canvas, *shown, p, QColor(0, 0, 255), 3, 60),
                     qPrintable(QStringLiteral("radius at %1 degrees %2").arg(d).arg(device)));
        }
    }
}

void TestCanvas::hatch_only_fills_closed_sectors_when_asked()
{
    Fixture hatched;
    hatched.canvas.arc(Layer::overlay, {0, 0}, 8, pi / 6, pi / 2, Stroke{palette_color(5)},
                       Radii::both, Fill::hatched(palette_color(5)));

    Fixture outlined;
    outlined.canvas.arc(Layer::overlay, {0, 0}, 8, pi / 6, pi / 2, Stroke{palette_color(5)},
                        Radii::both, Fill::none());

    const QColor purple(128, 0, 128);
    const WorldPoint middle{4 * std::cos(pi / 3), 4 * std::sin(pi / 3)};
    QVERIFY(has_color_near(hatched.canvas, hatched.canvas.overlay_image(), middle, purple, 5, 60));
    QVERIFY(
        !has_color_near(outlined.canvas, outlined.canvas.overlay_image(), middle, purple, 5, 60));

    // The hatch rises to the right: along a rising diagonal of one of its lines the ink
    // repeats, along a falling one it does not stay.
    const QImage& image = hatched.canvas.overlay_image();
    const QPoint m = hatched.canvas.to_pixel(middle).toPoint();
    QPoint start;
    for (int dx = 0; dx < 12 && start.isNull(); ++dx) {
        if (image.pixelColor(m.x() + dx, m.y()).alpha() > 200)
            start = QPoint(m.x() + dx, m.y());
    }
    QVERIFY(!start.isNull());
    int rising = 0;
    int falling = 0;
    for (int k = 1; k <= 6; ++k) {
        rising += image.pixelColor(start.x() + k, start.y() - k).alpha() > 100 ? 1 : 0;
        falling += image.pixelColor(start.x() + k, start.y() + k).alpha() > 100 ? 1 : 0;
    }
    QCOMPARE(rising, 6);
    QVERIFY(falling < 6);
}

// At a pixel ratio of 1 the hatch's lines take exactly the pixels whose column and row add up
// to 7 modulo 8, in the hatch colour, and leave the others between them untouched.
void TestCanvas::hatch_takes_every_eighth_rising_diagonal()
{
    Fixture f;
    // Earlier drawing under the hatch.
    f.canvas.line(Layer::persistent, {-12, 3}, {12, 3}, Stroke{colors::black, 6});
    f.canvas.arc(Layer::overlay, {0, 0}, 9, 0.2, 2.9, Stroke{palette_color(9)}, Radii::both,
                 Fill::hatched(palette_color(9)));
    const QImage& overlay = f.canvas.overlay_image();
    const QPointF centre = f.canvas.to_pixel({0, 0});
    const double radius =
        std::min(9 * f.canvas.pixels_per_unit(), centre.y() - f.canvas.to_pixel({0, 9}).y());
    int ink = 0;
    int gaps = 0;
    for (int y = int(centre.y() - radius); y < int(centre.y()); ++y) {
        for (int x = int(centre.x() - radius); x < int(centre.x() + radius); ++x) {
            const double dx = x + 0.5 - centre.x();
            const double dy = centre.y() - (y + 0.5);
            const double angle = std::atan2(dy, dx);
            const double distance = std::hypot(dx, dy);
            // Well inside: away from the arc and both radii, which the outline draws.
            const bool inside = distance < radius - 3 && angle > 0.2 && angle < 2.9 &&
                                distance * std::sin(angle - 0.2) > 3 &&
                                distance * std::sin(2.9 - angle) > 3;
            if (!inside)
                continue;
            const QColor c = overlay.pixelColor(x, y);
            if ((x + y) % 8 == 7) {
                QVERIFY2(c == QColor(0, 0, 255), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                ++ink;
            } else {
                // The outline's smoothing may leave a trace of ink this far in.
                QVERIFY2(c.alpha() < 16, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                ++gaps;
            }
        }
    }
    QVERIFY(ink > 500);
    QVERIFY(gaps > 7 * 400);
}

void TestCanvas::a_layer_gets_the_hatch_the_raster_engine_draws_data()
{
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("ratio");
    QTest::newRow("a thin slice") << QPointF(300.3, 250.7) << 200.0 << 10.0 << 3.0 << 1.0 << 1;
    QTest::newRow("a quarter, full screen on 4K")
        << QPointF(412.0, 333.5) << 260.0 << 95.0 << 90.0 << 3.856 << 1;
    QTest::newRow("more than half a turn")
        << QPointF(500.5, 300.25) << 180.0 << 300.0 << 250.0 << 2.0 << 1;
    QTest::newRow("nearly a whole turn")
        << QPointF(260.0, 260.0) << 120.0 << 0.0 << 359.0 << 1.6 << 1;
    QTest::newRow("small, across the clip's edges")
        << QPointF(64.5, 95.5) << 30.0 << 200.0 << 120.0 << 1.0 << 1;
    QTest::newRow("a quarter at 200 %")
        << QPointF(412.3, 333.6) << 260.0 << 95.0 << 90.0 << 1.0 << 2;
    QTest::newRow("more than half a turn at 300 %")
        << QPointF(300.5, 260.25) << 180.0 << 300.0 << 250.0 << 2.0 << 3;
}

// A sector on a layer (a whole pixel ratio, no transform) takes its hatch straight into the
// pixels rather than by the raster engine's tiled fill. On an image of another format the
// engine draws it: the two agree everywhere but within a pixel of the sector's edge, where
// the outline lies, and neither draws outside the clip.
void TestCanvas::a_layer_gets_the_hatch_the_raster_engine_draws()
{
    QFETCH(QPointF, centre);
    QFETCH(double, radius);
    QFETCH(double, start);
    QFETCH(double, sweep);
    QFETCH(double, scale);
    QFETCH(int, ratio);
    DrawCall call;
    call.kind = DrawCall::Kind::circle;
    call.from = centre;
    call.rx = call.ry = radius;
    call.start_degrees = start;
    call.sweep_degrees = sweep;
    call.start_radius = call.end_radius = true;
    call.fill = FillStyle::upward_diagonal;
    call.fill_color = palette_color(12);
    call.color = palette_color(12);
    call.scale = scale;
    set_reach(call);
    // Squares and strips such as a repaint's region, some across the sector's edges.
    const QRegion clip = QRegion(32, 64, 96, 64) + QRegion(96, 160, 640, 32) +
                         QRegion(288, 32, 64, 448) + QRegion(448, 224, 224, 160);
    const QSize size(800, 520);
    QImage layer(size * ratio, QImage::Format_ARGB32_Premultiplied);
    QImage engine(size * ratio, QImage::Format_RGB32);
    for (QImage* image : {&layer, &engine}) {
        image->setDevicePixelRatio(ratio);
        image->fill(Qt::white);
        QPainter painter(image);
        painter.setClipRegion(clip);
        paint(painter, call, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    // How far a pixel's centre lies from the sector's edge: its arc and its two radii.
    const auto from_edge = [&](QPointF p) {
        const QPointF d = p - centre;
        double nearest = std::abs(std::hypot(d.x(), d.y()) - radius);
        for (double degrees : {start, start + sweep}) {
            const double a = degrees * pi / 180.0;
            const QPointF along(std::cos(a), -std::sin(a));
            const double t = std::clamp(d.x() * along.x() + d.y() * along.y(), 0.0, radius);
            nearest = std::min(nearest, std::hypot(d.x() - t * along.x(), d.y() - t * along.y()));
        }
        return nearest;
    };
    int hatched = 0;
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            const QRgb mine = layer.pixel(x, y);
            const QRgb theirs = engine.pixel(x, y);
            if (!clip.contains(QPoint(x / ratio, y / ratio)))
                QVERIFY2(mine == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            else if (mine != theirs)
                QVERIFY2(from_edge(QPointF(x + 0.5, y + 0.5) / ratio) < 1.0,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            hatched += mine != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    QVERIFY(hatched > 20);
}

void TestCanvas::wide_dots_are_those_the_raster_engine_draws_data()
{
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<double>("pen");
    QTest::addColumn<int>("ratio");
    // The share of the dots' pixels that may lie elsewhere than the engine's: a layer draws
    // the arc as lines between corners, the engine as a curve, and the dots along the two
    // drift apart by up to a pixel.
    QTest::addColumn<double>("moved");
    QTest::newRow("a sector full screen on 4K")
        << QPointF(412.0, 333.5) << 260.0 << 70.0 << 3.856 << 1 << 0.02;
    QTest::newRow("a sector at 200 %")
        << QPointF(300.3, 250.7) << 200.0 << 130.0 << 1.0 << 2 << 0.06;
    QTest::newRow("a sector at 300 %, scaled")
        << QPointF(260.5, 260.25) << 150.0 << 300.0 << 1.5 << 3 << 0.06;
    QTest::newRow("a line at 200 %") << QPointF(30.5, 470.25) << 0.0 << 0.0 << 1.0 << 2 << 0.0;
    // A million pixels along the arc before it reaches the image: the pattern's phase there
    // depends on how the curve was cut into lines, so only the dots' places and share count.
    QTest::newRow("an arc far larger than the image")
        << QPointF(400.0, 400000.0) << 399700.0 << 180.0 << 2.0 << 1 << 1.0;
}

// A dotted outline whose pen is wider than a device pixel is drawn as its dots, each a short
// line of the solid pen, rather than by the raster engine's dasher: dots of the same size and
// spacing, on the outline, nearly all where the engine puts them.
void TestCanvas::wide_dots_are_those_the_raster_engine_draws()
{
    QFETCH(QPointF, centre);
    QFETCH(double, radius);
    QFETCH(double, sweep);
    QFETCH(double, pen);
    QFETCH(int, ratio);
    QFETCH(double, moved);
    DrawCall call;
    call.from = centre;
    call.color = palette_color(9);
    call.pen_width = pen;
    call.dash = DashStyle::dot;
    call.scale = pen;
    QPainterPath path(centre);
    // How far a point lies from the outline: its radii, or the line, and its arc.
    std::vector<QLineF> sides;
    if (radius == 0.0) {
        call.kind = DrawCall::Kind::line;
        call.to = QPointF(770.0, 40.5);
        path.lineTo(call.to);
        sides = {QLineF(call.from, call.to)};
    } else {
        call.kind = DrawCall::Kind::circle;
        call.rx = call.ry = radius;
        call.start_degrees = 20.0;
        call.sweep_degrees = sweep;
        call.start_radius = call.end_radius = true;
        const QRectF ellipse(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        path.arcTo(ellipse, call.start_degrees, sweep);
        path.closeSubpath();
        for (double degrees : {call.start_degrees, call.start_degrees + sweep}) {
            const double a = degrees * pi / 180.0;
            sides.emplace_back(centre, centre + radius * QPointF(std::cos(a), -std::sin(a)));
        }
    }
    const auto from_outline = [&](QPointF p) {
        double nearest = radius == 0.0 ? qInf() : std::abs(QLineF(centre, p).length() - radius);
        for (const QLineF& side : sides) {
            const QPointF d = side.p2() - side.p1();
            const double t = std::clamp(
                QPointF::dotProduct(p - side.p1(), d) / QPointF::dotProduct(d, d), 0.0, 1.0);
            nearest = std::min(nearest, QLineF(side.pointAt(t), p).length());
        }
        return nearest;
    };
    set_reach(call);
    const QSize size(800, 520);
    QImage layer(size * ratio, QImage::Format_ARGB32_Premultiplied);
    QImage engine(size * ratio, QImage::Format_ARGB32_Premultiplied);
    for (QImage* image : {&layer, &engine}) {
        image->setDevicePixelRatio(ratio);
        image->fill(Qt::white);
    }
    {
        QPainter painter(&layer);
        paint(painter, call, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    {
        QPainter painter(&engine);
        QPen dotted(call.color.to_qcolor(), pen);
        dotted.setCapStyle(Qt::FlatCap);
        dotted.setDashPattern({1.0, 2.0});
        painter.setPen(dotted);
        painter.drawPath(path);
    }
    int inked = 0;
    int engine_inked = 0;
    int elsewhere = 0;
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            const bool mine = layer.pixel(x, y) != qRgb(255, 255, 255);
            const bool theirs = engine.pixel(x, y) != qRgb(255, 255, 255);
            inked += mine ? 1 : 0;
            engine_inked += theirs ? 1 : 0;
            elsewhere += mine && !theirs ? 1 : 0;
            // A dot's corner lies half a pen's diagonal from the outline.
            if (mine)
                QVERIFY2(from_outline(QPointF(x + 0.5, y + 0.5) / ratio) < 0.75 * pen + 1.0,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    QVERIFY(engine_inked > 200);
    QVERIFY2(std::abs(inked - engine_inked) <= engine_inked / 50,
             qPrintable(QStringLiteral("%1 against %2").arg(inked).arg(engine_inked)));
    QVERIFY2(elsewhere <= moved * inked, qPrintable(QString::number(elsewhere)));
}

void TestCanvas::render_draws_the_picture_the_window_shows_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("at the canvas's size") << 1;
    QTest::newRow("twice as large") << 2;
}

// Drawn again from the recorded calls on another painter, the picture is the one the layers
// show: the same colours at the same places, and nothing where the layers have nothing.
void TestCanvas::render_draws_the_picture_the_window_shows()
{
    QFETCH(int, scale);
    Fixture f;
    f.canvas.reset(colors::white);
    draw_overlapping_scene(f.canvas);
    const QImage shown = f.canvas.composite_image();
    QImage drawn(f.canvas.size() * scale, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    painter.scale(scale, scale);
    f.canvas.render(painter);
    painter.end();
    // Each pixel shown against the block of pixels it becomes, give or take a pixel: smoothed
    // edges, and aliased dots and hatch lines, land up to half a pixel apart at another scale.
    const auto matches = [&](int x, int y) {
        for (int dy = -1; dy <= scale; ++dy) {
            for (int dx = -1; dx <= scale; ++dx) {
                const QPoint at(x * scale + dx, y * scale + dy);
                if (drawn.rect().contains(at) &&
                    near(shown.pixelColor(x, y), drawn.pixelColor(at), 90))
                    return true;
            }
        }
        return false;
    };
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixelColor(x, y) == QColor(Qt::white))
                continue;
            ++inked;
            differing += matches(x, y) ? 0 : 1;
        }
    }
    QVERIFY(inked > 5000);
    QVERIFY2(differing < inked / 100,
             qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inked)));
    // Nothing more is drawn than shown. A one-pixel line on the diagonal takes one pixel a row
    // when aliased at the canvas's size, and its true width, nearer 1.4, when scaled.
    const int white = count_pixels_unlike(drawn, Qt::white);
    QVERIFY2(std::abs(white - inked * scale * scale) < inked * scale * scale / 4,
             qPrintable(QStringLiteral("%1 against %2").arg(white).arg(inked * scale * scale)));
}

void TestCanvas::text_hangs_below_right_of_its_position()
{
    Fixture f;
    const WorldPoint at{-3, 4};
    const WorldPoint next =
        f.canvas.text(Layer::overlay, at, QStringLiteral("A"), TextStyle{colors::black, 20});
    const QImage& overlay = f.canvas.overlay_image();
    const QPoint corner = f.canvas.to_pixel(at).toPoint();
    QRect ink;
    for (int y = 0; y < overlay.height(); ++y) {
        for (int x = 0; x < overlay.width(); ++x) {
            if (overlay.pixelColor(x, y).alpha() > 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.left() >= corner.x());
    QVERIFY(ink.top() >= corner.y());
    // A 20-point capital sits within about one line of the corner.
    QVERIFY(ink.bottom() < corner.y() + 40);
    QVERIFY(ink.right() < corner.x() + 30);
    // Only glyphs are drawn: the background behind the text stays transparent.
    QCOMPARE(overlay.pixelColor(corner.x() + 1, corner.y() + 1).alpha(), 0);
    // The next line starts one line down.
    QVERIFY(next.y < at.y - 1.0);
}

void TestCanvas::far_coordinates_are_clipped()
{
    Fixture f;
    const Stroke pen{colors::red, 6};
    f.canvas.line(Layer::overlay, {-1e6, -1e6}, {1e6, 1e6}, pen);
    QVERIFY(near(pixel_at(f.canvas, f.canvas.overlay_image(), {0, 0}), Qt::red));
    // Ends whose pixel distance no double holds, the line still drawn where it shows.
    f.canvas.clear_overlay();
    f.canvas.line(Layer::overlay, {-8e306, 0}, {8e306, 0}, pen);
    QVERIFY(near(pixel_at(f.canvas, f.canvas.overlay_image(), {0, 0}), Qt::red));
    // Beyond what a double can place on a pixel the line may go, but nothing breaks.
    f.canvas.line(Layer::overlay, {-1e30, 0}, {1e30, 0}, pen);
    f.canvas.line(Layer::overlay, {std::nan(""), 0}, {1, 1}, pen);
    f.canvas.arc(Layer::overlay, {1e20, 1e20}, 1e25, 1, 2, pen, Radii::both);
    const WorldPoint next =
        f.canvas.text(Layer::overlay, {1e30, -1e30}, QStringLiteral("B"), TextStyle{});
    f.canvas.dot(Layer::overlay, {std::numeric_limits<double>::infinity(), 0},
                 Stroke{colors::black, 6});
    QVERIFY(std::isfinite(next.y));
}

void TestCanvas::a_world_window_that_maps_nowhere_is_refused_data()
{
    QTest::addColumn<QList<double>>("edges");
    const double nan = std::nan("");
    QTest::newRow("a NaN edge") << QList<double>{nan, 10, 20, -10};
    QTest::newRow("a span too small for its pixels") << QList<double>{0, 1e-320, 1e-320, 0};
    QTest::newRow("a span too large for a double") << QList<double>{-1e308, 1e308, 1e308, -1e308};
    QTest::newRow("an infinite edge")
        << QList<double>{-std::numeric_limits<double>::infinity(), 10, 20, -10};
}

// The old mapping stays, and with it every point where it was.
void TestCanvas::a_world_window_that_maps_nowhere_is_refused()
{
    QFETCH(QList<double>, edges);
    Fixture f;
    const QPointF before = f.canvas.to_pixel({3, 4});
    f.canvas.set_world_window(edges[0], edges[1], edges[2], edges[3]);
    QCOMPARE(f.canvas.to_pixel({3, 4}), before);
    const WorldPoint back = f.canvas.to_world(before);
    QVERIFY(std::abs(back.x - 3) < 1e-9 && std::abs(back.y - 4) < 1e-9);
}

// What no screen asks for is still drawn, or refused, within bounds: a font beyond any display
// is drawn at the default 9 points; an arc of 1e300 radians is a whole circle; a canvas with no
// size has no picture to composite.
void TestCanvas::sizes_and_angles_no_screen_uses_stay_bounded()
{
    const WorldPoint at{-3, 4};
    Fixture huge;
    const WorldPoint after_huge =
        huge.canvas.text(Layer::overlay, at, QStringLiteral("A"), TextStyle{colors::black, 1e300});
    Fixture nine;
    const WorldPoint after_nine =
        nine.canvas.text(Layer::overlay, at, QStringLiteral("A"), TextStyle{colors::black, 9});
    QVERIFY(std::isfinite(after_huge.y));
    QCOMPARE(after_huge.y, after_nine.y);
    QVERIFY(test::count_pixels_unlike(huge.canvas.overlay_image(), QColor(0, 0, 0, 0)) > 0);
    QCOMPARE(huge.canvas.overlay_image(), nine.canvas.overlay_image());

    Fixture f;
    f.canvas.arc(Layer::overlay, {0, 0}, 5, 0.0, 1e300, Stroke{colors::red, 3});
    for (double a = 0; a < 2 * pi; a += pi / 3)
        QVERIFY(has_color_near(f.canvas, f.canvas.overlay_image(),
                               {5 * std::cos(a), 5 * std::sin(a)}, Qt::red, 2, 60));
    Canvas empty(nullptr, QSize(0, 40));
    empty.line(Layer::overlay, {0, 0}, {1, 1}, Stroke{colors::red});
    QVERIFY(empty.composite_image().isNull());
}

void TestCanvas::mouse_positions_arrive_in_world_units()
{
    struct Recorder : PointerHandler {
        QList<WorldPoint> downs;
        QList<WorldPoint> moves;
        QList<WorldPoint> ups;
        void mouse_down(WorldPoint at) override { downs << at; }
        void mouse_move(WorldPoint at) override { moves << at; }
        void mouse_up(WorldPoint at) override { ups << at; }
    } recorder;
    Shown f;
    f.view.set_pointer_handler(&recorder);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    const QPoint centre = f.canvas.to_pixel({0, 0}).toPoint();
    QTest::mousePress(&f.view, Qt::RightButton, {}, centre);
    QTest::mouseMove(&f.view, f.canvas.to_pixel({5, 5}).toPoint());
    QTest::mouseRelease(&f.view, Qt::RightButton, {}, f.canvas.to_pixel({5, 5}).toPoint());
    QCOMPARE(recorder.downs.size(), 1);
    QVERIFY(std::abs(recorder.downs[0].x) < 0.05 && std::abs(recorder.downs[0].y) < 0.05);
    QVERIFY(!recorder.moves.isEmpty());
    QCOMPARE(recorder.ups.size(), 1);
    QVERIFY(std::abs(recorder.ups[0].x - 5) < 0.05 && std::abs(recorder.ups[0].y - 5) < 0.05);
    // Positions come as single-precision values.
    QCOMPARE(recorder.ups[0].x, double(float(recorder.ups[0].x)));
}

void TestCanvas::too_large_for_layers_keeps_the_old_ones_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("beyond the layer budget") << QSize(9000, 8000);
    QTest::newRow("the widest a widget gets") << QSize(16777215, 16777215);
}

// A canvas that grows beyond what its layers may take keeps the layers it has, goes on drawing
// and erasing on them, and makes layers of its own size again once it is small enough.
void TestCanvas::too_large_for_layers_keeps_the_old_ones()
{
    QFETCH(QSize, size);
    Shown f;
    f.canvas.line(Layer::persistent, {-5, 0}, {5, 0}, Stroke{colors::red, 6});
    const QSize layers = f.canvas.persistent_image().size();

    f.view.resize(size);
    f.canvas.line(Layer::overlay, {-5, 3}, {5, 3}, Stroke{colors::blue, 6});
    QCOMPARE(f.canvas.persistent_image().size(), layers);
    QCOMPARE(f.canvas.overlay_image().size(), layers);
    QVERIFY(near(pixel_at(f.canvas, f.canvas.overlay_image(), {0, 3}), Qt::blue));
    f.canvas.clear_overlay();
    QCOMPARE(pixel_at(f.canvas, f.canvas.overlay_image(), {0, 3}).alpha(), 0);
    QVERIFY(near(pixel_at(f.canvas, f.canvas.persistent_image(), {0, 0}), Qt::red));
    // The erase of both layers keeps its record of damage to the layers' size too.
    f.canvas.clear_all();

    f.view.resize(400, 300);
    f.canvas.clear_overlay();
    QCOMPARE(f.canvas.persistent_image().deviceIndependentSize().toSize(), QSize(400, 300));
}

void TestCanvas::window_shows_the_overlay_over_the_persistent_layer_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("an image of the layers' format") << QStringLiteral("premultiplied");
    QTest::newRow("an opaque image, shifted") << QStringLiteral("opaque shifted");
    QTest::newRow("an image drawn on at twice the size") << QStringLiteral("scaled");
    QTest::newRow("the window, canvas off its corner") << QStringLiteral("window");
}

void TestCanvas::window_shows_the_overlay_over_the_persistent_layer()
{
    QFETCH(QString, target);
    QWidget window;
    window.resize(900, 600);
    auto* view = new CanvasView(&window);
    view->setGeometry(23, 11, 861, 560);
    Canvas& canvas = view->canvas();
    WorldFrame frame;
    load_world_frame(canvas, frame);
    if (target == QLatin1String("window")) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    draw_overlapping_scene(canvas);
    const QImage expected = canvas.composite_image().convertToFormat(QImage::Format_RGB32);

    if (target == QLatin1String("window")) {
        const auto canvas_on_screen = [&] {
            return window.screen()
                ->grabWindow(window.winId())
                .toImage()
                .copy(view->geometry())
                .convertToFormat(QImage::Format_RGB32);
        };
        QTRY_COMPARE(canvas_on_screen(), expected);
        return;
    }
    QImage shown;
    if (target == QLatin1String("scaled")) {
        QImage big(canvas.size() * 2, QImage::Format_ARGB32_Premultiplied);
        big.fill(Qt::black);
        QPainter painter(&big);
        painter.scale(2, 2);
        canvas.composite(painter, view->rect());
        painter.end();
        // The painter's own path: each layer pixel becomes a block of 2 x 2.
        shown = QImage(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                shown.setPixel(x, y, big.pixel(2 * x + 1, 2 * y + 1));
        }
    } else {
        const bool shifted = target == QLatin1String("opaque shifted");
        QImage image(canvas.size() + QSize(7, 5),
                     shifted ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.translate(shifted ? QPoint(7, 5) : QPoint(0, 0));
        // Two areas that meet, as a paint event's region has them.
        canvas.composite(painter, QRect(0, 0, 861, 300));
        canvas.composite(painter, QRect(0, 300, 861, 260));
        painter.end();
        shown = image.copy(QRect(shifted ? QPoint(7, 5) : QPoint(0, 0), canvas.size()));
    }
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), expected);
}

void TestCanvas::the_drawn_area_holds_every_pixel_drawn_data()
{
    QTest::addColumn<QString>("drawing");
    // How far beyond its ink a call may reach, in pixels: a line by half its pen and a pixel,
    // a label by a quarter of its line and two pixels round its advance and line.
    QTest::addColumn<int>("slack");
    QTest::newRow("a wide line") << QStringLiteral("wide line") << 4;
    QTest::newRow("a dotted line") << QStringLiteral("dotted line") << 3;
    QTest::newRow("a hatched sector") << QStringLiteral("sector") << 3;
    QTest::newRow("a label") << QStringLiteral("label") << 24;
    QTest::newRow("dots over the canvas's edge") << QStringLiteral("edge") << 4;
    QTest::newRow("both layers") << QStringLiteral("both layers") << 4;
}

// The box of what is drawn holds every pixel the calls drew, on both layers, and little more:
// it is the area a picture crops to.
void TestCanvas::the_drawn_area_holds_every_pixel_drawn()
{
    QFETCH(QString, drawing);
    QFETCH(int, slack);
    Fixture f;
    if (drawing == QLatin1String("wide line")) {
        f.canvas.line(Layer::overlay, {-6, -3}, {4, 5}, Stroke{colors::red, 6});
    } else if (drawing == QLatin1String("dotted line")) {
        f.canvas.line(Layer::persistent, {-12, 2}, {10, 2},
                      Stroke{colors::blue, 1, DashStyle::dot});
    } else if (drawing == QLatin1String("sector")) {
        f.canvas.arc(Layer::overlay, {3, -2}, 6, 0.4, 2.2, Stroke{palette_color(9)}, Radii::both,
                     Fill::hatched(palette_color(9)));
    } else if (drawing == QLatin1String("label")) {
        f.canvas.text(Layer::overlay, {-2, 6}, QStringLiteral("B'"), TextStyle{colors::black, 24});
    } else if (drawing == QLatin1String("edge")) {
        f.canvas.dot(Layer::persistent, {-20, 0}, Stroke{colors::red, 12});
        f.canvas.dot(Layer::overlay, {0, f.frame.top}, Stroke{colors::blue, 12});
    } else {
        f.canvas.line(Layer::persistent, {-15, -8}, {-9, -8}, Stroke{colors::red, 3});
        f.canvas.line(Layer::overlay, {6, 9}, {14, 4}, Stroke{colors::blue, 3});
    }
    const QRect ink = box_of(f.canvas.composite_image(), figure_ink);
    QVERIFY(!ink.isEmpty());
    const QRectF drawn = f.canvas.drawn_area();
    const QRectF whole(QPointF(0, 0), QSizeF(f.canvas.size()));
    QVERIFY2(drawn.contains(QRectF(ink)),
             qPrintable(QStringLiteral("%1 %2 %3 %4 against ink %5 %6 %7 %8")
                            .arg(drawn.left())
                            .arg(drawn.top())
                            .arg(drawn.right())
                            .arg(drawn.bottom())
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())));
    QVERIFY(QRectF(ink).adjusted(-slack, -slack, slack + 1, slack + 1).contains(drawn));
    QVERIFY(whole.contains(drawn));
}

void TestCanvas::the_drawn_area_leaves_out_the_grid_and_the_controls_data()
{
    QTest::addColumn<bool>("figure");
    QTest::addColumn<QString>("beside");
    QTest::newRow("the grid") << true << QStringLiteral("grid");
    QTest::newRow("a handle away from the figure") << true << QStringLiteral("handle");
    QTest::newRow("a line beyond the canvas") << true << QStringLiteral("beyond");
    QTest::newRow("an overlay drawn and cleared") << true << QStringLiteral("cleared");
    QTest::newRow("the figure kept as its pixels, a handle beside it")
        << true << QStringLiteral("kept as pixels");
    QTest::newRow("the grid and a handle alone") << false << QStringLiteral("grid and handle");
}

// What the grid, a handle, a line off the canvas or a cleared overlay add to the layers does
// not widen the drawn area beyond the figure's, nor does keeping a long picture as its pixels.
void TestCanvas::the_drawn_area_leaves_out_the_grid_and_the_controls()
{
    QFETCH(bool, figure);
    QFETCH(QString, beside);
    const auto draw_figure = [&](Canvas& canvas) {
        if (!figure)
            return;
        canvas.line(Layer::persistent, {-6, -3}, {4, 5}, Stroke{colors::red, 6});
        canvas.dot(Layer::overlay, {-1, -5}, Stroke{colors::blue, 4});
    };
    Fixture plain;
    draw_figure(plain.canvas);
    Fixture f;
    if (beside == QLatin1String("grid") || beside == QLatin1String("grid and handle"))
        f.canvas.set_grid(true);
    draw_figure(f.canvas);
    if (beside == QLatin1String("handle") || beside == QLatin1String("grid and handle")) {
        f.canvas.handle(Layer::overlay, {15, -10}, Stroke{colors::green, 20});
    } else if (beside == QLatin1String("beyond")) {
        // Off the canvas, within the margin drawing may reach.
        f.canvas.line(Layer::persistent, {-30, -5}, {-25, 10}, Stroke{colors::red, 6});
    } else if (beside == QLatin1String("cleared")) {
        f.canvas.clear_overlay();
        f.canvas.line(Layer::overlay, {-18, 11}, {18, -11}, Stroke{colors::blue, 6});
        f.canvas.clear_overlay();
        plain.canvas.clear_overlay();
    } else if (beside == QLatin1String("kept as pixels")) {
        f.canvas.handle(Layer::overlay, {15, -10}, Stroke{colors::green, 20});
        for (int i = 0; i < 20500; ++i)
            f.canvas.dot(Layer::overlay, {-1, -5}, Stroke{colors::blue, 4});
    }
    QCOMPARE(f.canvas.drawn_area(), plain.canvas.drawn_area());
    QCOMPARE(f.canvas.drawn_area().isEmpty(), !figure);
}

void TestCanvas::a_handle_shows_on_the_screen_and_not_in_pictures_data()
{
    QTest::addColumn<Layer>("layer");
    QTest::addColumn<bool>("kept_as_pixels");
    QTest::newRow("on the overlay") << Layer::overlay << false;
    QTest::newRow("on the persistent layer") << Layer::persistent << false;
    QTest::newRow("under a long picture kept as its pixels") << Layer::overlay << true;
}

void TestCanvas::a_handle_shows_on_the_screen_and_not_in_pictures()
{
    QFETCH(Layer, layer);
    QFETCH(bool, kept_as_pixels);
    Fixture f;
    const WorldPoint at{2, 3};
    f.canvas.line(layer, {-6, 3}, {10, 3}, Stroke{colors::blue, 6});
    f.canvas.handle(layer, at, Stroke{colors::green, 20});
    if (kept_as_pixels) {
        for (int i = 0; i < 20500; ++i)
            f.canvas.dot(layer, {-10, -5}, Stroke{colors::red, 4});
    }
    // On the screen: the green dot, 20 pixels across.
    QVERIFY(handle_green(pixel_at(f.canvas, f.canvas.composite_image(), at)));
    QVERIFY(handle_green(pixel_at(f.canvas, f.canvas.composite_image(), {at.x + 0.4, at.y})));
    const auto rendered = [&](std::optional<Controls> controls) {
        QImage out(f.canvas.size(), QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::black);
        QPainter painter(&out);
        if (controls)
            f.canvas.render(painter, QRectF(QPointF(0, 0), QSizeF(f.canvas.size())), *controls);
        else
            f.canvas.render(painter);
        return out;
    };
    for (const auto& [controls, shown] : {std::pair{std::optional<Controls>(), true},
                                          std::pair{std::optional(Controls::shown), true},
                                          std::pair{std::optional(Controls::left_out), false}}) {
        const QImage out = rendered(controls);
        QCOMPARE(handle_green(pixel_at(f.canvas, out, at)), shown);
        QCOMPARE(box_of(out, handle_green).isEmpty(), !shown);
        // The line beneath it is there either way.
        QVERIFY(
            near(pixel_at(f.canvas, out, {at.x, at.y}), shown ? QColor(0, 255, 0) : Qt::blue, 60));
        QVERIFY(near(pixel_at(f.canvas, out, {-4, 3}), Qt::blue, 60));
        if (kept_as_pixels)
            QVERIFY(near(pixel_at(f.canvas, out, {-10, -5}), Qt::red, 60));
    }
}

// A picture of part of the canvas: the background and the figure there, nothing beyond, the
// grid's lines within it.
void TestCanvas::render_of_an_area_draws_that_area_alone()
{
    Fixture f;
    f.canvas.set_grid(true);
    draw_overlapping_scene(f.canvas);
    const QImage shown = f.canvas.composite_image();
    const QRect area(200, 120, 300, 250);
    QImage out(f.canvas.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::black);
    QPainter painter(&out);
    f.canvas.render(painter, area, Controls::left_out);
    painter.end();
    int differing = 0;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const QColor c = out.pixelColor(x, y);
            if (!area.contains(x, y))
                QVERIFY2(c == QColor(Qt::black), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            else
                differing += near(c, shown.pixelColor(x, y), 90) ? 0 : 1;
        }
    }
    QVERIFY2(differing < area.width() * area.height() / 100,
             qPrintable(QString::number(differing)));
    // A grid line across the area.
    const QPointF grid_line = f.canvas.to_pixel({-5, 0});
    QVERIFY(area.contains(grid_line.toPoint()));
    QVERIFY(out.pixelColor(int(grid_line.x()), area.top() + 3) != QColor(Qt::white));
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
