#include "damage_grid.h"

#include <QtTest>

using namespace zukei;

class TestDamageGrid : public QObject {
    Q_OBJECT

private slots:
    void region_covers_what_was_marked_data();
    void region_covers_what_was_marked();
    void a_long_diagonal_stays_a_few_rectangles();
    void reset_forgets_and_refits();
};

void TestDamageGrid::region_covers_what_was_marked_data()
{
    QTest::addColumn<QList<QRect>>("marks");
    QTest::addColumn<int>("most_rects");
    QTest::newRow("nothing") << QList<QRect>{} << 0;
    QTest::newRow("one pixel") << QList<QRect>{{5, 5, 1, 1}} << 1;
    QTest::newRow("across tile borders") << QList<QRect>{{30, 30, 10, 10}} << 1;
    QTest::newRow("two apart") << QList<QRect>{{0, 0, 4, 4}, {200, 300, 8, 8}} << 2;
    QTest::newRow("a block of tiles") << QList<QRect>{{40, 40, 200, 150}} << 1;
    QTest::newRow("partly outside") << QList<QRect>{{-50, -50, 80, 80}, {990, 590, 40, 40}} << 2;
}

void TestDamageGrid::region_covers_what_was_marked()
{
    QFETCH(QList<QRect>, marks);
    QFETCH(int, most_rects);
    DamageGrid grid;
    const QRect area(0, 0, 1000, 600);
    grid.reset(area.size());
    for (const QRect& r : marks)
        grid.mark(r);
    const QRegion region = grid.region();
    QCOMPARE(grid.empty(), marks.isEmpty());
    for (const QRect& r : marks)
        QVERIFY(region.contains(r & area) || (r & area).isEmpty());
    QVERIFY(area.contains(region.boundingRect()) || region.isEmpty());
    QVERIFY(region.rectCount() <= most_rects);
}

void TestDamageGrid::a_long_diagonal_stays_a_few_rectangles()
{
    DamageGrid grid;
    grid.reset({1920, 1080});
    for (int i = 0; i < 1000; i += 4)
        grid.mark(QRect(100 + i, 50 + i, 6, 6));
    const QRegion region = grid.region();
    long area = 0;
    for (const QRect& r : region)
        area += long(r.width()) * r.height();
    // About two tiles across the line, not the line's 1000 x 1000 bounding box.
    QVERIFY(area < 1000L * grid.tile() * 3);
    QVERIFY(region.contains(QRect(600, 550, 6, 6)));
}

void TestDamageGrid::reset_forgets_and_refits()
{
    DamageGrid grid;
    grid.reset({100, 100});
    grid.mark(QRect(10, 10, 5, 5));
    grid.reset({50, 40});
    QVERIFY(grid.empty());
    grid.mark(QRect(0, 0, 500, 500));
    QCOMPARE(grid.region().boundingRect(), QRect(0, 0, 50, 40));
}

QTEST_MAIN(TestDamageGrid)
#include "tst_damage_grid.moc"
