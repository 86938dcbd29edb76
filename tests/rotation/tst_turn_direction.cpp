// Which way the rotation turns: the clockwise choice, the arrowheads on the traces, the unit
// in the angle box and the angle reached so far.

#include "picture/picture.h"
#include "rotation/angle_unit.h"
#include "rotation/turn_direction.h"
#include "tests/rotation/form3_fixture.h"
#include "window/window_view.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace zukei;
using namespace zukei::test;

Q_DECLARE_METATYPE(zukei::WorldPoint)

namespace {

constexpr double pi = std::numbers::pi;

bool close(WorldPoint a, WorldPoint b)
{
    return std::abs(a.x - b.x) < 1e-5 && std::abs(a.y - b.y) < 1e-5;
}

QString shown(WorldPoint p)
{
    return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
}

void choose(Form3& screen, const char* entry, bool on)
{
    auto* action = screen.findChild<QAction*>(QLatin1String(entry));
    QVERIFY(action);
    if (action->isChecked() != on)
        action->trigger();
}

bool red_near(const Form3& screen, WorldPoint at)
{
    return ink_near(screen.canvas(), screen.canvas().overlay_image(), at, side_red);
}

/// What a screen reader hears of the canvas.
QString described(Form3& screen)
{
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(&screen.canvas_view());
    return canvas ? canvas->text(QAccessible::Description) : QString();
}

} // namespace

class TestTurnDirection : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void the_head_sits_halfway_and_points_the_way_it_turns_data();
    void the_head_sits_halfway_and_points_the_way_it_turns();
    void no_head_on_an_arc_shorter_than_a_stroke_data();
    void no_head_on_an_arc_shorter_than_a_stroke();
    void a_clockwise_sweep_runs_back_from_the_image_data();
    void a_clockwise_sweep_runs_back_from_the_image();
    void the_angle_reached_is_written_to_one_decimal_data();
    void the_angle_reached_is_written_to_one_decimal();

    void clockwise_turns_the_image_the_other_way();
    void the_direction_is_read_when_the_rotation_starts();
    void the_turn_display_reaches_the_picture_and_the_angle_box();
    void the_arrowheads_follow_the_direction_data();
    void the_arrowheads_follow_the_direction();

private:
    ScriptedClock* clock = nullptr;
    Form3* screen = nullptr;
};

void TestTurnDirection::init()
{
    clock = new ScriptedClock;
    screen = new Form3(*clock);
    screen->show();
    screen->activation_step();
}

void TestTurnDirection::cleanup()
{
    delete screen;
    delete clock;
}

void TestTurnDirection::the_head_sits_halfway_and_points_the_way_it_turns_data()
{
    QTest::addColumn<WorldPoint>("p");
    QTest::addColumn<WorldPoint>("o");
    QTest::addColumn<double>("turned");
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<WorldPoint>("tip");
    // The middle of the two stroke ends: cos 30° x 1.2 back from the tip along the arc.
    QTest::addColumn<WorldPoint>("between");
    // OP = (4, 0) turned a quarter turn: the tip at 45° or -45°, 4 from O, at
    // (2 sqrt 2, +-2 sqrt 2); going counter-clockwise it moves along (-1, 1) / sqrt 2, so the
    // strokes reach back along (1, -1) / sqrt 2; clockwise along (-1, -1), back along (1, 1).
    QTest::newRow("counter-clockwise quarter turn")
        << WorldPoint{4, 0} << WorldPoint{0, 0} << pi / 2 << false << WorldPoint{2.828427, 2.828427}
        << WorldPoint{3.563274, 2.093580};
    QTest::newRow("clockwise quarter turn")
        << WorldPoint{4, 0} << WorldPoint{0, 0} << pi / 2 << true << WorldPoint{2.828427, -2.828427}
        << WorldPoint{3.563274, -2.093580};
    // OP = (0, 3) from O = (1, 1) turned a half turn: the tip at the left or the right of O,
    // moving straight down or straight up.
    QTest::newRow("counter-clockwise half turn, O off the origin")
        << WorldPoint{1, 4} << WorldPoint{1, 1} << pi << false << WorldPoint{-2, 1}
        << WorldPoint{-2, 2.039230};
    QTest::newRow("clockwise half turn, O off the origin")
        << WorldPoint{1, 4} << WorldPoint{1, 1} << pi << true << WorldPoint{4, 1}
        << WorldPoint{4, 2.039230};
}

void TestTurnDirection::the_head_sits_halfway_and_points_the_way_it_turns()
{
    QFETCH(WorldPoint, p);
    QFETCH(WorldPoint, o);
    QFETCH(double, turned);
    QFETCH(bool, clockwise);
    QFETCH(WorldPoint, tip);
    QFETCH(WorldPoint, between);
    const auto head = rotation::turn_head(p, o, turned, clockwise);
    QVERIFY(head);
    QVERIFY2(close(head->tip, tip), qPrintable(shown(head->tip)));
    const WorldPoint middle = 0.5 * (head->first + head->second);
    QVERIFY2(close(middle, between), qPrintable(shown(middle)));
    const WorldPoint at = head->tip;
    QCOMPARE(std::hypot(head->first.x - at.x, head->first.y - at.y), rotation::turn_head_length);
    QCOMPARE(std::hypot(head->second.x - at.x, head->second.y - at.y), rotation::turn_head_length);
    // The strokes open 60 degrees: their ends lie 2 x 1.2 x sin 30° = 1.2 apart.
    QCOMPARE(std::hypot(head->first.x - head->second.x, head->first.y - head->second.y),
             rotation::turn_head_length);
}

void TestTurnDirection::no_head_on_an_arc_shorter_than_a_stroke_data()
{
    QTest::addColumn<WorldPoint>("p");
    QTest::addColumn<double>("turned");
    QTest::addColumn<bool>("head");
    QTest::newRow("no turn") << WorldPoint{5, 0} << 0.0 << false;
    QTest::newRow("radius 1, one radian") << WorldPoint{1, 0} << 1.0 << false;
    QTest::newRow("radius 1, one and a half radians") << WorldPoint{1, 0} << 1.5 << true;
    QTest::newRow("the centre itself") << WorldPoint{0, 0} << pi << false;
    QTest::newRow("a full turn") << WorldPoint{0, 2} << 2 * pi << true;
}

void TestTurnDirection::no_head_on_an_arc_shorter_than_a_stroke()
{
    QFETCH(WorldPoint, p);
    QFETCH(double, turned);
    QFETCH(bool, head);
    QCOMPARE(rotation::turn_head(p, {0, 0}, turned, false).has_value(), head);
    QCOMPARE(rotation::turn_head(p, {0, 0}, turned, true).has_value(), head);
}

void TestTurnDirection::a_clockwise_sweep_runs_back_from_the_image_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("turned");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    // Clockwise from 0 by a quarter turn the image points at 270°: the sector is the quarter
    // from 270° counter-clockwise round to 360°.
    QTest::newRow("a quarter turn from the x axis") << 0.0 << 1.5 * pi << pi / 2 << 1.5 * pi << 0.0;
    QTest::newRow("a quarter turn across no axis") << pi << pi / 2 << pi / 2 << pi / 2 << pi;
    // Back on the segment after a full turn: the whole disc, from the image's direction.
    QTest::newRow("a full turn") << 1.0 << 1.0 << 2 * pi << 1.0 << 1.0 + 2 * pi;
    QTest::newRow("no turn") << 1.0 << 1.0 << 0.0 << 1.0 << 1.0;
}

void TestTurnDirection::a_clockwise_sweep_runs_back_from_the_image()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, turned);
    QFETCH(double, start);
    QFETCH(double, end);
    const rotation::TraceSector sector = rotation::swept_sector(from, to, turned, true);
    QCOMPARE(sector.start, start);
    QCOMPARE(sector.end, end);
    // Counter-clockwise the sector is the one the trace has always swept.
    const rotation::TraceSector plain = rotation::swept_sector(from, to, turned, false);
    const rotation::TraceSector before = rotation::trace_sector(from, to, turned);
    QCOMPARE(plain.start, before.start);
    QCOMPARE(plain.end, before.end);
}

void TestTurnDirection::the_angle_reached_is_written_to_one_decimal_data()
{
    QTest::addColumn<double>("reached");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("ten of thirty steps of 45") << 15.0 << 45.0 << "15° / 45°";
    QTest::newRow("one step of 45") << 1.5 << 45.0 << "1.5° / 45°";
    QTest::newRow("seven steps of 37") << 37.0 / 30 * 7 << 37.0 << "8.6° / 37°";
    QTest::newRow("a running sum short of the whole") << 44.999999999 << 45.0 << "45° / 45°";
    QTest::newRow("a typed fraction") << 2.5 << 7.5 << "2.5° / 7.5°";
    QTest::newRow("nothing to turn") << 0.0 << 0.0 << "0° / 0°";
}

void TestTurnDirection::the_angle_reached_is_written_to_one_decimal()
{
    QFETCH(double, reached);
    QFETCH(double, total);
    QFETCH(QString, text);
    QCOMPARE(rotation::angle_so_far(reached, total), text);
}

// With O at (-2, -5.9) and B at (1, -9), OB = (3, -3.1): a quarter turn clockwise takes it to
// (-3.1, -3), so B' = (-5.1, -8.9); counter-clockwise to (3.1, 3), B' = (1.1, -2.9). A' lies
// at O + (4.9, -18) = (2.9, -23.9) below the frame, so side B'A' leaves B' along (8, -15):
// a fifth of the way is (-3.5, -11.9), still inside.
void TestTurnDirection::clockwise_turns_the_image_the_other_way()
{
    choose(*screen, "clockwise", true);
    screen->ui().angle_box->setText(QStringLiteral("90"));
    screen->ui().automatic_button->click();
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    QVERIFY(screen->scene().turning_clockwise());
    QVERIFY(red_near(*screen, {-5.1, -8.9}));
    QVERIFY(red_near(*screen, {-3.5, -11.9}));
    QVERIFY(!red_near(*screen, {1.1, -2.9}));
    // The trace of OB swept clockwise, through OB's direction minus 45°, not plus.
    const double below = dir_b - 45.0;
    const double above = dir_b + 45.0;
    const QImage& overlay = screen->canvas().overlay_image();
    QVERIFY(ink_near(screen->canvas(), overlay, polar(start_o, len_b, below), trace_purple));
    QVERIFY(!ink_near(screen->canvas(), overlay, polar(start_o, len_b, above), trace_purple));
    // The screen reader hears which way, and the image where it is.
    const QString description = described(*screen);
    QVERIFY2(description.contains(QStringLiteral("時計回りに90度回転した")),
             qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("B'(-5.1, -8.9)")), qPrintable(description));
}

void TestTurnDirection::the_direction_is_read_when_the_rotation_starts()
{
    screen->ui().manual_button->click();
    choose(*screen, "clockwise", true);
    for (int i = 1; i < 30; ++i)
        screen->ui().manual_button->click();
    QCOMPARE(screen->scene().mode(), RotationMode::Rotated);
    QVERIFY(!screen->scene().turning_clockwise());
    QVERIFY(shows_start_turned_by(*screen, 45.0));
    // The next rotation takes the choice. Turned clockwise, A' and C' leave the frame; B' is
    // at OB's direction less 45°.
    screen->ui().automatic_button->click(); // 元に戻す
    screen->ui().automatic_button->click();
    QVERIFY(screen->scene().turning_clockwise());
    QVERIFY(red_near(*screen, polar(start_o, len_b, dir_b - 45.0)));
    QVERIFY(!red_near(*screen, polar(start_o, len_b, dir_b + 45.0)));
}

void TestTurnDirection::the_turn_display_reaches_the_picture_and_the_angle_box()
{
    QLineEdit& box = *screen->ui().angle_box;
    const QLabel* unit = box.findChild<QLabel*>(QStringLiteral("angle_unit"));
    QVERIFY(unit);
    QVERIFY(!unit->isVisible());
    QCOMPARE(box.textMargins(), QMargins());
    for (int i = 0; i < 10; ++i)
        screen->ui().manual_button->click();
    QVERIFY(!picture::svg(screen->canvas(), QStringLiteral("回転移動")).contains("°"));

    choose(*screen, "turn_display", true);
    QVERIFY(unit->isVisible());
    QCOMPARE(unit->text(), QStringLiteral("°"));
    // The unit stands at the box's right end, and the number keeps clear of it.
    QCOMPARE(unit->geometry().right(), box.rect().right());
    QCOMPARE(box.textMargins().right(), unit->width());
    // From the next step on the picture says how far it has turned, and a saved picture too.
    screen->ui().manual_button->click();
    const QByteArray svg = picture::svg(screen->canvas(), QStringLiteral("回転移動"));
    QVERIFY2(svg.contains(QStringLiteral("16.5° / 45°").toUtf8()), svg.constData());

    // At twice the scale the unit grows with the box and keeps to its right end.
    screen->view().set_windowed_scale(2.0);
    QCOMPARE(unit->font().pointSizeF(), box.font().pointSizeF());
    QCOMPARE(unit->geometry().right(), box.rect().right());
    QCOMPARE(box.textMargins().right(), unit->width());

    choose(*screen, "turn_display", false);
    QVERIFY(!unit->isVisible());
    QCOMPARE(box.textMargins(), QMargins());
}

void TestTurnDirection::the_arrowheads_follow_the_direction_data()
{
    QTest::addColumn<bool>("clockwise");
    QTest::newRow("counter-clockwise") << false;
    QTest::newRow("clockwise") << true;
}

// The heads of the 60° turn of OA (halfway, 30° from OA either way, inside the frame): the ends of
// their strokes are ink of OA's blue with the display on, blank without it, and blank where the
// head of the other direction would be.
void TestTurnDirection::the_arrowheads_follow_the_direction()
{
    QFETCH(bool, clockwise);
    choose(*screen, "clockwise", clockwise);
    screen->ui().angle_box->setText(QStringLiteral("60"));
    const auto head = rotation::turn_head(start_a, start_o, pi / 3, clockwise);
    const auto other = rotation::turn_head(start_a, start_o, pi / 3, !clockwise);
    QVERIFY(head && other);
    const auto ink_at = [this](WorldPoint p) {
        return ink_near(screen->canvas(), screen->canvas().overlay_image(), p, trace_blue, 1);
    };
    screen->ui().automatic_button->click();
    QVERIFY(!ink_at(head->first) && !ink_at(head->second));
    screen->ui().automatic_button->click(); // 元に戻す
    choose(*screen, "turn_display", true);
    screen->ui().automatic_button->click();
    QVERIFY(ink_at(head->first));
    QVERIFY(ink_at(head->second));
    QVERIFY(!ink_at(other->first) || !ink_at(other->second));
}

QTEST_MAIN(TestTurnDirection)
#include "tst_turn_direction.moc"
