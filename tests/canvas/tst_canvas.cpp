#include "canvas/canvas.h"
#include "tests/support/layers.h"
#include "screen/world_frame.h"

#include <QPainter>
#include <QPicture>
#include <QScreen>
#include <QtTest>

#include <cmath>
#include <numbers>

using namespace zukei;
using zukei::test::count_pixels_unlike;
using zukei::test::has_color_near;
using zukei::test::near;
using zukei::test::pixel_at;

namespace {

constexpr double pi = std::numbers::pi;

/// A canvas of the translation screen's created size with its frame and a white background.
struct Fixture {
    Canvas canvas;
    WorldFrame frame;

    Fixture()
    {
        canvas.resize(861, 560);
        load_world_frame(canvas, frame);
    }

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

/// Persistent and overlay drawings whose smoothed edges, hatch and text overlap, so that the
/// overlay's partly covered pixels are laid over the persistent layer's colours.
void draw_overlapping_scene(Canvas& canvas)
{
    canvas.set_persistent(true);
    canvas.set_pen_width(6);
    canvas.draw_line({-12, -6}, {9, 7}, colors::red);
    canvas.set_pen_width(1);
    canvas.set_fill_style(FillStyle::upward_diagonal);
    canvas.set_fill_color(palette_color(10));
    canvas.draw_circle({2, 0}, 7, palette_color(10), -0.3, -2.4);
    canvas.set_persistent(false);
    canvas.set_pen_width(6);
    canvas.draw_line({-10, 8}, {11, -5}, colors::blue);
    canvas.set_pen_width(1);
    canvas.set_dash_style(DashStyle::dot);
    canvas.set_fill_color(palette_color(12));
    canvas.draw_circle({-1, 1}, 6, palette_color(12), -1.0, -5.0);
    canvas.set_fill_style(FillStyle::transparent);
    canvas.set_dash_style(DashStyle::solid);
    canvas.set_font_size(20);
    canvas.set_text_position({0.5, 0.5});
    canvas.print_text(QStringLiteral("A'"));
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void line_pattern_follows_width_data();
    void line_pattern_follows_width();
    void wide_lines_have_round_ends();
    void overlay_clear_keeps_the_persistent_drawing();
    void persistent_clear_leaves_plain_back_color();
    void setting_back_color_erases_both_layers();
    void plot_point_is_a_disc_whatever_the_dash_style();
    void plot_point_at_width_one_is_one_pixel();
    void sector_covers_its_angles_data();
    void sector_covers_its_angles();
    void hatch_only_fills_closed_sectors_when_asked();
    void hatch_takes_every_eighth_rising_diagonal();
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
    f.canvas.set_pen_width(width);
    f.canvas.set_dash_style(dash);
    f.canvas.set_persistent(true);
    f.canvas.draw_line({-15, 0}, {15, 0}, colors::blue);
    f.canvas.set_persistent(false);
    const double fraction = f.inked_fraction(f.canvas.persistent_image());
    if (dotted) {
        QVERIFY2(fraction > 0.2 && fraction < 0.6, qPrintable(QString::number(fraction)));
    } else {
        QCOMPARE(fraction, 1.0);
    }
    QCOMPARE(f.canvas.dash_style(), dash);
}

void TestCanvas::wide_lines_have_round_ends()
{
    Fixture f;
    f.canvas.set_pen_width(10);
    f.canvas.draw_line({0, 0}, {5, 0}, colors::red);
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
    f.canvas.set_pen_width(6);
    f.canvas.set_persistent(true);
    f.canvas.draw_line({-10, -5}, {10, -5}, colors::red);
    f.canvas.set_persistent(false);
    const QImage persistent_before = f.canvas.persistent_image();
    f.canvas.draw_line({0, -10}, {0, 10}, colors::blue);
    QVERIFY(has_color_near(f.canvas, f.canvas.composite_image(), {0, -5}, Qt::blue));

    f.canvas.clear();

    QCOMPARE(f.canvas.persistent_image(), persistent_before);
    QCOMPARE(test::count_pixels_unlike(f.canvas.overlay_image(), QColor(0, 0, 0, 0)), 0);
    QCOMPARE(f.canvas.composite_image(), persistent_before);
    QVERIFY(near(pixel_at(f.canvas, f.canvas.composite_image(), {0, -5}), Qt::red));
}

void TestCanvas::persistent_clear_leaves_plain_back_color()
{
    Fixture f;
    f.canvas.set_pen_width(6);
    f.canvas.set_persistent(true);
    f.canvas.draw_line({-10, -5}, {10, -5}, colors::red);
    f.canvas.set_persistent(false);
    f.canvas.draw_line({0, -10}, {0, 10}, colors::blue);

    f.canvas.set_persistent(true);
    f.canvas.clear();
    f.canvas.set_persistent(false);

    QCOMPARE(test::count_pixels_unlike(f.canvas.composite_image(), Qt::white), 0);
}

void TestCanvas::setting_back_color_erases_both_layers()
{
    Fixture f;
    f.canvas.set_pen_width(6);
    f.canvas.draw_line({-10, 0}, {10, 0}, colors::blue);
    f.canvas.set_back_color(Color{10, 20, 30});
    QCOMPARE(test::count_pixels_unlike(f.canvas.composite_image(), QColor(10, 20, 30)), 0);
    f.canvas.set_persistent(true);
    f.canvas.clear();
    QCOMPARE(pixel_at(f.canvas, f.canvas.persistent_image(), {0, 0}), QColor(10, 20, 30));
}

void TestCanvas::plot_point_is_a_disc_whatever_the_dash_style()
{
    Fixture f;
    f.canvas.set_dash_style(DashStyle::dot);
    f.canvas.set_pen_width(20);
    f.canvas.plot_point({2, 3}, colors::green);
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

void TestCanvas::plot_point_at_width_one_is_one_pixel()
{
    Fixture f;
    f.canvas.plot_point({1, 1}, colors::black);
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
    f.canvas.set_fill_style(FillStyle::upward_diagonal);
    f.canvas.set_fill_color(palette_color(9));
    f.canvas.set_dash_style(DashStyle::dot);
    f.canvas.draw_circle(centre, radius, palette_color(9), -from_degrees * pi / 180,
                         -to_degrees * pi / 180);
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
    hatched.canvas.set_fill_style(FillStyle::upward_diagonal);
    hatched.canvas.set_fill_color(palette_color(5));
    hatched.canvas.draw_circle({0, 0}, 8, palette_color(5), -pi / 6, -pi / 2);

    Fixture outlined;
    outlined.canvas.set_fill_style(FillStyle::transparent);
    outlined.canvas.draw_circle({0, 0}, 8, palette_color(5), -pi / 6, -pi / 2);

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
    f.canvas.set_persistent(true);
    f.canvas.set_pen_width(6);
    f.canvas.draw_line({-12, 3}, {12, 3}, colors::black); // earlier drawing under the hatch
    f.canvas.set_persistent(false);
    f.canvas.set_pen_width(1);
    f.canvas.set_fill_style(FillStyle::upward_diagonal);
    f.canvas.set_fill_color(palette_color(9));
    f.canvas.draw_circle({0, 0}, 9, palette_color(9), -0.2, -2.9);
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
    f.canvas.set_back_color(colors::white);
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
    f.canvas.set_font_size(20);
    f.canvas.set_fore_color(colors::black);
    const WorldPoint at{-3, 4};
    f.canvas.set_text_position(at);
    f.canvas.print_text(QStringLiteral("A"));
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
    // The position moves down one line.
    QVERIFY(f.canvas.text_position().y < at.y - 1.0);
}

void TestCanvas::far_coordinates_are_clipped()
{
    Fixture f;
    f.canvas.set_pen_width(6);
    f.canvas.draw_line({-1e6, -1e6}, {1e6, 1e6}, colors::red);
    QVERIFY(near(pixel_at(f.canvas, f.canvas.overlay_image(), {0, 0}), Qt::red));
    // Ends whose pixel distance no double holds, the line still drawn where it shows.
    f.canvas.clear();
    f.canvas.draw_line({-8e306, 0}, {8e306, 0}, colors::red);
    QVERIFY(near(pixel_at(f.canvas, f.canvas.overlay_image(), {0, 0}), Qt::red));
    // Beyond what a double can place on a pixel the line may go, but nothing breaks.
    f.canvas.draw_line({-1e30, 0}, {1e30, 0}, colors::red);
    f.canvas.draw_line({std::nan(""), 0}, {1, 1}, colors::red);
    f.canvas.draw_circle({1e20, 1e20}, 1e25, colors::red, -1, -2);
    f.canvas.set_text_position({1e30, -1e30});
    f.canvas.print_text(QStringLiteral("B"));
    f.canvas.plot_point({std::numeric_limits<double>::infinity(), 0});
    QVERIFY(std::isfinite(f.canvas.text_position().y));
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
// keeps the size it had; an arc of 1e300 radians is a whole circle; a canvas with no size has
// no picture to composite.
void TestCanvas::sizes_and_angles_no_screen_uses_stay_bounded()
{
    Fixture f;
    f.canvas.set_font_size(12);
    f.canvas.set_font_size(1e300);
    QCOMPARE(f.canvas.font_size(), 12.0);
    f.canvas.set_pen_width(3);
    f.canvas.draw_circle({0, 0}, 5, colors::red, 0.0, 1e300);
    for (double a = 0; a < 2 * pi; a += pi / 3)
        QVERIFY(has_color_near(f.canvas, f.canvas.overlay_image(),
                               {5 * std::cos(a), 5 * std::sin(a)}, Qt::red, 2, 60));
    Canvas empty;
    empty.resize(0, 40);
    empty.draw_line({0, 0}, {1, 1}, colors::red);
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
    Fixture f;
    f.canvas.set_pointer_handler(&recorder);
    f.canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.canvas));
    const QPoint centre = f.canvas.to_pixel({0, 0}).toPoint();
    QTest::mousePress(&f.canvas, Qt::RightButton, {}, centre);
    QTest::mouseMove(&f.canvas, f.canvas.to_pixel({5, 5}).toPoint());
    QTest::mouseRelease(&f.canvas, Qt::RightButton, {}, f.canvas.to_pixel({5, 5}).toPoint());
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
    Fixture f;
    f.canvas.set_persistent(true);
    f.canvas.set_pen_width(6);
    f.canvas.draw_line({-5, 0}, {5, 0}, colors::red);
    f.canvas.set_persistent(false);
    const QSize layers = f.canvas.persistent_image().size();

    f.canvas.resize(size);
    f.canvas.draw_line({-5, 3}, {5, 3}, colors::blue);
    QCOMPARE(f.canvas.persistent_image().size(), layers);
    QCOMPARE(f.canvas.overlay_image().size(), layers);
    QVERIFY(near(pixel_at(f.canvas, f.canvas.overlay_image(), {0, 3}), Qt::blue));
    f.canvas.clear();
    QCOMPARE(pixel_at(f.canvas, f.canvas.overlay_image(), {0, 3}).alpha(), 0);
    QVERIFY(near(pixel_at(f.canvas, f.canvas.persistent_image(), {0, 0}), Qt::red));
    // The erase of both layers keeps its record of damage to the layers' size too.
    f.canvas.set_persistent(true);
    f.canvas.clear();
    f.canvas.set_persistent(false);

    f.canvas.resize(400, 300);
    f.canvas.clear();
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
    auto* canvas = new Canvas(&window);
    canvas->setGeometry(23, 11, 861, 560);
    WorldFrame frame;
    load_world_frame(*canvas, frame);
    if (target == QLatin1String("window")) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    draw_overlapping_scene(*canvas);
    const QImage expected = canvas->composite_image().convertToFormat(QImage::Format_RGB32);

    if (target == QLatin1String("window")) {
        const auto canvas_on_screen = [&] {
            return window.screen()
                ->grabWindow(window.winId())
                .toImage()
                .copy(canvas->geometry())
                .convertToFormat(QImage::Format_RGB32);
        };
        QTRY_COMPARE(canvas_on_screen(), expected);
        return;
    }
    QImage shown;
    if (target == QLatin1String("scaled")) {
        QImage big(canvas->size() * 2, QImage::Format_ARGB32_Premultiplied);
        big.fill(Qt::black);
        QPainter painter(&big);
        painter.scale(2, 2);
        canvas->composite(painter, canvas->rect());
        painter.end();
        // The painter's own path: each layer pixel becomes a block of 2 x 2.
        shown = QImage(canvas->size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                shown.setPixel(x, y, big.pixel(2 * x + 1, 2 * y + 1));
        }
    } else {
        const bool shifted = target == QLatin1String("opaque shifted");
        QImage image(canvas->size() + QSize(7, 5),
                     shifted ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.translate(shifted ? QPoint(7, 5) : QPoint(0, 0));
        // Two areas that meet, as a paint event's region has them.
        canvas->composite(painter, QRect(0, 0, 861, 300));
        canvas->composite(painter, QRect(0, 300, 861, 260));
        painter.end();
        shown = image.copy(QRect(shifted ? QPoint(7, 5) : QPoint(0, 0), canvas->size()));
    }
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), expected);
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
