// At a scale factor of 2 (run with QT_SCALE_FACTOR=2): windows and controls are twice as
// large in device pixels, the layers hold twice the pixels on each axis and are drawn at that
// resolution, so that lines, dots, hatches and labels are the picture of scale 1, only
// sharper; world units, the frame and the hit radius stay as they are.

#include "tests/desktop/desktop_windows.h"
#include "canvas/canvas_view.h"
#include "screen/triangle.h"
#include "screen/world_frame.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>
#include <cmath>

using namespace zukei;
using namespace zukei::test;

namespace {

constexpr double ratio = 2.0;

/// How much ink a pixel holds: its opacity on a transparent overlay, its darkness on a white
/// persistent layer.
double ink(QRgb pixel, bool on_white)
{
    if (!on_white)
        return qAlpha(pixel) / 255.0;
    const int lightest = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return (255 - lightest) / 255.0;
}

struct Profile {
    double width = 0; ///< the ink summed across the line, in device pixels
    int partial = 0;  ///< pixels partly inked: the line's edges
};

/// The ink across a line at device pixel `at`, over `reach` device pixels either side, along
/// a column (`vertical`) or a row.
Profile across(const QImage& image, QPoint at, bool vertical, bool on_white, int reach = 24)
{
    Profile profile;
    for (int i = -reach; i <= reach; ++i) {
        const QPoint p = vertical ? at + QPoint(0, i) : at + QPoint(i, 0);
        if (!image.rect().contains(p))
            continue;
        const double amount = ink(image.pixel(p), on_white);
        profile.width += amount;
        if (amount > 0.05 && amount < 0.95)
            ++profile.partial;
    }
    return profile;
}

QPoint device_pixel(const Canvas& canvas, WorldPoint at)
{
    const QPointF logical = canvas.to_pixel(at);
    return QPoint(int(std::floor(logical.x() * ratio)), int(std::floor(logical.y() * ratio)));
}

/// Runs of inked pixels along `length` device pixels of row `y` from `x`.
int ink_runs(const QImage& image, int x, int y, int length, bool on_white)
{
    int runs = 0;
    bool inside = false;
    for (int i = 0; i < length; ++i) {
        const bool inked = ink(image.pixel(x + i, y), on_white) > 0.3;
        if (inked && !inside)
            ++runs;
        inside = inked;
    }
    return runs;
}

/// A canvas on its own window, shown so that it has the screen's pixel ratio.
struct BareCanvas {
    BareCanvas()
    {
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        canvas.set_world_window(-20, 15, 20, -15);
        canvas.reset(colors::white);
    }
    CanvasView view;
    Canvas& canvas = view.canvas();
};

} // namespace

Q_DECLARE_METATYPE(zukei::WorldPoint)

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windows_and_controls_are_twice_as_large_data();
    void windows_and_controls_are_twice_as_large();
    void layers_hold_twice_the_pixels_data();
    void layers_hold_twice_the_pixels();
    void lines_are_drawn_at_the_device_pixel_ratio_data();
    void lines_are_drawn_at_the_device_pixel_ratio();
    void dots_and_hatches_keep_their_look();
    void labels_are_twice_as_tall();
    void the_window_shows_the_layers_pixel_for_pixel();
    void world_units_and_the_hit_radius_stay();
};

void TestHiDpi::initTestCase()
{
    QVERIFY2(qFuzzyCompare(qApp->devicePixelRatio(), ratio),
             "this suite runs with QT_SCALE_FACTOR=2 in its environment");
}

void TestHiDpi::windows_and_controls_are_twice_as_large_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QSize>("client");
    QTest::newRow("opening screen") << Window::Opening << QSize(525, 326);
    QTest::newRow("translation screen") << Window::Translation << QSize(861, 560);
    QTest::newRow("rotation screen") << Window::Rotation << QSize(902, 560);
    QTest::newRow("reflection screen") << Window::Reflection << QSize(846, 560);
}

void TestHiDpi::windows_and_controls_are_twice_as_large()
{
    QFETCH(Window, window);
    QFETCH(QSize, client);
    OpenWindow open(window);
    // Places and sizes in device-independent pixels are those of scale 1.
    QCOMPARE(open.widget().size(), client);
    QCOMPARE(open.widget().devicePixelRatioF(), ratio);
    const QPixmap shot = open.widget().grab();
    QCOMPARE(shot.size(), client * ratio);
    for (const Control& c : control_table(window)) {
        QWidget* control = open.control(c.name);
        QVERIFY2(!control->size().isEmpty(), qPrintable(c.name));
        QCOMPARE(control->grab().size(), control->size() * ratio);
    }
}

void TestHiDpi::layers_hold_twice_the_pixels_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<double>("top");
    QTest::newRow("translation screen") << Window::Translation << 20.0 * 8400 / 12915;
    QTest::newRow("rotation screen") << Window::Rotation << 20.0 * 8400 / 13530;
    QTest::newRow("reflection screen") << Window::Reflection << 20.0 * 8400 / 12690;
}

void TestHiDpi::layers_hold_twice_the_pixels()
{
    QFETCH(Window, window);
    QFETCH(double, top);
    OpenWindow open(window);
    const Canvas& c = open.screen()->canvas();
    for (const QImage* layer : {&c.persistent_image(), &c.overlay_image()}) {
        QCOMPARE(layer->size(), c.size() * ratio);
        QCOMPARE(layer->devicePixelRatio(), ratio);
    }
    QCOMPARE(c.size(), open.widget().size());
    // The world frame and the scale in device-independent pixels are those of scale 1.
    QCOMPARE(open.screen()->frame().left, -20.0);
    QCOMPARE(open.screen()->frame().right, 20.0);
    QVERIFY(std::abs(open.screen()->frame().top - top) < 1e-9);
    QVERIFY(std::abs(c.pixels_per_unit() - c.size().width() / 40.0) < 1e-9);
}

void TestHiDpi::lines_are_drawn_at_the_device_pixel_ratio_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("persistent");
    QTest::addColumn<WorldPoint>("on_line");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<double>("pen_width");
    // Side BC of the start triangle runs along y = -8; the reflection axis along x = 0.
    QTest::newRow("6-pixel side of the translation screen")
        << Window::Translation << false << WorldPoint{-9, -8} << true << 6.0;
    QTest::newRow("6-pixel side of the rotation screen")
        << Window::Rotation << false << WorldPoint{7, -9} << true << 6.0;
    QTest::newRow("2-pixel axis of the reflection screen")
        << Window::Reflection << true << WorldPoint{0, 3} << false << 2.0;
}

void TestHiDpi::lines_are_drawn_at_the_device_pixel_ratio()
{
    QFETCH(Window, window);
    QFETCH(bool, persistent);
    QFETCH(WorldPoint, on_line);
    QFETCH(bool, vertical);
    QFETCH(double, pen_width);
    OpenWindow open(window);
    const Canvas& c = open.screen()->canvas();
    const QImage& layer = persistent ? c.persistent_image() : c.overlay_image();
    const Profile profile = across(layer, device_pixel(c, on_line), vertical, persistent);
    // Twice as wide in device pixels, with crisp edges: at most one partly covered pixel on
    // each side. A line drawn at scale 1 and enlarged would show two or more on each side.
    QVERIFY2(std::abs(profile.width - ratio * pen_width) < 0.6,
             qPrintable(QString::number(profile.width)));
    QVERIFY2(profile.partial <= 2, qPrintable(QString::number(profile.partial)));
}

void TestHiDpi::dots_and_hatches_keep_their_look()
{
    BareCanvas bare;
    Canvas& c = bare.canvas;
    QCOMPARE(c.persistent_image().size(), c.size() * ratio);
    // A dotted 1-pixel line: one pixel of ink, two of gap at scale 1, so a period of six
    // device pixels here; 240 device pixels hold 40 dots, not 80.
    const WorldPoint from{-15, 5};
    c.line(Layer::persistent, from, {15, 5}, Stroke{colors::black, 1, DashStyle::dot});
    const QPoint start = device_pixel(c, from) + QPoint(20, 0);
    int dots = 0;
    for (int dy = -1; dy <= 1; ++dy)
        dots = std::max(dots, ink_runs(c.persistent_image(), start.x(), start.y() + dy, 240, true));
    QVERIFY2(std::abs(dots - 40) <= 2, qPrintable(QString::number(dots)));

    // The hatch of a sector: one line every 8 pixels at scale 1, every 16 device pixels here.
    c.arc(Layer::persistent, {0, -5}, 8, 0.0001, 3.14, Stroke{colors::blue}, Radii::both,
          Fill::hatched(colors::blue));
    const QPoint row = device_pixel(c, {-6, -3});
    const int hatch = ink_runs(c.persistent_image(), row.x(), row.y(), 160, true);
    QVERIFY2(std::abs(hatch - 10) <= 1, qPrintable(QString::number(hatch)));
}

void TestHiDpi::the_window_shows_the_layers_pixel_for_pixel()
{
    // The window's paint writes the layers' device pixels into the window one for one: what
    // the screen shows is the overlay over the persistent layer, at twice the pixels.
    BareCanvas bare;
    Canvas& c = bare.canvas;
    c.line(Layer::persistent, {-15, -8}, {12, 9}, Stroke{colors::red, 6});
    c.arc(Layer::overlay, {0, 0}, 9, 0.4, 2.9, Stroke{colors::blue, 1, DashStyle::dot}, Radii::both,
          Fill::hatched(colors::blue));
    c.line(Layer::overlay, {-14, 9}, {13, -7}, Stroke{colors::blue, 6, DashStyle::dot});
    QImage expected = c.composite_image().convertToFormat(QImage::Format_RGB32);
    // The offscreen screen hands back the window's device pixels from its corner, as many as
    // the window has logical ones; they are compared with the same part of the layers.
    const auto on_screen = [&] {
        return bare.view.screen()
            ->grabWindow(bare.view.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto expected_part = [&] {
        return expected.copy(QRect(QPoint(0, 0), on_screen().size()));
    };
    QTRY_COMPARE(on_screen(), expected_part());

    // A later frame repaints only what changed: there too the pixels are the layers'.
    c.clear_overlay();
    c.line(Layer::overlay, {-16, 12}, {-6, 6}, Stroke{colors::blue, 6, DashStyle::dot});
    expected = c.composite_image().convertToFormat(QImage::Format_RGB32);
    QTRY_COMPARE(on_screen(), expected_part());
}

void TestHiDpi::labels_are_twice_as_tall()
{
    OpenWindow open(Window::Translation);
    const Canvas& c = open.screen()->canvas();
    const QImage& overlay = c.overlay_image();
    // The ink of the label "A " in the box where it is printed, above and right of A.
    const WorldPoint a = open.translation->scene().point_a();
    const QPoint corner = device_pixel(c, a + label_offset);
    int top = overlay.height();
    int bottom = -1;
    const int box = int(3 * c.pixels_per_unit() * ratio);
    for (int y = corner.y(); y < corner.y() + box && y < overlay.height(); ++y) {
        for (int x = corner.x(); x < corner.x() + box && x < overlay.width(); ++x) {
            const QRgb p = overlay.pixel(x, y);
            if (qAlpha(p) > 128 && qRed(p) < 80 && qBlue(p) < 80) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    QVERIFY(bottom >= top);
    QFont font;
    font.setPointSizeF(label_font_size);
    const double glyph = QFontMetricsF(font).tightBoundingRect(QStringLiteral("A")).height();
    const double height = bottom - top + 1;
    QVERIFY2(std::abs(height - ratio * glyph) <= 2.0,
             qPrintable(QStringLiteral("%1 device pixels, %2 at scale 1").arg(height).arg(glyph)));
}

void TestHiDpi::world_units_and_the_hit_radius_stay()
{
    OpenWindow open(Window::Translation);
    Form2& f = *open.translation;
    Canvas& c = f.canvas();
    CanvasView* view = &f.canvas_view();
    const WorldPoint start_c = f.scene().point_c();
    // Just beyond one unit to the right of C: out of reach, nothing is picked up.
    QTest::mousePress(view, Qt::LeftButton, {}, c.to_pixel(start_c + WorldPoint{1.1, 0}).toPoint());
    QCOMPARE(f.drag_state(), DragState::Idle);
    QTest::mouseRelease(view, Qt::LeftButton, {},
                        c.to_pixel(start_c + WorldPoint{1.1, 0}).toPoint());
    // Within reach: C jumps to the pointer and follows it in world units.
    const WorldPoint near_c = start_c + WorldPoint{0.8, 0};
    QTest::mousePress(view, Qt::LeftButton, {}, c.to_pixel(near_c).toPoint());
    QCOMPARE(f.drag_state(), DragState::Dragging);
    QCOMPARE(f.scene().drag_target(), Form2::DragTarget::C);
    const WorldPoint to = near_c + WorldPoint{0.5, 0.5};
    QTest::mouseMove(view, c.to_pixel(to).toPoint());
    QTest::mouseRelease(view, Qt::LeftButton, {}, c.to_pixel(to).toPoint());
    const double pixel = 1.0 / c.pixels_per_unit();
    QVERIFY(std::abs(f.scene().point_c().x - to.x) <= pixel &&
            std::abs(f.scene().point_c().y - to.y) <= pixel);
    QVERIFY(within_reach(f.scene().point_c(), to));
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
