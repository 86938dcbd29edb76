/*
 * Checks the arithmetic behind the reflection against points worked out by hand: the foot of a
 * perpendicular, the mirror image, a point's place during the turn and the phase that a pointer
 * position gives. The quantities build on each other: the image lies as far beyond the foot as the
 * point lies before it, and a phase places the point between itself and its image. Feet and images
 * go through verify_point with a relative tolerance, while places and phases are held to a fixed
 * 1e-12. No window or canvas is involved.
 */
#include "reflection/mirror_geometry.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <numbers>

using namespace zukei;
using namespace zukei::reflection;

// Needed for WorldPoint to serve as a column type in the tables.
Q_DECLARE_METATYPE(zukei::WorldPoint)

namespace {

constexpr double pi = std::numbers::pi;

/// The start figure's axis: x = 0 from one unit below the top edge to one unit above the
/// bottom edge of the reflection screen as created (frame height 26.477541).
constexpr WorldPoint start_p1{0.0, 13.238771 - 1.0};
// The mirror of start_p1 in the x axis, so the segment is centred on the origin and ends at y =
// 12.238771 and -12.238771.
constexpr WorldPoint start_p2{0.0, -13.238771 + 1.0};

// False for infinities and for NaN, the results of dividing by a squared length of 0.
bool finite(WorldPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The tolerance grows with the expected value but never falls below 1e-9: an expected 20 allows
// 2e-8, an expected 0 still allows 1e-9. A NaN fails, as comparisons with it are false.
bool close_to(WorldPoint actual, WorldPoint expected)
{
    const auto near = [](double a, double b) {
        return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
    };
    return near(actual.x, expected.x) && near(actual.y, expected.y);
}

// Seventeen significant digits tell any two doubles apart, so a failure message never shows two
// different values as equal.
QByteArray show(WorldPoint p)
{
    return QByteArray("(") + QByteArray::number(p.x, 'g', 17) + ", " +
           QByteArray::number(p.y, 'g', 17) + ")";
}

// A failing QVERIFY2 returns from this function only; the failure is recorded, but the calling
// test goes on with its next line.
void verify_point(WorldPoint actual, WorldPoint expected)
{
    QVERIFY2(finite(actual), show(actual).constData());
    QVERIFY2(close_to(actual, expected),
             (show(actual) + " instead of " + show(expected)).constData());
}

/// The columns shared by the foot and mirror tables: the point, the two axis points, and
/// the expected result.
void add_axis_columns()
{
    // Each row must stream its values in this order, and the tests fetch them by these names.
    QTest::addColumn<WorldPoint>("p");
    QTest::addColumn<WorldPoint>("p1");
    QTest::addColumn<WorldPoint>("p2");
    QTest::addColumn<WorldPoint>("expected");
}

} // namespace

class TestMirrorGeometry : public QObject {
    Q_OBJECT

private slots:
    void perpendicular_foot_on_the_whole_line_data();
    void perpendicular_foot_on_the_whole_line();
    void mirror_point_reflects_in_the_line_data();
    void mirror_point_reflects_in_the_line();
    void degenerate_axis_stays_finite_data();
    void degenerate_axis_stays_finite();
    void flip_position_follows_the_phase_data();
    void flip_position_follows_the_phase();
    void pointer_phase_folds_and_turns_data();
    void pointer_phase_folds_and_turns();
};

void TestMirrorGeometry::perpendicular_foot_on_the_whole_line_data()
{
    add_axis_columns();
    // For a vertical axis the foot keeps the point's y and takes the axis's x.
    QTest::newRow("vertical start axis, A")
        << WorldPoint{-4, 7} << start_p1 << start_p2 << WorldPoint{0, 7};
    QTest::newRow("vertical start axis, B")
        << WorldPoint{-14, -1} << start_p1 << start_p2 << WorldPoint{0, -1};
    QTest::newRow("vertical start axis, C")
        << WorldPoint{-8, -6} << start_p1 << start_p2 << WorldPoint{0, -6};
    QTest::newRow("horizontal axis")
        << WorldPoint{3, 4} << WorldPoint{-5, 0} << WorldPoint{5, 0} << WorldPoint{3, 0};
    // With d = (3, 4) and p - p1 = (2, -3), t = (6 - 12) / 25 = -0.24, so the foot is (1 - 0.72, 2
    // - 0.96) = (0.28, 1.04), before p1.
    QTest::newRow("oblique axis") << WorldPoint{3, -1} << WorldPoint{1, 2} << WorldPoint{4, 6}
                                  << WorldPoint{0.28, 1.04};
    // From the other end t = (3 + 28) / 25 = 1.24 and the foot is the same, so the order of the
    // axis points must not matter.
    QTest::newRow("oblique axis, points swapped")
        << WorldPoint{3, -1} << WorldPoint{4, 6} << WorldPoint{1, 2} << WorldPoint{0.28, 1.04};
    // The foot lies on the extension of the segment, almost four segment lengths past p1.
    QTest::newRow("beyond the end of the segment")
        << WorldPoint{10, 20} << WorldPoint{1, 2} << WorldPoint{4, 6} << WorldPoint{12.88, 17.84};
    // The drawn axis ends at y = 12.238771; a foot clamped to the segment would stop there instead
    // of reaching 20.
    QTest::newRow("beyond the vertical start axis")
        << WorldPoint{-5, 20} << start_p1 << start_p2 << WorldPoint{0, 20};
    // The point is p1 + 2 * (3, 4), so it is its own foot.
    QTest::newRow("on the line, outside the segment")
        << WorldPoint{7, 10} << WorldPoint{1, 2} << WorldPoint{4, 6} << WorldPoint{7, 10};
    QTest::newRow("on an axis point")
        << WorldPoint{1, 2} << WorldPoint{1, 2} << WorldPoint{4, 6} << WorldPoint{1, 2};
}

void TestMirrorGeometry::perpendicular_foot_on_the_whole_line()
{
    QFETCH(WorldPoint, p);
    QFETCH(WorldPoint, p1);
    QFETCH(WorldPoint, p2);
    QFETCH(WorldPoint, expected);
    verify_point(perpendicular_foot(p, p1, p2), expected);
}

void TestMirrorGeometry::mirror_point_reflects_in_the_line_data()
{
    add_axis_columns();
    // In the axis x = 0 only the sign of x changes.
    QTest::newRow("start figure A")
        << WorldPoint{-4, 7} << start_p1 << start_p2 << WorldPoint{4, 7};
    QTest::newRow("start figure B")
        << WorldPoint{-14, -1} << start_p1 << start_p2 << WorldPoint{14, -1};
    QTest::newRow("start figure C")
        << WorldPoint{-8, -6} << start_p1 << start_p2 << WorldPoint{8, -6};
    QTest::newRow("horizontal axis")
        << WorldPoint{3, 4} << WorldPoint{-5, 0} << WorldPoint{5, 0} << WorldPoint{3, -4};
    // Twice the foot less the point: 2 * 0.28 - 3 = -2.44 and 2 * 1.04 + 1 = 3.08.
    QTest::newRow("oblique axis") << WorldPoint{3, -1} << WorldPoint{1, 2} << WorldPoint{4, 6}
                                  << WorldPoint{-2.44, 3.08};
    QTest::newRow("beyond the end of the segment")
        << WorldPoint{10, 20} << WorldPoint{1, 2} << WorldPoint{4, 6} << WorldPoint{15.76, 15.68};
    QTest::newRow("on the axis") << WorldPoint{7, 10} << WorldPoint{1, 2} << WorldPoint{4, 6}
                                 << WorldPoint{7, 10};
}

void TestMirrorGeometry::mirror_point_reflects_in_the_line()
{
    QFETCH(WorldPoint, p);
    QFETCH(WorldPoint, p1);
    QFETCH(WorldPoint, p2);
    QFETCH(WorldPoint, expected);
    const WorldPoint image = mirror_point(p, p1, p2);
    verify_point(image, expected);
    // Reflecting twice gives the point back.
    verify_point(mirror_point(image, p1, p2), p);
}

void TestMirrorGeometry::degenerate_axis_stays_finite_data()
{
    QTest::addColumn<WorldPoint>("p");
    QTest::addColumn<WorldPoint>("p1");
    QTest::addColumn<WorldPoint>("p2");
    QTest::addColumn<WorldPoint>("foot");
    QTest::addColumn<WorldPoint>("image");
    // The smallest positive double: its square underflows to 0, and no value lies between it and
    // 0.
    const double subnormal = std::numeric_limits<double>::denorm_min();
    // One axis point dropped exactly onto the other: the line shrinks to that point.
    QTest::newRow("coincident") << WorldPoint{5, 7} << WorldPoint{2, 3} << WorldPoint{2, 3}
                                << WorldPoint{2, 3} << WorldPoint{-1, -1};
    // With a single axis point the reflection is a half turn about it, 2 * (2, 3) - p: here that
    // is the point itself, in the row above (-1, -1).
    QTest::newRow("coincident, point on them")
        << WorldPoint{2, 3} << WorldPoint{2, 3} << WorldPoint{2, 3} << WorldPoint{2, 3}
        << WorldPoint{2, 3};
    // Points apart still define their line, however close: the squared distance of these
    // underflows to 0 and would divide the foot into infinity.
    QTest::newRow("1e-300 apart, horizontal")
        << WorldPoint{5, 7} << WorldPoint{0, 0} << WorldPoint{1e-300, 0} << WorldPoint{5, 0}
        << WorldPoint{5, -7};
    // The direction is (0.6, 0.8), along which the point lies at 1.2 - 2.4 = -1.2. That gives the
    // foot (-0.72, -0.96), although the squares of the coordinates, near 1e-399, are 0 as doubles.
    QTest::newRow("nearly coincident, oblique")
        << WorldPoint{2, -3} << WorldPoint{0, 0} << WorldPoint{3e-200, 4e-200}
        << WorldPoint{-0.72, -0.96} << WorldPoint{-3.44, 1.08};
    // A length taken directly fails here as well: sqrt 2 subnormal steps round to one, the
    // direction becomes (1, 1) and the foot (1, 1) instead of (0.5, 0.5).
    QTest::newRow("subnormal apart, diagonal")
        << WorldPoint{1, 0} << WorldPoint{0, 0} << WorldPoint{subnormal, subnormal}
        << WorldPoint{0.5, 0.5} << WorldPoint{0, 1};
    // The closest two mouse positions can be: one single-precision step apart.
    const double next_x = double(std::nextafter(3.0f, 4.0f));
    // The step at 3 is 2^-22, about 2.4e-7. Its square does not underflow, but the foot lies 2 /
    // 2^-22 = 8388608 segment lengths from p1, which magnifies any error in the direction.
    QTest::newRow("one mouse step apart")
        << WorldPoint{5, 7} << WorldPoint{3, 4} << WorldPoint{next_x, 4} << WorldPoint{5, 4}
        << WorldPoint{5, 1};
}

void TestMirrorGeometry::degenerate_axis_stays_finite()
{
    QFETCH(WorldPoint, p);
    QFETCH(WorldPoint, p1);
    QFETCH(WorldPoint, p2);
    QFETCH(WorldPoint, foot);
    QFETCH(WorldPoint, image);
    verify_point(perpendicular_foot(p, p1, p2), foot);
    const WorldPoint mirrored = mirror_point(p, p1, p2);
    verify_point(mirrored, image);
    // Runs through 41 phases from -pi to 0, with k = 20 at -pi/2, so a collapsed axis must not
    // spoil any place on the way.
    for (int k = 0; k <= 40; ++k)
        QVERIFY(finite(flip_position(p, mirrored, -pi + k * pi / 40)));
}

void TestMirrorGeometry::flip_position_follows_the_phase_data()
{
    QTest::addColumn<WorldPoint>("p");
    QTest::addColumn<WorldPoint>("image");
    QTest::addColumn<double>("phi");
    QTest::addColumn<WorldPoint>("expected");
    const WorldPoint a{-4, 7};
    const WorldPoint a_image{4, 7};
    QTest::newRow("-pi: on the triangle") << a << a_image << -pi << a;
    // The share of the way is (1 + cos phi) / 2: cos(-2pi/3) = -0.5 gives 0.25, and -4 + 0.25 * 8
    // = -2.
    QTest::newRow("-2pi/3: a quarter of the way")
        << a << a_image << -2 * pi / 3 << WorldPoint{-2, 7};
    QTest::newRow("-pi/2: flat on the axis") << a << a_image << -pi / 2 << WorldPoint{0, 7};
    QTest::newRow("0: at the mirror place") << a << a_image << 0.0 << a_image;
    // The cosine is the same for pi and -pi, so either phase puts the point back on the triangle.
    QTest::newRow("pi: back on the triangle") << a << a_image << pi << a;
    // Half way between point and image is the foot: (3 - 2.44) / 2 = 0.28 and (-1 + 3.08) / 2 =
    // 1.04.
    QTest::newRow("-pi/2 on an oblique axis: the foot")
        << WorldPoint{3, -1} << WorldPoint{-2.44, 3.08} << -pi / 2 << WorldPoint{0.28, 1.04};
    QTest::newRow("a point on the axis stays")
        << WorldPoint{0, 3} << WorldPoint{0, 3} << -1.0 << WorldPoint{0, 3};
}

void TestMirrorGeometry::flip_position_follows_the_phase()
{
    QFETCH(WorldPoint, p);
    QFETCH(WorldPoint, image);
    QFETCH(double, phi);
    QFETCH(WorldPoint, expected);
    const WorldPoint at = flip_position(p, image, phi);
    // Not an exact comparison: pi / 2 is rounded as a double, so its cosine is tiny rather than 0.
    QVERIFY2(std::abs(at.x - expected.x) < 1e-12 && std::abs(at.y - expected.y) < 1e-12,
             (show(at) + " instead of " + show(expected)).constData());
}

void TestMirrorGeometry::pointer_phase_folds_and_turns_data()
{
    QTest::addColumn<WorldPoint>("pointer");
    QTest::addColumn<double>("expected");
    QTest::newRow("left of the centre") << WorldPoint{-5, 0} << pi;
    QTest::newRow("right of the centre") << WorldPoint{5, 0} << 0.0;
    QTest::newRow("on the centre, x taken as 0.001") << WorldPoint{0, 0} << 0.0;
    // Straight below, x counts as 0.001: the direction of (0.001, -5) is a quarter turn down
    // less the small angle 1/5000 - (1/5000)^3 / 3 (the series of atan, the next term far
    // below the tolerance).
    const double below = -pi / 2 + 2e-4 - 8e-12 / 3;
    // The cubic term is about 2.7e-12, more than the 1e-12 allowed, so the expected value cannot
    // do without it.
    QTest::newRow("straight below") << WorldPoint{0, -5} << below;
    QTest::newRow("straight above, folded down") << WorldPoint{0, 5} << below;
    // Directions of points on the diagonals and on the 30- and 60-degree lines.
    QTest::newRow("lower right, on the diagonal") << WorldPoint{3, -3} << -pi / 4;
    // A pointer above the centre counts as its mirror image below: (3, 3) gives the phase of (3,
    // -3).
    QTest::newRow("upper right, folded down") << WorldPoint{3, 3} << -pi / 4;
    QTest::newRow("lower right, 30 degrees down") << WorldPoint{std::sqrt(3.0), -1} << -pi / 6;
    // The left half runs on upwards from pi: 4pi/3, not the equal direction -2pi/3. Either has the
    // cosine -0.5 and so the same place in flip_position.
    QTest::newRow("lower left, 240 degrees") << WorldPoint{-1, -std::sqrt(3.0)} << 4 * pi / 3;
    QTest::newRow("upper left, folded down to 225 degrees") << WorldPoint{-3, 3} << 5 * pi / 4;
}

void TestMirrorGeometry::pointer_phase_folds_and_turns()
{
    QFETCH(WorldPoint, pointer);
    QFETCH(double, expected);
    const double theta = pointer_phase(pointer);
    QVERIFY2(std::abs(theta - expected) < 1e-12,
             qPrintable(QStringLiteral("%1 instead of %2").arg(theta, 0, 'g', 17).arg(expected)));
    // No phase falls between 0 and pi, because the upper half is folded down. The ends at -pi/2
    // and 3pi/2 stay open since x is never taken as 0. The bounds at 0 and pi have no tolerance,
    // so a result a rounding below pi would fail.
    const bool right_half = theta > -pi / 2 && theta <= 0;
    const bool left_half = theta >= pi && theta < 3 * pi / 2;
    QVERIFY(right_half || left_half);
}

// Only numbers are tested, so no application object is created.
QTEST_APPLESS_MAIN(TestMirrorGeometry)
#include "tst_mirror_geometry.moc"
