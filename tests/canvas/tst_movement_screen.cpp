#include "movement_screen.h"
#include "scripted_pacer.h"

#include <QtTest>

using namespace zukei;

namespace {

/// The least screen there is: it counts its load steps and runs a five-frame animation that
/// records whether it reached its end steps.
class Probe : public MovementScreen {
public:
    explicit Probe(Pacer& pacer)
        : MovementScreen(pacer, QStringLiteral("probe"), {40, 40, 400, 300})
    {
        load_step();
    }

    int shares = 0;
    int frames = 0;
    bool finished = false;

    void animate()
    {
        const Animation animation(*this);
        for (int k = 0; k < 5; ++k) {
            ++frames;
            if (!frame_pause())
                return;
        }
        finished = true;
    }

protected:
    void load_share() override { ++shares; }
    void start_figure() override {}
    void redraw_share() override {}
    void mouse_down(WorldPoint) override {}
    void mouse_move(WorldPoint) override {}
    void mouse_up(WorldPoint) override {}
};

} // namespace

class TestMovementScreen : public QObject {
    Q_OBJECT

private slots:
    void return_to_opening_during_an_animation_data();
    void return_to_opening_during_an_animation();
};

void TestMovementScreen::return_to_opening_during_an_animation_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("rebuilt");

    QTest::newRow("window of its own size") << QSize(400, 300) << true;
    QTest::newRow("window of no width") << QSize(0, 300) << false;
    QTest::newRow("window of no height") << QSize(400, 0) << false;
}

// "オープニングへ" in a pause either rebuilds the screen, and the animation stops there, or,
// for a window of no size, keeps it, and the animation runs on to its end steps: never does
// the animation stop without a load step to put mode and texts back.
void TestMovementScreen::return_to_opening_during_an_animation()
{
    QFETCH(QSize, client);
    QFETCH(bool, rebuilt);
    test::ScriptedPacer pacer;
    Probe screen(pacer);
    screen.show();
    screen.resize(client);
    QCoreApplication::processEvents();
    QCOMPARE(screen.canvas().client_size(), client);
    const int shares = screen.shares;
    int openings = 0;
    connect(&screen, &MovementScreen::opening_requested, this, [&] { ++openings; });

    pacer.at_pause(2, [&] { screen.return_to_opening(); });
    screen.animate();

    QCOMPARE(openings, 1);
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.shares, rebuilt ? shares + 1 : shares);
    QCOMPARE(screen.finished, !rebuilt);
    QCOMPARE(screen.frames, rebuilt ? 2 : 5);
}

QTEST_MAIN(TestMovementScreen)
#include "tst_movement_screen.moc"
