// The rotation's measurements (計測) without a window, for the start figure A(16, -1),
// B(1, -9), C(14, -9) about O(-2, -5.9); the values are worked out by hand: AB = 17.0,
// BC = 13.0, CA = sqrt 68 = 8.2, OA = sqrt 348.01 = 18.7, OB = sqrt 18.61 = 4.3,
// OC = sqrt 265.61 = 16.3, and OA leaves O at atan(4.9 / 18) = 15.23 degrees.
#include "rotation/rotation_scene.h"
#include "tests/support/layers.h"
#include "tests/support/scripted_clock.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using namespace zukei;
using namespace zukei::test;

namespace {

// Member order matters: the animator is built on the clock, and the scene on the canvas and the
// animator, so each must be declared before its user. With the angle at 90, one manual step turns
// 90 / 30 = 3 degrees.
struct Fixture {
    ScriptedClock clock;
    Animator animator{clock};
    Canvas canvas{nullptr, QSize(861, 560)};
    RotationScene scene{canvas, animator};

    Fixture()
    {
        scene.load_step();
        scene.start_figure();
        scene.set_angle_text(QStringLiteral("90"));
        scene.set_measuring(true);
    }

    QStringList overlay_texts() const
    {
        QStringList out;
        for (const DrawnText& t : texts_on(canvas, Layer::overlay))
            out << t.text;
        return out;
    }

    /// The arc of the angle: the overlay's one circle about O without radii.
    const DrawCall* angle_arc() const
    {
        // The recorded calls hold pixel positions, so O is converted before the comparison. A null
        // result means that no arc was drawn, so callers test it before reading.
        const QPointF o = canvas.to_pixel({-2, -5.9});
        for (const DrawCall& call : canvas.calls(Layer::overlay)) {
            if (call.kind == DrawCall::Kind::circle && !call.start_radius && !call.end_radius &&
                std::hypot(call.from.x() - o.x(), call.from.y() - o.y()) < 1e-6)
                return &call;
        }
        return nullptr;
    }
};

// The trailing spaces belong to the drawn texts: removeOne() compares whole strings, so "A" would
// not match "A ".
const QStringList labels{"A ", "B ", "C ", "O"};
const QStringList image_labels{"A'", "B'", "C'"};
const QStringList sides{"17.0", "13.0", "8.2"};
// Each length comes twice because a rotation keeps distances from O: 18.7 is both OA and OA'.
const QStringList radii{"18.7", "18.7", "4.3", "4.3", "16.3", "16.3"};

} // namespace

class TestRotationMarks : public QObject {
    Q_OBJECT

private slots:
    void before_the_rotation_only_the_sides();
    void manual_steps_measure_the_angle_so_far();
    void the_angle_grows_with_the_animation_data();
    void the_angle_grows_with_the_animation();
    void switched_on_after_the_rotation();
};

void TestRotationMarks::before_the_rotation_only_the_sides()
{
    Fixture f;
    QStringList texts = f.overlay_texts();
    for (const QString& label : labels)
        QVERIFY(texts.removeOne(label));
    // With the labels taken out, the rest must equal the sides in order, so an extra text, such as
    // an angle, fails here too.
    QCOMPARE(texts, sides);
    QVERIFY(!f.angle_arc());
}

void TestRotationMarks::manual_steps_measure_the_angle_so_far()
{
    Fixture f;
    for (int i = 0; i < 10; ++i)
        f.scene.manual_step();
    QStringList texts = f.overlay_texts();
    for (const QString& label : image_labels)
        QVERIFY(texts.removeOne(label));
    // The sides come twice, for the figure and for its congruent image, and ten steps of 3 degrees
    // make 30. The comparison is ordered, so it also fixes the sequence of the marks.
    QCOMPARE(texts, sides + sides + QStringList{"∠AOA'＝30°"} + radii);
    const DrawCall* arc = f.angle_arc();
    QVERIFY(arc);
    QVERIFY(std::abs(arc->start_degrees - 15.2282) < 1e-3);
    QVERIFY(std::abs(arc->sweep_degrees - 30) < 1e-6);
}

void TestRotationMarks::the_angle_grows_with_the_animation_data()
{
    QTest::addColumn<int>("pause");
    QTest::addColumn<QString>("angle");
    // Each frame turns a further 3 degrees; a pause follows the frame it is numbered after.
    QTest::newRow("after the first frame") << 1 << "∠AOA'＝3°";
    QTest::newRow("a third of the way") << 10 << "∠AOA'＝30°";
    QTest::newRow("half way") << 15 << "∠AOA'＝45°";
}

void TestRotationMarks::the_angle_grows_with_the_animation()
{
    QFETCH(int, pause);
    QFETCH(QString, angle);
    Fixture f;
    QStringList seen;
    // No row expects -1, so a missing arc fails the check on the sweep.
    double sweep = -1;
    // The callback runs inside automatic(), so it must be registered first. It copies what it
    // needs, because later frames redraw the overlay.
    f.clock.at_pause(pause, [&] {
        seen = f.overlay_texts();
        if (const DrawCall* arc = f.angle_arc())
            sweep = arc->sweep_degrees;
    });
    f.scene.automatic();
    QVERIFY2(seen.contains(angle), qPrintable(seen.join(u' ')));
    // Six characters stand before the number: for "∠AOA'＝30°", mid(6) gives "30°", chopped(1)
    // drops the degree sign, and 30 is compared with the sweep.
    QVERIFY(std::abs(sweep - angle.mid(6).chopped(1).toDouble()) < 1e-6);
    // At the end, the whole angle.
    QVERIFY(f.overlay_texts().contains(QStringLiteral("∠AOA'＝90°")));
}

void TestRotationMarks::switched_on_after_the_rotation()
{
    Fixture f;
    f.scene.set_measuring(false);
    f.scene.set_angle_text(QStringLiteral("180"));
    f.scene.automatic();
    QCOMPARE(f.scene.mode(), RotationMode::Rotated);
    QVERIFY(!f.angle_arc());
    // Switching on must draw the marks of the finished rotation by itself, since no other call
    // follows before the texts are read.
    f.scene.set_measuring(true);
    QStringList texts = f.overlay_texts();
    QVERIFY(texts.contains(QStringLiteral("∠AOA'＝180°")));
    QCOMPARE(texts.count(QStringLiteral("18.7")), 2);
    const DrawCall* arc = f.angle_arc();
    QVERIFY(arc);
    QVERIFY(std::abs(arc->sweep_degrees - 180) < 1e-6);
}

QTEST_MAIN(TestRotationMarks)
#include "tst_rotation_marks.moc"
