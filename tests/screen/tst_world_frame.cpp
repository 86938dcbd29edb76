/*
 * Checks the arithmetic that ties window sizes to world coordinates: `frame_for`, `within_reach`
 * and `twips`. Nothing is drawn, and the tests share no state. The frame keeps a fixed width of 40
 * units centred on 0, and its height follows from the client's proportions.
 */
#include "window/controls.h"
#include "screen/world_frame.h"

#include <QtTest>

using namespace zukei;

class TestWorldFrame : public QObject {
    Q_OBJECT

private slots:
    void frame_at_created_sizes_data();
    void frame_at_created_sizes();
    void wider_window_halves_the_height();
    void empty_client_has_no_frame();
    void hit_radius_is_strict_data();
    void hit_radius_is_strict();
    void twips_become_pixels();
};

void TestWorldFrame::frame_at_created_sizes_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("pixels_per_unit");
    // The scale is width / 40 and the top is 20 * height / width: 861 / 40 = 21.525 and 20 * 560 /
    // 861 = 13.008130. The tops are written to six decimals, hence the 1e-6 tolerance where they
    // are compared.
    QTest::newRow("translation 861 x 560") << QSize(861, 560) << 13.008130 << 21.525;
    QTest::newRow("rotation 902 x 560") << QSize(902, 560) << 12.416851 << 22.55;
    QTest::newRow("reflection 846 x 560") << QSize(846, 560) << 13.238771 << 21.15;
}

void TestWorldFrame::frame_at_created_sizes()
{
    QFETCH(QSize, client);
    QFETCH(double, top);
    QFETCH(double, pixels_per_unit);
    const auto frame = frame_for(client);
    QVERIFY(frame);
    QCOMPARE(frame->left, -20.0);
    QCOMPARE(frame->right, 20.0);
    QVERIFY(std::abs(frame->top - top) < 1e-6);
    QCOMPARE(frame->bottom, -frame->top);
    QVERIFY(std::abs(client.width() / (frame->right - frame->left) - pixels_per_unit) < 1e-9);
    // Square units: the same number of pixels per unit down the height.
    QVERIFY(std::abs(client.height() / frame->height() - pixels_per_unit) < 1e-9);
}

void TestWorldFrame::wider_window_halves_the_height()
{
    // Doubling the width doubles the pixels per unit, so the same 560 pixels cover half as many
    // units: about 26.02 becomes 13.01.
    const auto normal = frame_for({861, 560});
    const auto wide = frame_for({1722, 560});
    QVERIFY(normal && wide);
    QVERIFY(std::abs(wide->height() - normal->height() / 2) < 1e-12);
    QCOMPARE(wide->left, -20.0);
    QCOMPARE(wide->right, 20.0);
}

void TestWorldFrame::empty_client_has_no_frame()
{
    // A zero or negative side must give an empty result, so callers have to test it before use.
    QVERIFY(!frame_for({0, 560}));
    QVERIFY(!frame_for({861, 0}));
    QVERIFY(!frame_for({-5, 10}));
}

void TestWorldFrame::hit_radius_is_strict_data()
{
    QTest::addColumn<WorldPoint>("pointer");
    QTest::addColumn<bool>("hit");
    // Distances are from the point (2, 3) and must be below 1; exactly 1 is a miss.
    QTest::newRow("on the point") << WorldPoint{2, 3} << true;
    QTest::newRow("0.999 to the right") << WorldPoint{2.999, 3} << true;
    QTest::newRow("exactly 1 to the right") << WorldPoint{3, 3} << false;
    QTest::newRow("exactly 1 below") << WorldPoint{2, 2} << false;
    QTest::newRow("0.999 along a diagonal")
        << WorldPoint{2 + 0.999 / std::sqrt(2.0), 3 + 0.999 / std::sqrt(2.0)} << true;
    // A square reach would take the corners of the unit box round the point.
    QTest::newRow("0.8 right and 0.8 up, outside the circle") << WorldPoint{2.8, 3.8} << false;
    // The distance is about 0.85, though the two offsets add up to 1.2, so a reach based on their
    // sum would wrongly miss.
    QTest::newRow("0.6 left and 0.6 down, inside the circle") << WorldPoint{1.4, 2.4} << true;
    QTest::newRow("far away") << WorldPoint{-20, 10} << false;
}

void TestWorldFrame::hit_radius_is_strict()
{
    QFETCH(WorldPoint, pointer);
    QFETCH(bool, hit);
    QCOMPARE(within_reach({2, 3}, pointer), hit);
}

void TestWorldFrame::twips_become_pixels()
{
    // The ratio is 15 twips to a pixel: 12915 / 15 = 861. Each value here divides evenly, so
    // rounding is not covered.
    QCOMPARE(twips(12915), 861);
    QCOMPARE(twips(8400), 560);
    QCOMPARE(twips(255), 17);
    QCOMPARE(twips(0), 0);
}

QTEST_MAIN(TestWorldFrame)
#include "tst_world_frame.moc"
