/*
 * Checks `draw_triangle` by painting on a canvas and reading back the pixels of its layer images,
 * and checks `tilt_pen_width` by its return value. Each drawing test builds its own `Fixture`, so
 * no ink carries over between tests or data rows. Colour and thickness are sampled on the side
 * b-c, labels as dark ink beside each vertex. Qt Test runs a `_data` slot first, then the slot of
 * the same name once per row, with `QFETCH` reading columns by name.
 */
#include "canvas/canvas.h"
#include "tests/support/layers.h"
#include "screen/triangle.h"
#include "screen/world_frame.h"

#include <QtTest>

#include <numbers>

using namespace zukei;
using zukei::test::has_color_near;
using zukei::test::near;

namespace {

struct Fixture {
    Canvas canvas{nullptr, QSize(861, 560)};
    WorldFrame frame;
    Fixture() { load_world_frame(canvas, frame); }
};

// Side b-c is level, so a vertical run of pixels across it measures the pen directly. Its midpoint
// is x = (-16 - 2) / 2 = -9, far enough from the corners that no other side enters the scan.
const WorldPoint a{-11, 2};
const WorldPoint b{-16, -8};
const WorldPoint c{-2, -8};

/// Width in device pixels of the ink crossing the horizontal side b-c at world x = -9.
int side_thickness(const Canvas& canvas, const QImage& image)
{
    const QPointF mid = canvas.to_pixel({-9, -8});
    int count = 0;
    // The 21 rows leave room on both sides of the widest pen tested, 7 pixels. Pixels of about
    // half opacity or less are not counted, so faint edges do not add to the width.
    for (int y = int(mid.y()) - 10; y <= int(mid.y()) + 10; ++y)
        count += image.pixelColor(int(mid.x()), y).alpha() > 128 ? 1 : 0;
    return count;
}

/// The bounding box of ink of `color` near the label corner of `vertex`.
QRect label_ink(const Canvas& canvas, const QImage& image, WorldPoint vertex)
{
    const QPoint corner = canvas.to_pixel(vertex + label_offset).toPoint();
    QRect ink;
    // The 40 by 40 window starts 5 pixels above and left of the corner, so ink straying that way
    // reaches the caller's position check instead of going unseen.
    for (int y = corner.y() - 5; y < corner.y() + 35; ++y) {
        for (int x = corner.x() - 5; x < corner.x() + 35; ++x) {
            const QColor p = image.pixelColor(x, y);
            // Requiring all three channels to be dark keeps the sides out of the box: pure red
            // fails on its red channel, 255.
            if (p.alpha() > 128 && p.red() < 90 && p.green() < 90 && p.blue() < 90)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

} // namespace

class TestTriangle : public QObject {
    Q_OBJECT

private slots:
    void plain_form_draws_red_six_pixel_sides_and_labels();
    void plain_form_sides_are_solid();
    void forms_draw_on_the_layer_given_data();
    void forms_draw_on_the_layer_given();
    void tilt_gives_the_pen_width_data();
    void tilt_gives_the_pen_width();
    void reflection_form_colours_and_width_data();
    void reflection_form_colours_and_width();
};

void TestTriangle::plain_form_draws_red_six_pixel_sides_and_labels()
{
    Fixture f;
    draw_triangle(f.canvas, Layer::overlay, a, b, c, false);
    const QImage& overlay = f.canvas.overlay_image();
    QVERIFY(has_color_near(f.canvas, overlay, {-9, -8}, Qt::red, 1, 10));
    QCOMPARE(side_thickness(f.canvas, overlay), 6);
    for (const WorldPoint& v : {a, b, c}) {
        const QRect ink = label_ink(f.canvas, overlay, v);
        const QPoint corner = f.canvas.to_pixel(v + label_offset).toPoint();
        QVERIFY2(!ink.isEmpty(), "label drawn");
        QVERIFY(ink.left() >= corner.x() - 1 && ink.top() >= corner.y() - 1);
    }
}

void TestTriangle::plain_form_sides_are_solid()
{
    Fixture f;
    draw_triangle(f.canvas, Layer::overlay, a, b, c, true);
    const QImage& overlay = f.canvas.overlay_image();
    // Radius 0 stops a neighbouring pixel from hiding a gap. At 861 / 40 = 21.525 pixels per unit,
    // a step of 0.1 is about 2 pixels, and the walk stays one unit inside both corners.
    for (double x = -15; x <= -3; x += 0.1)
        QVERIFY2(has_color_near(f.canvas, overlay, {x, -8}, Qt::red, 0, 10),
                 qPrintable(QString::number(x)));
}

void TestTriangle::forms_draw_on_the_layer_given_data()
{
    QTest::addColumn<bool>("reflection");
    QTest::addColumn<Layer>("layer");
    QTest::newRow("plain form, persistent") << false << Layer::persistent;
    QTest::newRow("reflection form, persistent") << true << Layer::persistent;
    QTest::newRow("plain form, overlay") << false << Layer::overlay;
    QTest::newRow("reflection form, overlay") << true << Layer::overlay;
}

void TestTriangle::forms_draw_on_the_layer_given()
{
    QFETCH(bool, reflection);
    QFETCH(Layer, layer);
    Fixture f;
    // The argument after the points picks the overload: a double tilt gives the reflection form, a
    // bool the plain one.
    if (reflection)
        draw_triangle(f.canvas, layer, a, b, c, 0.0, true);
    else
        draw_triangle(f.canvas, layer, a, b, c, true);
    // It drew on the layer given, and not on the other.
    const int overlay_ink = test::count_pixels_unlike(f.canvas.overlay_image(), QColor(0, 0, 0, 0));
    // An untouched overlay is transparent and an untouched persistent layer white, so each count
    // needs its own background.
    const int persistent_ink = test::count_pixels_unlike(f.canvas.persistent_image(), Qt::white);
    if (layer == Layer::persistent) {
        QCOMPARE(overlay_ink, 0);
        QVERIFY(persistent_ink > 0);
    } else {
        QCOMPARE(persistent_ink, 0);
        QVERIFY(overlay_ink > 0);
    }
}

void TestTriangle::tilt_gives_the_pen_width_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<int>("width");
    constexpr double pi = std::numbers::pi;
    // The finite rows agree with 4 - 3 sin(tilt) cut down to a whole number: pi / 6 gives 2.5, so
    // 2. For pi the computed sine is about 1.2e-16, which leaves the result just under 4, so 3.
    QTest::newRow("flat") << 0.0 << 4;
    QTest::newRow("edge-on, turned a quarter") << -pi / 2 << 7;
    QTest::newRow("a sixth of a turn the other way") << pi / 6 << 2;
    QTest::newRow("a quarter the other way") << pi / 2 << 1;
    QTest::newRow("half a turn, whose sine rounds to just above 0") << pi << 3;
    // A NaN tilt must give the same width as a flat one.
    QTest::newRow("not a number") << std::nan("") << 4;
}

void TestTriangle::tilt_gives_the_pen_width()
{
    QFETCH(double, tilt);
    QFETCH(int, width);
    QCOMPARE(tilt_pen_width(tilt), width);
}

void TestTriangle::reflection_form_colours_and_width_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<bool>("image");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("width");
    // The widths repeat those of `tilt_gives_the_pen_width_data` for the same tilts, here measured
    // in drawn ink.
    QTest::newRow("triangle, flat") << 0.0 << false << QColor(Qt::red) << 4;
    QTest::newRow("image, flat") << 0.0 << true << QColor(Qt::blue) << 4;
    QTest::newRow("image, turned") << -std::numbers::pi / 2 << true << QColor(Qt::blue) << 7;
}

void TestTriangle::reflection_form_colours_and_width()
{
    QFETCH(double, tilt);
    QFETCH(bool, image);
    QFETCH(QColor, color);
    QFETCH(int, width);
    Fixture f;
    draw_triangle(f.canvas, Layer::overlay, a, b, c, tilt, image);
    const QImage& overlay = f.canvas.overlay_image();
    QVERIFY(has_color_near(f.canvas, overlay, {-9, -8}, color, 1, 10));
    QCOMPARE(side_thickness(f.canvas, overlay), width);
}

// The moc file must be included after the class, because a `Q_OBJECT` class defined in a .cpp has
// its meta-object code compiled there.
QTEST_MAIN(TestTriangle)
#include "tst_triangle.moc"
