// The free part of a canvas under its controls, and the frame that fits a figure into it.

#include "screen/figure_fit.h"

#include <QtTest>

#include <vector>

using namespace zukei;

using Rects = std::vector<QRectF>;
Q_DECLARE_METATYPE(Rects)
Q_DECLARE_METATYPE(zukei::WorldBox)

class TestFigureFit : public QObject {
    Q_OBJECT

private slots:
    void the_free_area_is_where_the_figure_shows_largest_data();
    void the_free_area_is_where_the_figure_shows_largest();
    void the_frame_puts_the_box_inside_the_area_data();
    void the_frame_puts_the_box_inside_the_area();
    void no_room_gives_no_frame();
};

void TestFigureFit::the_free_area_is_where_the_figure_shows_largest_data()
{
    QTest::addColumn<Rects>("controls");
    QTest::addColumn<WorldBox>("box");
    QTest::addColumn<QRectF>("expected");

    const WorldBox square{0, 10, 0, 10};
    const WorldBox wide{0, 40, 0, 4};
    QTest::newRow("no control") << Rects{} << square << QRectF(0, 0, 900, 560);
    QTest::newRow("a control beyond the canvas")
        << Rects{{950, 0, 100, 100}} << square << QRectF(0, 0, 900, 560);
    // A column of buttons at the left: the square figure goes right of it.
    QTest::newRow("a column at the left, a square figure")
        << Rects{{16, 16, 160, 280}} << square << QRectF(176, 0, 724, 560);
    // The same column: a wide, flat figure goes under it, across the whole width.
    QTest::newRow("a column at the left, a wide figure")
        << Rects{{16, 16, 160, 280}} << wide << QRectF(0, 296, 900, 264);
    // A column and a box at the top right, as on the rotation screen.
    QTest::newRow("a column and a box at the top")
        << Rects{{16, 16, 160, 280}, {520, 8, 280, 34}} << square << QRectF(176, 42, 724, 518);
    QTest::newRow("controls that overlap")
        << Rects{{0, 0, 300, 300}, {100, 100, 300, 300}} << square << QRectF(400, 0, 500, 560);
}

void TestFigureFit::the_free_area_is_where_the_figure_shows_largest()
{
    QFETCH(Rects, controls);
    QFETCH(WorldBox, box);
    QFETCH(QRectF, expected);
    QCOMPARE(free_area(QSizeF(900, 560), controls, box, 20.0), expected);
}

void TestFigureFit::the_frame_puts_the_box_inside_the_area_data()
{
    QTest::addColumn<WorldBox>("box");
    QTest::addColumn<QRectF>("free");
    QTest::addColumn<double>("cap");
    QTest::addColumn<double>("pixels_per_unit");

    // 724 - 60 across 40 units, 560 - 60 down 20: the width decides, 16.6 to a unit.
    QTest::newRow("wide box") << WorldBox{-20, 20, -10, 10} << QRectF(176, 0, 724, 560) << 22.5
                              << 16.6;
    // 500 - 60 down 20 units: 22 to a unit.
    QTest::newRow("tall box") << WorldBox{0, 5, -10, 10} << QRectF(0, 0, 900, 500) << 30.0 << 22.0;
    // A small figure keeps the designed size.
    QTest::newRow("small box, capped")
        << WorldBox{0, 2, 0, 2} << QRectF(176, 0, 724, 560) << 22.5 << 22.5;
    QTest::newRow("a single point")
        << WorldBox{3, 3, 4, 4} << QRectF(100, 100, 200, 200) << 22.5 << 22.5;
}

void TestFigureFit::the_frame_puts_the_box_inside_the_area()
{
    QFETCH(WorldBox, box);
    QFETCH(QRectF, free);
    QFETCH(double, cap);
    QFETCH(double, pixels_per_unit);
    const QSizeF canvas(900, 560);
    const auto frame = fitted_frame(box, canvas, free, 30.0, cap);
    QVERIFY(frame);
    const double scale = canvas.width() / (frame->right - frame->left);
    QVERIFY(std::abs(scale - pixels_per_unit) < 1e-9);
    // Square units.
    QVERIFY(std::abs(canvas.height() / (frame->top - frame->bottom) - scale) < 1e-9);
    // The box's corners fall inside the area by the margin, and its centre on the area's.
    const auto pixel = [&](double x, double y) {
        return QPointF((x - frame->left) * scale, (frame->top - y) * scale);
    };
    const QRectF inner = free.adjusted(30 - 1e-9, 30 - 1e-9, -30 + 1e-9, -30 + 1e-9);
    QVERIFY(inner.contains(pixel(box.left, box.top)));
    QVERIFY(inner.contains(pixel(box.right, box.bottom)));
    const QPointF centre = pixel((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    QVERIFY(std::abs(centre.x() - free.center().x()) < 1e-9);
    QVERIFY(std::abs(centre.y() - free.center().y()) < 1e-9);
}

void TestFigureFit::no_room_gives_no_frame()
{
    const WorldBox box{0, 10, 0, 10};
    QVERIFY(!fitted_frame(box, QSizeF(900, 560), QRectF(0, 0, 50, 560), 30.0, 22.5));
    QVERIFY(!fitted_frame(box, QSizeF(900, 560), QRectF(), 30.0, 22.5));
    QVERIFY(free_area(QSizeF(900, 560), {QRectF(-10, -10, 1000, 1000)}, box, 30.0).isEmpty());
    QVERIFY(!box_round({}));
    QVERIFY(!box_round({{0, 0}, {std::nan(""), 1}}));
}

QTEST_MAIN(TestFigureFit)
#include "tst_figure_fit.moc"
