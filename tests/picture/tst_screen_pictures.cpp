// The pictures of the three movement screens as a worksheet gets them, in each format: the
// figure with its image and labels and a square of margin round them, nothing of the empty
// canvas beyond, and no handle of the screen's.
#include "picture/picture.h"
#include "reflection/form4.h"
#include "rotation/form3.h"
#include "tests/support/layers.h"
#include "tests/support/scripted_clock.h"
#include "translation/form2.h"
#include "window/window_view.h"

#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

using namespace zukei;
using zukei::test::box_of;
using zukei::test::near;

namespace {

/// A movement screen on a clock that does not wait, after its movement.
struct Shot {
    test::ScriptedClock clock;
    std::unique_ptr<MovementScreen> screen;
    /// Where the arrow copy's handle is, on the translation screen.
    std::optional<WorldPoint> handle;

    const Canvas& canvas() const { return screen->canvas(); }
};

/// `name`'s screen after its movement: "translation" (the image and the arrow copy's handle),
/// "translation, copy dragged", "translation with the grid", "rotation" (by the 45° it starts
/// with), "reflection".
std::unique_ptr<Shot> shot_of(const QString& name)
{
    auto shot = std::make_unique<Shot>();
    Form2* translation = nullptr;
    QPushButton* movement = nullptr;
    if (name.startsWith(QLatin1String("translation"))) {
        translation = new Form2(shot->clock);
        shot->screen.reset(translation);
        movement = translation->ui().automatic_button;
    } else if (name == QLatin1String("rotation")) {
        auto* rotation = new Form3(shot->clock);
        shot->screen.reset(rotation);
        movement = rotation->ui().automatic_button;
    } else {
        auto* reflection = new Form4(shot->clock);
        shot->screen.reset(reflection);
        movement = reflection->ui().automatic_button;
    }
    shot->screen->show();
    shot->screen->activation_step();
    if (name.endsWith(QLatin1String("grid")))
        shot->screen->view().set_grid(true);
    movement->click();
    if (translation) {
        if (name.endsWith(QLatin1String("dragged"))) {
            // The copy down to the left, beside the figure's image.
            const WorldPoint from = translation->scene().green_point();
            const WorldPoint to{2, -10};
            translation->mouse_down(from);
            for (int i = 1; i <= 20; ++i)
                translation->mouse_move(from + (i / 20.0) * (to - from));
            translation->mouse_up(to);
        }
        shot->handle = translation->scene().green_point();
    }
    return shot;
}

/// The picture of `canvas` as a file of `format` holds it, drawn on an image: the PNG as it
/// is, the SVG by Qt's renderer at twice its size, the PDF's page by pdftoppm at 144 dpi, cut
/// to where the picture lies on it. `page` gets the whole page of a PDF.
QImage picture_in(const Canvas& canvas, picture::Format format, QImage* page = nullptr)
{
    QTemporaryDir dir;
    const char* const suffixes[] = {"png", "svg", "pdf"};
    const QString path = dir.filePath(QStringLiteral("図.") + QLatin1String(suffixes[int(format)]));
    if (picture::save(canvas, path, QStringLiteral("図形")))
        return {};
    const QRect area = picture::area(canvas);
    switch (format) {
    case picture::Format::png:
        return QImage(path).convertToFormat(QImage::Format_ARGB32);
    case picture::Format::svg: {
        QSvgRenderer renderer(path);
        QImage drawn(area.size() * 2, QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        renderer.render(&painter, QRectF(drawn.rect()));
        return drawn;
    }
    case picture::Format::pdf:
        break;
    }
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("page"))});
    if (!render.waitForFinished(60000))
        return {};
    const QImage whole =
        QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_ARGB32);
    if (page)
        *page = whole;
    // Fitted within the 10 mm margins, centred.
    const double margin = 10.0 / 25.4 * 144;
    const QSizeF room(whole.width() - 2 * margin, whole.height() - 2 * margin);
    const double scale = std::min(room.width() / area.width(), room.height() / area.height());
    const QSizeF size = QSizeF(area.size()) * scale;
    return whole.copy(
        QRectF(QPointF(whole.width() - size.width(), whole.height() - size.height()) / 2.0, size)
            .toRect());
}

/// Solid ink of the figure: its sides, guide lines and labels, not the grid's light greys nor
/// the smoothed edges.
bool solid_ink(QColor c)
{
    return c.lightness() < 150 || c.hsvSaturation() > 100;
}

/// Anything but the white background and the grid's two greys.
bool any_ink(QColor c)
{
    return !near(c, Qt::white, 12) && !near(c, QColor(222, 222, 222), 12) &&
           !near(c, QColor(180, 180, 180), 12);
}

/// The arrow copy's handle, pure green: brighter than any smoothed pixel of the rotation's dark
/// green trace.
bool handle_green(QColor c)
{
    return c.green() > 200 && c.red() < 80 && c.blue() < 80;
}

/// Where pixel `pixel` of `shown` (an image of the picture's `area`) lies on the canvas, in
/// its logical pixels.
QPointF canvas_point(const QRect& area, const QImage& shown, QPointF pixel)
{
    return QPointF(area.topLeft()) + pixel * (area.width() / double(shown.width()));
}

/// The cells of `cell` logical pixels a side over `area` in which `ink` finds a pixel of
/// `image`, an image of `area` at any scale; nothing within `skip` pixels of `hole`.
QList<QList<bool>> inked_cells(const QImage& image, const QRect& area, int cell,
                               const std::function<bool(QColor)>& ink, std::optional<QPointF> hole,
                               double skip)
{
    const int columns = (area.width() + cell - 1) / cell;
    const int rows = (area.height() + cell - 1) / cell;
    QList<QList<bool>> cells(rows, QList<bool>(columns, false));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF at = canvas_point(area, image, QPointF(x + 0.5, y + 0.5));
            if (hole && std::hypot(at.x() - hole->x(), at.y() - hole->y()) < skip)
                continue;
            const int column = int((at.x() - area.left()) / cell);
            const int row = int((at.y() - area.top()) / cell);
            if (row >= 0 && row < rows && column >= 0 && column < columns &&
                ink(image.pixelColor(x, y)))
                cells[row][column] = true;
        }
    }
    return cells;
}

/// How many cells `solid` has ink in that `any` has none in, nor in a neighbour.
int unmatched(const QList<QList<bool>>& solid, const QList<QList<bool>>& any, int* solid_cells)
{
    int missing = 0;
    for (qsizetype r = 0; r < solid.size(); ++r) {
        for (qsizetype c = 0; c < solid[r].size(); ++c) {
            if (!solid[r][c])
                continue;
            ++*solid_cells;
            bool found = false;
            for (qsizetype dr = -1; dr <= 1 && !found; ++dr) {
                for (qsizetype dc = -1; dc <= 1 && !found; ++dc) {
                    const qsizetype rr = r + dr;
                    const qsizetype cc = c + dc;
                    found =
                        rr >= 0 && rr < any.size() && cc >= 0 && cc < any[rr].size() && any[rr][cc];
                }
            }
            missing += found ? 0 : 1;
        }
    }
    return missing;
}

QString box_text(const QRectF& box)
{
    return QStringLiteral("%1..%2 x %3..%4")
        .arg(box.left(), 0, 'f', 1)
        .arg(box.right(), 0, 'f', 1)
        .arg(box.top(), 0, 'f', 1)
        .arg(box.bottom(), 0, 'f', 1);
}

} // namespace

Q_DECLARE_METATYPE(zukei::picture::Format)

class TestScreenPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void a_picture_is_the_figure_and_a_square_round_it_data();
    void a_picture_is_the_figure_and_a_square_round_it();
    void the_rotation_picture_is_narrower_than_its_canvas_data();
    void the_rotation_picture_is_narrower_than_its_canvas();
    void the_grid_shows_within_the_picture_and_leaves_its_area_alone_data();
    void the_grid_shows_within_the_picture_and_leaves_its_area_alone();

private:
    static void formats(const QStringList& screens);
};

void TestScreenPictures::initTestCase()
{
#ifndef Q_OS_WIN
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QFAIL("pdftoppm (Debian poppler-utils) renders the PDF for this test; ./dev test installs "
              "it");
#endif
}

void TestScreenPictures::formats(const QStringList& screens)
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<picture::Format>("format");
    for (const QString& screen : screens) {
        QTest::addRow("%s, PNG", qPrintable(screen)) << screen << picture::Format::png;
        QTest::addRow("%s, SVG", qPrintable(screen)) << screen << picture::Format::svg;
#ifndef Q_OS_WIN
        // poppler's pdftoppm draws the page: a Windows program under wine can start it but not
        // read its output.
        QTest::addRow("%s, PDF", qPrintable(screen)) << screen << picture::Format::pdf;
#endif
    }
}

void TestScreenPictures::a_picture_is_the_figure_and_a_square_round_it_data()
{
    formats({QStringLiteral("translation"), QStringLiteral("translation, copy dragged"),
             QStringLiteral("translation with the grid"), QStringLiteral("rotation"),
             QStringLiteral("reflection")});
}

void TestScreenPictures::a_picture_is_the_figure_and_a_square_round_it()
{
    QFETCH(QString, screen);
    QFETCH(picture::Format, format);
    const std::unique_ptr<Shot> shot = shot_of(screen);
    const Canvas& canvas = shot->canvas();
    const QRect area = picture::area(canvas);
    const QImage composite = canvas.composite_image();
    QCOMPARE(composite.devicePixelRatio(), 1.0);
    const double unit = canvas.pixels_per_unit();
    std::optional<QPointF> handle;
    if (shot->handle)
        handle = canvas.to_pixel(*shot->handle);
    // The handle is 20 pixels across.
    const double handle_reach = 14.0;
    QImage page;
    const QImage shown = picture_in(canvas, format, &page);
    QVERIFY(!shown.isNull());

    // The screen shows the handle; the picture does not.
    if (handle)
        QVERIFY(handle_green(composite.pixelColor(handle->toPoint())));
    QVERIFY2(box_of(shown, handle_green).isEmpty(),
             qPrintable(box_text(box_of(shown, handle_green))));

    // Everything the screen shows of the figure lies within the picture's area.
    const auto figure = [&](int x, int y) {
        return solid_ink(composite.pixelColor(x, y)) &&
               !(handle && std::hypot(x + 0.5 - handle->x(), y + 0.5 - handle->y()) < handle_reach);
    };
    QRect on_screen;
    for (int y = 0; y < composite.height(); ++y) {
        for (int x = 0; x < composite.width(); ++x) {
            if (figure(x, y))
                on_screen |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!on_screen.isEmpty());
    QVERIFY2(area.contains(on_screen),
             qPrintable(box_text(area) + QStringLiteral(" / ") + box_text(on_screen)));

    // The picture shows what the screen shows there, cell by cell, the handle aside: no side,
    // line or label missing, none added. A label takes a dozen cells; a cell or two may go
    // another way at a smoothed edge.
    constexpr int cell = 8;
    const auto screen_solid =
        inked_cells(composite.copy(area), area, cell, solid_ink, handle, handle_reach + cell);
    const auto screen_any =
        inked_cells(composite.copy(area), area, cell, any_ink, handle, handle_reach);
    const auto picture_solid =
        inked_cells(shown, area, cell, solid_ink, handle, handle_reach + cell);
    const auto picture_any = inked_cells(shown, area, cell, any_ink, handle, handle_reach);
    int solid_cells = 0;
    const int missing = unmatched(screen_solid, picture_any, &solid_cells);
    QVERIFY(solid_cells > 50);
    QVERIFY2(missing <= 2,
             qPrintable(QStringLiteral("%1 of %2 cells missing").arg(missing).arg(solid_cells)));
    int picture_cells = 0;
    const int added = unmatched(picture_solid, screen_any, &picture_cells);
    QVERIFY2(added <= 2,
             qPrintable(QStringLiteral("%1 of %2 cells added").arg(added).arg(picture_cells)));

    // A square of the grid round the figure, give or take the pens' and labels' reach beyond
    // their ink, and no more: nothing of the empty canvas beyond.
    const QRect ink = box_of(shown, solid_ink);
    const QRectF drawn(canvas_point(area, shown, ink.topLeft()),
                       canvas_point(area, shown, ink.bottomRight() + QPoint(1, 1)));
    const double gaps[] = {drawn.left() - area.left(), area.right() + 1 - drawn.right(),
                           drawn.top() - area.top(), area.bottom() + 1 - drawn.bottom()};
    const bool at_canvas_edge[] = {area.left() == 0, area.right() + 1 == canvas.size().width(),
                                   area.top() == 0, area.bottom() + 1 == canvas.size().height()};
    for (int side = 0; side < 4; ++side) {
        const QString why = QStringLiteral("side %1: %2 pixels from the ink to the edge, %3 a unit")
                                .arg(side)
                                .arg(gaps[side], 0, 'f', 1)
                                .arg(unit, 0, 'f', 1);
        if (!at_canvas_edge[side])
            QVERIFY2(gaps[side] >= unit - 3, qPrintable(why));
        QVERIFY2(gaps[side] <= unit + 0.9 * unit, qPrintable(why));
    }

    switch (format) {
    case picture::Format::png:
        // Twice the designed size of the area.
        QCOMPARE(shown.size(), (QSizeF(area.size()) / canvas.scale() * 2).toSize());
        break;
    case picture::Format::svg:
        // The area of the canvas, in its pixels.
        QCOMPARE(QSvgRenderer(picture::svg(canvas, QStringLiteral("図形"))).viewBoxF(),
                 QRectF(area));
        break;
    case picture::Format::pdf: {
        // Nothing on the page beside the picture.
        QImage rest = page;
        const QPoint corner((page.width() - shown.width()) / 2,
                            (page.height() - shown.height()) / 2);
        {
            QPainter painter(&rest);
            painter.fillRect(QRect(corner, shown.size()).adjusted(-2, -2, 2, 2), Qt::white);
        }
        QVERIFY2(box_of(rest, any_ink).isEmpty(), qPrintable(box_text(box_of(rest, any_ink))));
        break;
    }
    }
}

void TestScreenPictures::the_rotation_picture_is_narrower_than_its_canvas_data()
{
    formats({QStringLiteral("rotation")});
}

// The rotation's figure lies in the right half of its canvas, beside the empty area under the
// controls: a picture of it leaves that area out.
void TestScreenPictures::the_rotation_picture_is_narrower_than_its_canvas()
{
    QFETCH(QString, screen);
    QFETCH(picture::Format, format);
    const std::unique_ptr<Shot> shot = shot_of(screen);
    const QImage shown = picture_in(shot->canvas(), format);
    QVERIFY(!shown.isNull());
    const QSize canvas = shot->canvas().size();
    const double picture_aspect = shown.width() / double(shown.height());
    const double canvas_aspect = canvas.width() / double(canvas.height());
    QVERIFY2(
        picture_aspect < 0.75 * canvas_aspect,
        qPrintable(
            QStringLiteral("%1 against the canvas's %2").arg(picture_aspect).arg(canvas_aspect)));
}

void TestScreenPictures::the_grid_shows_within_the_picture_and_leaves_its_area_alone_data()
{
    formats({QStringLiteral("translation with the grid")});
}

void TestScreenPictures::the_grid_shows_within_the_picture_and_leaves_its_area_alone()
{
    QFETCH(QString, screen);
    QFETCH(picture::Format, format);
    const std::unique_ptr<Shot> shot = shot_of(screen);
    const Canvas& canvas = shot->canvas();
    const QRect area = picture::area(canvas);
    const QImage shown = picture_in(canvas, format);
    QVERIFY(!shown.isNull());
    // The grid's lines at whole units, across an empty part of the picture below the image's
    // side B'C': the darker line at x = 10 and a light one beside it, along a row where
    // nothing else is drawn.
    const auto column_of = [&](double x) {
        return int(std::floor((canvas.to_pixel({x, 0}).x() - area.left()) * shown.width() /
                              double(area.width())));
    };
    const int row =
        int((canvas.to_pixel({0, -7.5}).y() - area.top()) * shown.height() / double(area.height()));
    QVERIFY2(row > 0 && row < shown.height(), qPrintable(QString::number(row)));
    const auto grey_near = [&](int column) {
        for (int x = column - 2; x <= column + 2; ++x) {
            const QColor c = shown.pixelColor(x, row);
            if (c.lightness() < 240 && c.hsvSaturation() < 20)
                return true;
        }
        return false;
    };
    QVERIFY(grey_near(column_of(10)));
    QVERIFY(grey_near(column_of(9)));
    QVERIFY(!grey_near(column_of(9.5)));
    // Without the grid the picture has the same area.
    shot->screen->view().set_grid(false);
    QCOMPARE(picture::area(canvas), area);
}

QTEST_MAIN(TestScreenPictures)
#include "tst_screen_pictures.moc"
