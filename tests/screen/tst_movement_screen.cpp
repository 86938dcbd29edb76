#include "screen/movement_screen.h"
#include "tests/support/scripted_clock.h"

#include <QLineEdit>
#include <QtTest>

using namespace zukei;

namespace {

/// The least scene there is: it counts its load steps and runs a five-frame animation that
/// records whether it reached its end steps.
class ProbeScene : public Scene {
public:
    using Scene::Scene;

    int shares = 0;
    int frames = 0;
    bool finished = false;
    bool dragging = false;
    int drag_moves = 0;

    void animate()
    {
        run({5, [this](int) { ++frames; }, [this] { finished = true; }});
    }

    DragState drag_state() const override
    {
        return dragging ? DragState::Dragging : DragState::Idle;
    }
    QString mode_name() const override { return QStringLiteral("Probing"); }
    bool editing() const override { return true; }
    void open_step() override {}
    void close_step() override {}
    void start_figure() override {}
    void redraw() override {}
    figure::Shape shown_figure() const override { return figure::Translation{}; }
    bool prepare(const figure::Shape&) override { return false; }
    void mouse_down(WorldPoint) override { dragging = !dragging; }
    void mouse_move(WorldPoint) override { drag_moves += dragging ? 1 : 0; }
    void mouse_up(WorldPoint) override { dragging = false; }

protected:
    void load_share() override { ++shares; }
};

class Probe : public MovementScreen {
public:
    explicit Probe(FrameClock& clock)
        : MovementScreen(clock, QStringLiteral("probe"), QStringLiteral("probe"),
                         {40, 40, 400, 300})
    {
        set_scene(scene);
    }

    ProbeScene scene{canvas(), animator()};

protected:
    void show_controls() override {}
    QString canvas_name() const override { return QStringLiteral("probe"); }
    QString canvas_description() const override { return {}; }
};

} // namespace

class TestMovementScreen : public QObject {
    Q_OBJECT

private slots:
    void return_to_opening_during_an_animation_data();
    void return_to_opening_during_an_animation();
    void drag_whose_release_went_elsewhere_ends();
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
    test::ScriptedClock clock;
    Probe screen(clock);
    screen.show();
    screen.resize(client);
    QCoreApplication::processEvents();
    QCOMPARE(screen.canvas().client_size(), client);
    const int shares = screen.scene.shares;
    int openings = 0;
    connect(&screen, &MovementScreen::opening_requested, this, [&] { ++openings; });

    clock.at_pause(2, [&] { screen.return_to_opening(); });
    screen.scene.animate();

    QCOMPARE(openings, 1);
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.scene.shares, rebuilt ? shares + 1 : shares);
    QCOMPARE(screen.scene.finished, !rebuilt);
    QCOMPARE(screen.scene.frames, rebuilt ? 2 : 5);
}

// A press that closes a popup menu goes nowhere, and Qt keeps back the releases that follow
// it; a second button pressed meanwhile reaches the canvas and starts a drag whose release
// never comes. The first move with no button held ends that drag instead of carrying it on.
void TestMovementScreen::drag_whose_release_went_elsewhere_ends()
{
    test::ScriptedClock clock;
    Probe screen(clock);
    auto* box = new QLineEdit(&screen);
    box->setGeometry(10, 10, 100, 30);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QWindow* window = screen.windowHandle();
    const QPoint on_canvas(250, 200);

    // The box's own menu, opened by the right button.
    QTest::mouseClick(window, Qt::RightButton, {}, box->geometry().center());
    QVERIFY(QApplication::activePopupWidget());
    QTest::mousePress(window, Qt::LeftButton, {}, on_canvas);
    QVERIFY(!QApplication::activePopupWidget());
    QTest::mousePress(window, Qt::MiddleButton, {}, on_canvas);
    QVERIFY(screen.scene.dragging);
    QTest::mouseRelease(window, Qt::MiddleButton, {}, on_canvas);
    QTest::mouseRelease(window, Qt::LeftButton, {}, on_canvas);
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);

    QTest::mouseMove(window, on_canvas + QPoint(8, 5));
    QTest::mouseMove(window, on_canvas + QPoint(16, 10));
    QVERIFY(!screen.scene.dragging);
    QCOMPARE(screen.scene.drag_moves, 0);
}

QTEST_MAIN(TestMovementScreen)
#include "tst_movement_screen.moc"
