/*
 * Checks how an Animator paces, ends, refuses and drops its animations. A real TimerClock is used
 * where the event loop matters, and scripted or instant clocks where only the order of pauses
 * counts; with those the whole run is over when start() returns. Record supplies the callbacks,
 * checks that the frame indices come in sequence, and keeps the times that the tests compare.
 */
#include "screen/animator.h"
#include "tests/support/scripted_clock.h"

#include <QtTest>

#include <vector>

using namespace zukei;

class TestAnimator : public QObject {
    Q_OBJECT

private slots:
    void frames_come_from_the_event_loop_at_their_pace();
    void cancel_draws_no_further_frame_and_skips_the_end_data();
    void cancel_draws_no_further_frame_and_skips_the_end();
    void a_second_start_is_refused_while_one_runs();
    void no_frames_runs_the_end_at_once();
    void an_animation_started_by_an_end_runs();
    void a_destroyed_animator_is_called_no_more();
};

namespace {

/// Records when each frame and the end came, in milliseconds since `clock` started.
struct Record {
    QElapsedTimer clock;
    std::vector<qint64> frames;
    // Stays -1 until the end runs; elapsed times are not negative, so `end >= 0` proves that it
    // ran.
    qint64 end = -1;

    Animation animation(int count)
    {
        // Both callbacks capture `this`, so the Record must stay in place until the run is over,
        // with its clock started first.
        return {count,
                [this](int k) {
                    QCOMPARE(k, int(frames.size()));
                    frames.push_back(clock.elapsed());
                },
                [this] { end = clock.elapsed(); }};
    }
};

} // namespace

void TestAnimator::frames_come_from_the_event_loop_at_their_pace()
{
    TimerClock clock;
    Animator animator(clock);
    Record record;
    bool event_between_frames = false;
    // Fires after 100 ms, amid the run. It sets the flag only if fewer than five frames are drawn
    // by then, which shows that other events get their turn between frames.
    QTimer::singleShot(100, &animator, [&] { event_between_frames = record.frames.size() < 5; });
    record.clock.start();
    QVERIFY(animator.start(record.animation(5)));
    // Only frame 0 is drawn inside the call; the others wait for the event loop.
    QCOMPARE(record.frames.size(), std::size_t(1));
    QVERIFY(animator.running());
    QTRY_VERIFY_WITH_TIMEOUT(!animator.running(), 10000);
    QCOMPARE(record.frames.size(), std::size_t(5));
    for (std::size_t k = 1; k < record.frames.size(); ++k)
        QVERIFY2(record.frames[k] - record.frames[k - 1] >= Animator::frame_ms,
                 qPrintable(QStringLiteral("frame %1 after %2 ms")
                                .arg(k)
                                .arg(record.frames[k] - record.frames[k - 1])));
    QVERIFY(record.end - record.frames.back() >= Animator::frame_ms);
    QVERIFY(event_between_frames);
}

void TestAnimator::cancel_draws_no_further_frame_and_skips_the_end_data()
{
    QTest::addColumn<int>("cancel_in_pause");
    // Pause k follows frame k - 1, so the pause number is also the number of frames drawn:
    // cancelling in pause 3 leaves frames 0, 1 and 2.
    QTest::newRow("first pause") << 1;
    QTest::newRow("a middle pause") << 3;
    QTest::newRow("the pause before the end") << 5;
}

void TestAnimator::cancel_draws_no_further_frame_and_skips_the_end()
{
    QFETCH(int, cancel_in_pause);
    test::ScriptedClock clock;
    Animator animator(clock);
    QSignalSpy finished(&animator, &Animator::finished);
    Record record;
    record.clock.start();
    clock.at_pause(cancel_in_pause, [&] { animator.cancel(); });
    animator.start(record.animation(5));
    QCOMPARE(record.frames.size(), std::size_t(cancel_in_pause));
    QCOMPARE(record.end, qint64(-1));
    QVERIFY(!animator.running());
    // Cancelling skips the end callback, but the signal still comes, exactly once.
    QCOMPARE(finished.count(), 1);
}

void TestAnimator::a_second_start_is_refused_while_one_runs()
{
    test::ScriptedClock clock;
    Animator animator(clock);
    Record first;
    Record second;
    first.clock.start();
    second.clock.start();
    bool refused = false;
    clock.at_pause(2, [&] { refused = !animator.start(second.animation(3)); });
    animator.start(first.animation(4));
    QVERIFY(refused);
    QCOMPARE(first.frames.size(), std::size_t(4));
    QVERIFY(first.end >= 0);
    QVERIFY(second.frames.empty());
    // Each of the four frames is followed by a pause, the last one before the end. The refused
    // start adds none.
    QCOMPARE(clock.pauses(), 4);
    QCOMPARE(clock.total_ms(), 4 * Animator::frame_ms);
}

void TestAnimator::no_frames_runs_the_end_at_once()
{
    test::InstantClock clock;
    Animator animator(clock);
    Record record;
    record.clock.start();
    animator.start(record.animation(0));
    QVERIFY(record.end >= 0);
    QVERIFY(!animator.running());
    QCOMPARE(clock.pauses(), 0);
}

void TestAnimator::an_animation_started_by_an_end_runs()
{
    test::InstantClock clock;
    Animator animator(clock);
    Record second;
    second.clock.start();
    // The end callback starts the next animation itself, so the first must no longer count as
    // running when its end is called.
    animator.start({1, [](int) {}, [&] { QVERIFY(animator.start(second.animation(2))); }});
    QCOMPARE(second.frames.size(), std::size_t(2));
    QVERIFY(second.end >= 0);
}

void TestAnimator::a_destroyed_animator_is_called_no_more()
{
    TimerClock clock;
    int frames = 0;
    {
        Animator animator(clock);
        animator.start({3, [&](int) { ++frames; }, [] { QFAIL("an end after destruction"); }});
    }
    // Five periods outlast the three-frame animation, so a timer left pending would show. The one
    // frame counted is frame 0, drawn inside start().
    QTest::qWait(5 * Animator::frame_ms);
    QCOMPARE(frames, 1);
}

QTEST_MAIN(TestAnimator)
#include "tst_animator.moc"
