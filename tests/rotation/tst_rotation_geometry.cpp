/*
 * Checks the plane geometry behind the rotation with tables of inputs and expected results: the
 * turned point, the direction of a point seen from the centre, the sector a trace covers and the
 * list of angles an animation runs through. The pieces build on each other, since several sector
 * rows get their inputs by turning a vertex and taking its direction. Angles are radians in the
 * calls, while the direction table is written in degrees. Many rows sit where floating point is
 * delicate: signed zeros, full turns that miss their start by a rounding, and sums that land just
 * beside their goal.
 */
#include "rotation/rotation_geometry.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using namespace zukei;
using namespace zukei::rotation;

// Has to stand outside any namespace and before the test tables, which store WorldPoint values in
// QVariant-like columns and fetch them back by type.
Q_DECLARE_METATYPE(zukei::WorldPoint)

namespace {

constexpr double pi = std::numbers::pi;

double degrees(double radians)
{
    return radians * 180.0 / pi;
}
double radians(double degrees)
{
    return degrees * pi / 180.0;
}

// Compares each coordinate on its own. With <= a tolerance of 0 still accepts equal points, and a
// NaN coordinate fails because its comparison is false.
bool close(WorldPoint a, WorldPoint b, double tolerance)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// Centre of the start figure. Its vertices are written out in the rows: A (16, -1), for example,
// lies (18, 4.9) away from it.
const WorldPoint start_o{-2.0, -5.9};

} // namespace

class TestRotationGeometry : public QObject {
    Q_OBJECT

private slots:
    void turns_counter_clockwise_data();
    void turns_counter_clockwise();
    void direction_covers_the_full_turn_data();
    void direction_covers_the_full_turn();
    void direction_of_a_point_level_with_o_is_plain_zero();
    void sector_runs_from_vertex_to_image_data();
    void sector_runs_from_vertex_to_image();
    void frames_run_the_sum_of_thirtieths_data();
    void frames_run_the_sum_of_thirtieths();
};

void TestRotationGeometry::turns_counter_clockwise_data()
{
    QTest::addColumn<WorldPoint>("p");
    QTest::addColumn<WorldPoint>("o");
    QTest::addColumn<double>("t");
    QTest::addColumn<WorldPoint>("image");
    QTest::addColumn<double>("tolerance");

    // The offset (18, 4.9) turned by 45 degrees is ((18 - 4.9) * 0.70711, (18 + 4.9) * 0.70711),
    // about (9.263, 16.193); adding O gives (7.263, 10.293). The tolerance of 5e-4 is half a unit
    // of the third decimal, to which these images are rounded.
    QTest::newRow("A of the start figure by 45")
        << WorldPoint{16, -1} << start_o << radians(45) << WorldPoint{7.263, 10.293} << 5e-4;
    QTest::newRow("B of the start figure by 45")
        << WorldPoint{1, -9} << start_o << radians(45) << WorldPoint{2.313, -5.971} << 5e-4;
    QTest::newRow("C of the start figure by 45")
        << WorldPoint{14, -9} << start_o << radians(45) << WorldPoint{11.506, 3.222} << 5e-4;
    QTest::newRow("quarter turn about the origin goes up")
        << WorldPoint{1, 0} << WorldPoint{0, 0} << pi / 2 << WorldPoint{0, 1} << 1e-12;
    QTest::newRow("quarter turn about another centre")
        << WorldPoint{3, 2} << WorldPoint{2, 2} << pi / 2 << WorldPoint{2, 3} << 1e-12;
    QTest::newRow("half turn") << WorldPoint{5, 1} << WorldPoint{1, 1} << pi << WorldPoint{-3, 1}
                               << 1e-12;
    QTest::newRow("no turn") << WorldPoint{16, -1} << start_o << 0.0 << WorldPoint{16, -1} << 1e-12;
    QTest::newRow("full turn") << WorldPoint{16, -1} << start_o << 2 * pi << WorldPoint{16, -1}
                               << 1e-12;
    // A zero offset stays zero under any turn, so the result must equal the centre exactly.
    QTest::newRow("point on the centre") << start_o << start_o << 1.0 << start_o << 0.0;
}

void TestRotationGeometry::turns_counter_clockwise()
{
    QFETCH(WorldPoint, p);
    QFETCH(WorldPoint, o);
    QFETCH(double, t);
    QFETCH(WorldPoint, image);
    QFETCH(double, tolerance);
    const WorldPoint turned = turned_point(p, o, t);
    QVERIFY2(
        close(turned, image, tolerance),
        qPrintable(QStringLiteral("(%1, %2)").arg(turned.x, 0, 'f', 6).arg(turned.y, 0, 'f', 6)));
    // Turning the offset and adding the centre afterwards must agree with turning the point
    // directly, so the two functions cannot drift apart.
    const WorldPoint offset = turned_offset(p - o, t);
    QVERIFY(close(o + offset, turned, 1e-12));
}

void TestRotationGeometry::direction_covers_the_full_turn_data()
{
    QTest::addColumn<WorldPoint>("p");
    QTest::addColumn<WorldPoint>("o");
    QTest::addColumn<double>("direction");

    const WorldPoint origin{0, 0};
    QTest::newRow("right") << WorldPoint{3, 0} << origin << 0.0;
    QTest::newRow("up and right") << WorldPoint{2, 2} << origin << 45.0;
    // About 89.9885 degrees, far enough from 90 for the tolerance of 1e-4 to notice if a small dx
    // were treated as zero.
    QTest::newRow("just right of straight up")
        << WorldPoint{0.001, 5} << origin << degrees(std::atan(5 / 0.001));
    QTest::newRow("exactly straight up") << WorldPoint{0, 5} << origin << 90.0;
    QTest::newRow("up and left") << WorldPoint{-2, 2} << origin << 135.0;
    QTest::newRow("left") << WorldPoint{-3, 0} << origin << 180.0;
    QTest::newRow("down and left") << WorldPoint{-2, -2} << origin << 225.0;
    QTest::newRow("exactly straight down") << WorldPoint{0, -5} << origin << 270.0;
    // dx = -0 - 0 is negative zero; the direction is the same quarter turn.
    QTest::newRow("straight up, dx negative zero") << WorldPoint{-0.0, 5} << origin << 90.0;
    QTest::newRow("straight down, dx negative zero") << WorldPoint{-0.0, -5} << origin << 270.0;
    // atan(dy / dx) of about -1e-307: a full turn less that little rounds to 2 pi itself.
    QTest::newRow("a hair below the axis, far to the right")
        << WorldPoint{1.7e308, -20} << origin << 360.0;
    QTest::newRow("a hair below the axis, near") << WorldPoint{10, -1e-30} << origin << 360.0;
    QTest::newRow("straight up from far away")
        << WorldPoint{1e300, 1e300} << WorldPoint{1e300, -1e300} << 90.0;
    QTest::newRow("down and right") << WorldPoint{2, -2} << origin << 315.0;
    // Both differences are 0 here, and 0 / 0 would be NaN; the direction is defined as 0 instead.
    QTest::newRow("on the centre") << origin << origin << 0.0;
    QTest::newRow("OA of the start figure") << WorldPoint{16, -1} << start_o << 15.2282;
    // The offset is (16, -3.1), whose arctangent is about -10.965 degrees; a full turn is added to
    // get 349.035.
    QTest::newRow("OC of the start figure") << WorldPoint{14, -9} << start_o << 349.0348;
}

void TestRotationGeometry::direction_covers_the_full_turn()
{
    QFETCH(WorldPoint, p);
    QFETCH(WorldPoint, o);
    QFETCH(double, direction);
    const double found = trace_direction(p, o);
    // The range is half open. For the rows that expect 360 the result must therefore be a value
    // just under 2 pi: 2 pi itself fails here, and 0 fails the comparison below, which does not
    // wrap around.
    QVERIFY(found >= 0.0 && found < 2 * pi);
    QVERIFY2(std::abs(degrees(found) - direction) < 1e-4,
             qPrintable(QString::number(degrees(found))));
}

void TestRotationGeometry::direction_of_a_point_level_with_o_is_plain_zero()
{
    // dy = -0 - 0 is negative zero, and so is atan(-0 / dx).
    const double direction = trace_direction({4.0, -0.0}, {1.0, 0.0});
    QCOMPARE(direction, 0.0);
    // Needed besides the comparison above, because -0.0 and 0.0 compare equal and only the sign
    // bit tells them apart.
    QVERIFY(!std::signbit(direction));
    // And the sector starts from it unchanged.
    const TraceSector sector = trace_sector(direction, 1.0, 1.0);
    QCOMPARE(sector.start, 0.0);
    QVERIFY(!std::signbit(sector.start));
}

void TestRotationGeometry::sector_runs_from_vertex_to_image_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("turned");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");

    const double a1 = trace_direction({16, -1}, start_o);
    const double a2 = trace_direction(turned_point({16, -1}, start_o, pi / 4), start_o);
    QTest::newRow("OA by 45") << a1 << a2 << pi / 4 << a1 << a2;
    const double c1 = trace_direction({14, -9}, start_o);
    const double c2 = trace_direction(turned_point({14, -9}, start_o, pi / 4), start_o);
    // The vertex lies at about 349.03 degrees and its image at 34.03. The end stays smaller than
    // the start and is not raised by a full turn, so a user of the sector has to run
    // counter-clockwise through 0.
    QTest::newRow("OC by 45 across the x axis") << c1 << c2 << pi / 4 << c1 << c2;
    QTest::newRow("half turn") << 0.5 << 0.5 + pi << pi << 0.5 << 0.5 + pi;
    // From the two directions alone, an image a rounding below the vertex looks like almost a full
    // turn, and one a rounding above looks like none. The turned angle decides, so these rows and
    // the full turn rows share the same directions and differ in their ends.
    QTest::newRow("no turn, image a rounding below")
        << 1.0 << std::nextafter(1.0, 0.0) << 0.0 << 1.0 << 1.0;
    QTest::newRow("no turn, image a rounding above")
        << 1.0 << std::nextafter(1.0, 2.0) << 0.0 << 1.0 << 1.0;
    QTest::newRow("full turn, image a rounding below")
        << 1.0 << std::nextafter(1.0, 0.0) << 2 * pi << 1.0 << 1.0 + 2 * pi;
    QTest::newRow("full turn, image a rounding above")
        << 1.0 << std::nextafter(1.0, 2.0) << 2 * pi << 1.0 << 1.0 + 2 * pi;
    QTest::newRow("full turn, image a rounding across 0")
        << 0.0 << 2 * pi - 1e-15 << 2 * pi << 0.0 << 2 * pi;
    // The sine of the double nearest to 2 pi is not exactly 0, so the turned vertex can land
    // beside its start; the end must still be a whole turn on.
    QTest::newRow("full turn of the start figure's OA")
        << a1 << trace_direction(turned_point({16, -1}, start_o, 2 * pi), start_o) << 2 * pi << a1
        << a1 + 2 * pi;
}

void TestRotationGeometry::sector_runs_from_vertex_to_image()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, turned);
    QFETCH(double, start);
    QFETCH(double, end);
    const TraceSector sector = trace_sector(from, to, turned);
    QCOMPARE(sector.start, start);
    QCOMPARE(sector.end, end);
}

void TestRotationGeometry::frames_run_the_sum_of_thirtieths_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("frames");
    QTest::addColumn<double>("last");

    // The sum of the thirtieths rounds below or above the angle itself: 29 frames when the
    // thirtieth sum overshoots, 30 when it does not.
    QTest::newRow("45 from the first step") << radians(1.5) << radians(45) << 29 << radians(43.5);
    QTest::newRow("90 from the first step") << radians(3) << radians(90) << 29 << radians(87);
    QTest::newRow("10 from the first step") << radians(10) / 30 << radians(10) << 30 << radians(10);
    QTest::newRow("12.5 from the first step")
        << radians(12.5) / 30 << radians(12.5) << 30 << radians(12.5);
    QTest::newRow("full turn") << 2 * pi / 30 << 2 * pi << 29 << 2 * pi * 29 / 30;
    // Starts at 30 and goes on in steps of 3 up to 87, which makes (87 - 30) / 3 + 1 = 20 frames.
    QTest::newRow("90 from the tenth manual step")
        << radians(30) << radians(90) << 20 << radians(87);
    QTest::newRow("45 from 43.5") << radians(43.5) << radians(45) << 2 << radians(45);
    // A step of 0 would never carry the sum past the angle, so no turn yields an empty list. The
    // smallest double below gives the same, as its thirtieth rounds to 0.
    QTest::newRow("no turn") << 0.0 << 0.0 << 0 << 0.0;
    const double tiny = std::numeric_limits<double>::denorm_min();
    QTest::newRow("smallest angle, whose thirtieth is 0") << 0.0 << tiny << 0 << 0.0;
    // 100 / 30 of the smallest double rounds to 3 of it: 33 steps of 3 before the sum passes.
    QTest::newRow("a hundred of the smallest angle, coarsely rounded")
        << 3 * tiny << 100 * tiny << 33 << 99 * tiny;
}

void TestRotationGeometry::frames_run_the_sum_of_thirtieths()
{
    QFETCH(double, first);
    QFETCH(double, angle);
    QFETCH(int, frames);
    QFETCH(double, last);
    const std::vector<double> angles = frame_angles(first, angle);
    QCOMPARE(int(angles.size()), frames);
    // front() and back() must not be called on an empty vector.
    if (frames == 0)
        return;
    QCOMPARE(angles.front(), first);
    QCOMPARE(angles.back(), last);
    // Each frame a thirtieth further, up to rounding, and none past the angle.
    for (std::size_t k = 1; k < angles.size(); ++k) {
        // The fixed part of the tolerance serves very small angles, the part that grows with the
        // angle takes up the rounding of the repeated additions. The upper limit in the next check
        // has no tolerance, as a frame past the angle would overshoot the final position.
        QVERIFY(std::abs(angles[k] - angles[k - 1] - angle / 30) <= 1e-15 + angle * 1e-12);
        QVERIFY(angles[k] <= angle);
    }
}

// No application object is created, which suffices because these tests use neither widgets nor an
// event loop.
QTEST_APPLESS_MAIN(TestRotationGeometry)
#include "tst_rotation_geometry.moc"
