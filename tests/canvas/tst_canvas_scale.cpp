// The canvas at a window's scale: pens, dots, text and the hatch grow with it, a rescale keeps
// the picture, and the squared grid lies on whole world units.

#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "tests/support/layers.h"
#include "screen/world_frame.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using namespace zukei;
using zukei::test::pixel_at;

namespace {

/// A canvas of the translation screen's created size at `scale`, with its frame.
struct Scaled {
    CanvasView view;
    Canvas& canvas = view.canvas();
    WorldFrame frame;

    explicit Scaled(double scale)
    {
        view.resize(861, 560);
        view.rescale(scale, QRect(0, 0, qRound(861 * scale), qRound(560 * scale)));
        load_world_frame(canvas, frame);
        // Makes the layers, as the first drawing does; the line itself lies off the canvas.
        canvas.line(Layer::overlay, {-500, -500}, {-501, -500}, Stroke{});
    }
};

bool inked(QColor c)
{
    return c.alpha() > 128 && (c.red() < 128 || c.green() < 128 || c.blue() < 128);
}

/// How many pixels of column `x` (world) near world y = `y` carry ink.
int thickness(const Canvas& canvas, const QImage& image, double x, double y)
{
    const QPoint centre = canvas.to_pixel({x, y}).toPoint();
    int n = 0;
    for (int dy = -40; dy <= 40; ++dy) {
        const QPoint p = centre + QPoint(0, dy);
        if (image.rect().contains(p) && inked(image.pixelColor(p)))
            ++n;
    }
    return n;
}

/// The inked pixels of row world y = `y` from x = -10 to 10, as the lengths of the ink runs
/// and of the gaps between them.
struct Runs {
    QList<int> ink;
    QList<int> gaps;
};

Runs runs_along(const Canvas& canvas, const QImage& image, double y)
{
    const int row = int(std::floor(canvas.to_pixel({0, y}).y()));
    const int from = int(canvas.to_pixel({-10, y}).x());
    const int to = int(canvas.to_pixel({10, y}).x());
    Runs runs;
    int length = 0;
    bool in_ink = false;
    for (int x = from; x < to; ++x) {
        const bool now = inked(image.pixelColor(x, row));
        if (now != in_ink && length > 0) {
            (in_ink ? runs.ink : runs.gaps) << length;
            length = 0;
        }
        in_ink = now;
        ++length;
    }
    return runs;
}

double median(QList<int> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

class TestCanvasScale : public QObject {
    Q_OBJECT

private slots:
    void pens_grow_with_the_scale_data();
    void pens_grow_with_the_scale();
    void a_dotted_line_stays_dotted_data();
    void a_dotted_line_stays_dotted();
    void dots_and_text_grow_with_the_scale();
    void the_hatch_grows_with_the_scale();
    void a_rescale_keeps_the_picture();
    void the_grid_lies_on_whole_units_data();
    void the_grid_lies_on_whole_units();
    void the_grid_stays_beneath_the_figure();
    void the_grid_goes_from_a_picture_kept_as_its_pixels();
};

void TestCanvasScale::pens_grow_with_the_scale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("pen");
    QTest::newRow("6 pixels at scale 1") << 1.0 << 6;
    QTest::newRow("6 pixels at scale 2") << 2.0 << 6;
    QTest::newRow("6 pixels at scale 3.5") << 3.5 << 6;
    QTest::newRow("2 pixels at scale 2") << 2.0 << 2;
    QTest::newRow("1 pixel at scale 3") << 3.0 << 1;
}

void TestCanvasScale::pens_grow_with_the_scale()
{
    QFETCH(double, scale);
    QFETCH(int, pen);
    Scaled s(scale);
    s.canvas.line(Layer::overlay, {-10, 0.3}, {10, 0.3}, Stroke{colors::red, pen});
    const int drawn = thickness(s.canvas, s.canvas.overlay_image(), 0, 0.3);
    QVERIFY2(std::abs(drawn - pen * scale) <= 1.5, qPrintable(QString::number(drawn)));
}

void TestCanvasScale::a_dotted_line_stays_dotted_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 2") << 2.0;
    QTest::newRow("scale 3") << 3.0;
}

void TestCanvasScale::a_dotted_line_stays_dotted()
{
    QFETCH(double, scale);
    Scaled s(scale);
    s.canvas.line(Layer::overlay, {-10, 0.3}, {10, 0.3}, Stroke{colors::blue, 1, DashStyle::dot});
    const Runs runs = runs_along(s.canvas, s.canvas.overlay_image(), 0.3);
    // A dot one pen wide, a gap of two, each as wide as the scale.
    QVERIFY(runs.ink.size() > 20);
    QCOMPARE(median(runs.ink), scale);
    QCOMPARE(median(runs.gaps), 2 * scale);
    // A 6-pixel pen draws it solid at any scale.
    s.canvas.clear_overlay();
    s.canvas.line(Layer::overlay, {-10, 0.3}, {10, 0.3}, Stroke{colors::blue, 6, DashStyle::dot});
    QCOMPARE(runs_along(s.canvas, s.canvas.overlay_image(), 0.3).gaps.size(), 0);
}

void TestCanvasScale::dots_and_text_grow_with_the_scale()
{
    const auto measure = [](double scale) {
        Scaled s(scale);
        s.canvas.dot(Layer::overlay, {-5, 0}, Stroke{colors::green, 20});
        s.canvas.text(Layer::overlay, {5, 2}, QStringLiteral("A"), TextStyle{colors::black, 20});
        const QImage& image = s.canvas.overlay_image();
        const int dot = thickness(s.canvas, image, -5, 0);
        QRect glyph;
        const QRect area(s.canvas.to_pixel({4.5, 2.5}).toPoint(),
                         s.canvas.to_pixel({9, -2}).toPoint());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (inked(image.pixelColor(x, y)))
                    glyph |= QRect(x, y, 1, 1);
            }
        }
        return std::pair{dot, glyph.height()};
    };
    const auto [dot1, text1] = measure(1.0);
    const auto [dot2, text2] = measure(2.0);
    QVERIFY(std::abs(dot1 - 20) <= 1);
    QVERIFY(std::abs(dot2 - 40) <= 2);
    QVERIFY2(text1 > 10 && std::abs(text2 - 2 * text1) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(text1).arg(text2)));
}

void TestCanvasScale::the_hatch_grows_with_the_scale()
{
    for (double scale : {1.0, 2.0}) {
        Scaled s(scale);
        s.canvas.arc(Layer::overlay, {0, 0}, 9, 0.0001, std::numbers::pi / 2,
                     Stroke{palette_color(9)}, Radii::both, Fill::hatched(palette_color(9)));
        const Runs runs = runs_along(s.canvas, s.canvas.overlay_image(), 3);
        QVERIFY(runs.gaps.size() > 4);
        // The hatch lines are 8 pixels apart along a row, times the scale.
        QCOMPARE(median(runs.ink) + median(runs.gaps), 8 * scale);
    }
}

void TestCanvasScale::a_rescale_keeps_the_picture()
{
    Scaled s(1.0);
    const Stroke red{colors::red, 6};
    const Stroke blue{colors::blue, 6};
    s.canvas.line(Layer::persistent, {-10, -8}, {10, -8}, red);
    s.canvas.line(Layer::overlay, {-10, 4}, {10, 4}, blue);
    const QImage before = s.canvas.composite_image();

    s.view.rescale(2.0, QRect(0, 0, 1722, 1120));
    QCOMPARE(s.canvas.pixels_per_unit(), 2 * 861 / 40.0);
    QCOMPARE(thickness(s.canvas, s.canvas.persistent_image(), 0, -8), 12);
    QCOMPARE(thickness(s.canvas, s.canvas.overlay_image(), 0, 4), 12);
    // An overlay clear still leaves the persistent picture, scaled.
    s.canvas.clear_overlay();
    QCOMPARE(thickness(s.canvas, s.canvas.overlay_image(), 0, 4), 0);
    QCOMPARE(thickness(s.canvas, s.canvas.composite_image(), 0, -8), 12);
    s.canvas.line(Layer::overlay, {-10, 4}, {10, 4}, blue);

    // And back: every pixel as before.
    s.view.rescale(1.0, QRect(0, 0, 861, 560));
    load_world_frame(s.canvas, s.frame); // as a designed resize would; the picture goes
    QCOMPARE(s.canvas.scale(), 1.0);
    s.canvas.line(Layer::persistent, {-10, -8}, {10, -8}, red);
    s.canvas.line(Layer::overlay, {-10, 4}, {10, 4}, blue);
    QCOMPARE(s.canvas.composite_image(), before);
}

void TestCanvasScale::the_grid_lies_on_whole_units_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 2") << 2.0;
    QTest::newRow("scale 3.5") << 3.5;
}

void TestCanvasScale::the_grid_lies_on_whole_units()
{
    QFETCH(double, scale);
    Scaled s(scale);
    s.canvas.set_grid(true);
    const QImage& image = s.canvas.persistent_image();
    const int row = int(s.canvas.to_pixel({0, 0.5}).y());
    const auto grey_columns = [&](double x) {
        const int centre = int(s.canvas.to_pixel({x, 0}).x());
        int n = 0;
        for (int px = centre - 6; px <= centre + 6; ++px)
            n += image.pixelColor(px, row) != QColor(Qt::white) ? 1 : 0;
        return n;
    };
    for (double x : {-19.0, -7.0, 3.0, 12.0, 19.0}) {
        // A crisp line as wide as the scale, no blur beside it.
        QVERIFY2(std::abs(grey_columns(x) - scale) <= 0.5 + (scale != std::floor(scale)),
                 qPrintable(QStringLiteral("x = %1: %2").arg(x).arg(grey_columns(x))));
    }
    const QColor minor = pixel_at(s.canvas, image, {3, 0.5});
    const QColor major = pixel_at(s.canvas, image, {5, 0.5});
    QVERIFY(major.red() < minor.red());
    QCOMPARE(pixel_at(s.canvas, image, {3.5, 0.5}), QColor(Qt::white));
    // Off: a white layer again.
    s.canvas.set_grid(false);
    QCOMPARE(pixel_at(s.canvas, image, {3, 0.5}), QColor(Qt::white));
}

void TestCanvasScale::the_grid_stays_beneath_the_figure()
{
    Scaled s(1.0);
    s.canvas.line(Layer::persistent, {-10, 3}, {10, 3}, Stroke{colors::red, 6});
    s.canvas.set_grid(true); // turned on over a figure already drawn
    const QColor on_line = pixel_at(s.canvas, s.canvas.persistent_image(), {3, 3});
    QVERIFY(on_line.red() > 200 && on_line.green() < 60);
    QVERIFY(pixel_at(s.canvas, s.canvas.persistent_image(), {3, 8.5}) != QColor(Qt::white));
    // A clear of both layers lays it again by itself.
    s.canvas.clear_all();
    QVERIFY(pixel_at(s.canvas, s.canvas.persistent_image(), {3, 8.5}) != QColor(Qt::white));
    QCOMPARE(pixel_at(s.canvas, s.canvas.persistent_image(), {3, 3}).red(),
             pixel_at(s.canvas, s.canvas.persistent_image(), {3, 8.5}).red());
}

// A long picture without a clear is kept as its pixels; the grid beneath it stays out of them,
// so that turning it off takes it away and turning it on lays it again, under the figure.
void TestCanvasScale::the_grid_goes_from_a_picture_kept_as_its_pixels()
{
    Scaled s(1.0);
    s.canvas.set_grid(true);
    s.canvas.line(Layer::persistent, {-10, 3}, {10, 3}, Stroke{colors::red, 6});
    for (int i = 0; i < 20500; ++i)
        s.canvas.dot(Layer::persistent, {-15, -8}, Stroke{colors::blue, 2});
    const WorldPoint grid_line{3, 8};
    QVERIFY(pixel_at(s.canvas, s.canvas.persistent_image(), grid_line) != QColor(Qt::white));
    s.canvas.set_grid(false);
    QCOMPARE(pixel_at(s.canvas, s.canvas.persistent_image(), grid_line), QColor(Qt::white));
    const QColor on_line = pixel_at(s.canvas, s.canvas.persistent_image(), {3, 3});
    QVERIFY(on_line.red() > 200 && on_line.green() < 60);
    s.canvas.set_grid(true);
    QVERIFY(pixel_at(s.canvas, s.canvas.persistent_image(), grid_line) != QColor(Qt::white));
    QVERIFY(pixel_at(s.canvas, s.canvas.persistent_image(), {3, 3}).red() > 200);
}

QTEST_MAIN(TestCanvasScale)
#include "tst_canvas_scale.moc"
