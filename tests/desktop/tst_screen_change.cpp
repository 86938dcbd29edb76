// A window moved between screens of different pixel ratios, as from a laptop's screen onto a
// high-resolution board and back (run on an offscreen platform with one screen at ratio 1 and
// one at ratio 2): the layers follow the new ratio and the picture stays on them.

#include "tests/desktop/desktop_windows.h"

#include <QScreen>
#include <QWindow>

using namespace zukei;
using namespace zukei::test;

namespace {

QScreen* screen_with_ratio(double ratio)
{
    for (QScreen* s : QGuiApplication::screens()) {
        if (qFuzzyCompare(s->devicePixelRatio(), ratio))
            return s;
    }
    return nullptr;
}

/// Moves `window` onto `screen` and waits until it has been painted there.
void move_to(QWidget& window, QScreen* screen)
{
    window.windowHandle()->setScreen(screen);
    window.move(screen->geometry().topLeft() + QPoint(40, 40));
    QTRY_COMPARE(window.devicePixelRatioF(), screen->devicePixelRatio());
    window.repaint();
}

/// The colour of `image` (a layer of `canvas`, at any ratio) at world point `at`.
QColor colour_at(const Canvas& canvas, const QImage& image, WorldPoint at)
{
    const QPointF device = canvas.to_pixel(at) * image.devicePixelRatio();
    return image.pixelColor(device.toPoint());
}

/// Side BC of the start triangle, red along y = -8, on the persistent layer.
bool side_shown(const Canvas& canvas)
{
    const QColor c = colour_at(canvas, canvas.persistent_image(), {-9, -8});
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

/// The green handle of the arrow copy, on the overlay.
bool handle_shown(const Form2& form)
{
    const QColor c =
        colour_at(form.canvas(), form.canvas().overlay_image(), form.scene().green_point());
    return c.alpha() > 200 && c.green() > 200 && c.red() < 60;
}

} // namespace

class TestScreenChange : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void the_picture_stays_on_a_screen_of_another_ratio();
};

void TestScreenChange::initTestCase()
{
    QVERIFY2(screen_with_ratio(1.0) && screen_with_ratio(2.0),
             "this suite runs on two screens, at pixel ratios 1 and 2");
}

void TestScreenChange::the_picture_stays_on_a_screen_of_another_ratio()
{
    OpenWindow open(Window::Translation);
    Form2& f = *open.translation;
    move_to(f, screen_with_ratio(1.0));
    f.ui()
        .automatic_button->click(); // the translation, its image and trails on the persistent layer
    QCOMPARE(f.scene().mode(), TranslationMode::Moved);
    const Canvas& c = f.canvas();
    const QImage before = c.composite_image();
    QVERIFY(side_shown(c));
    QVERIFY(handle_shown(f));

    move_to(f, screen_with_ratio(2.0));
    for (const QImage* layer : {&c.persistent_image(), &c.overlay_image()}) {
        QCOMPARE(layer->size(), c.size() * 2);
        QCOMPARE(layer->devicePixelRatio(), 2.0);
    }
    QVERIFY(side_shown(c));
    QVERIFY(handle_shown(f));
    // Everything that was shown is still shown: the picture brought back to the old size
    // matches the old one but for the smoothing of the edges.
    const QImage after =
        c.composite_image().scaled(before.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int differing = 0;
    int compared = 0;
    for (int y = 0; y < before.height(); y += 2) {
        for (int x = 0; x < before.width(); x += 2) {
            const QColor a = before.pixelColor(x, y);
            const QColor b = after.pixelColor(x, y);
            ++compared;
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()) >
                120)
                ++differing;
        }
    }
    QVERIFY2(differing < compared / 100, qPrintable(QString::number(differing)));

    // What the overlay held before the move goes with the next overlay clear, as any drawing.
    f.canvas().clear_overlay();
    QVERIFY(!handle_shown(f));
    QVERIFY(side_shown(c));

    // Back on the first screen, and the undo draws afresh at its ratio.
    move_to(f, screen_with_ratio(1.0));
    QCOMPARE(c.persistent_image().size(), c.size());
    QVERIFY(side_shown(c));
    f.ui().automatic_button->click();
    QCOMPARE(f.scene().mode(), TranslationMode::Editing);
    QVERIFY(!side_shown(c)); // the figure is on the overlay in this mode
    QVERIFY(colour_at(c, c.overlay_image(), {-9, -8}).red() > 200);
}

QTEST_MAIN(TestScreenChange)
#include "tst_screen_change.moc"
