/*
 * Tests DamageGrid, which gathers marked rectangles as tiles and returns them as one region
 * clipped to the size given to reset. Each test resets a grid, marks rectangles, then reads the
 * region. The fixed cases look at clipping, the number of rectangles and what a second reset
 * drops; the last test compares random marks with a union built tile by tile.
 */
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
    void region_is_the_union_of_the_marked_tiles();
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
    // Clipped to the 1000 x 600 area, these marks leave 30 x 30 pixels at the top left and 10 x 10
    // at the bottom right.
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
    // An empty region has a null bounding rectangle, which QRect::contains rejects, hence the
    // second condition.
    QVERIFY(area.contains(region.boundingRect()) || region.isEmpty());
    QVERIFY(region.rectCount() <= most_rects);
}

void TestDamageGrid::a_long_diagonal_stays_a_few_rectangles()
{
    DamageGrid grid;
    grid.reset({1920, 1080});
    // Each 6-pixel square starts 4 pixels after the last, so neighbours overlap by 2 and the line
    // has no gaps.
    for (int i = 0; i < 1000; i += 4)
        grid.mark(QRect(100 + i, 50 + i, 6, 6));
    const QRegion region = grid.region();
    // A region's rectangles never overlap, so their sizes add up to the exact area covered.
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
    // Larger than both sizes, so the bounds show which one clips: the old size would give 100 x
    // 100.
    grid.mark(QRect(0, 0, 500, 500));
    QCOMPARE(grid.region().boundingRect(), QRect(0, 0, 50, 40));
}

void TestDamageGrid::region_is_the_union_of_the_marked_tiles()
{
    // Marks of every shape over an area whose last column and row of tiles are partial; the
    // region must be the tiles' union, kept as Qt keeps a region: bands of equal height, each
    // left to right, neither overlapping nor touching side by side.
    QRandomGenerator random(7);
    for (int round = 0; round < 200; ++round) {
        DamageGrid grid(16);
        const QSize area(300 + random.bounded(40), 200 + random.bounded(40));
        grid.reset(area);
        QRegion expected;
        const int marks = random.bounded(12);
        for (int i = 0; i < marks; ++i) {
            const QRect r(random.bounded(-40, 340), random.bounded(-40, 240),
                          1 + random.bounded(120), 1 + random.bounded(60));
            grid.mark(r);
            // The slow reference: tests every tile against the mark. Columns 10 to 19, for
            // instance, touch tiles 0 and 1.
            for (int ty = 0; ty * 16 < area.height(); ++ty) {
                for (int tx = 0; tx * 16 < area.width(); ++tx) {
                    const QRect tile(tx * 16, ty * 16, 16, 16);
                    if (tile.intersects(r))
                        expected += tile & QRect(QPoint(0, 0), area);
                }
            }
        }
        const QRegion region = grid.region();
        // Finds pixels the grid added; the next check finds those it missed.
        QVERIFY((region - expected).isEmpty());
        QVERIFY((expected - region).isEmpty());
        QVERIFY((region ^ expected).isEmpty());
        const QRect* previous = nullptr;
        for (const QRect& r : region) {
            if (previous && previous->top() == r.top()) {
                QCOMPARE(r.height(), previous->height());
                // QRect::right() is the last column inside, so after one ending at 15 the next
                // must start at 17 or later.
                QVERIFY(r.left() > previous->right() + 1);
            } else if (previous) {
                // Bands may touch: a bottom of 15 allows a top of 16.
                QVERIFY(r.top() > previous->bottom());
            }
            previous = &r;
        }
    }
}

QTEST_MAIN(TestDamageGrid)
#include "tst_damage_grid.moc"
