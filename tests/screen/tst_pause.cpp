/*
 * Checks how pauses treat time, pending events and the end of the program. A ClockPacer waits in
 * real time while events run, and its result tells the caller whether to go on; an InstantPacer is
 * checked only for running what is already queued.
 */
#include "screen/pause.h"

#include <QtTest>

using namespace zukei;

class TestPause : public QObject {
    Q_OBJECT

private slots:
    void lasts_at_least_its_time_and_runs_events();
    void zero_and_negative_return_at_once_without_events_data();
    void zero_and_negative_return_at_once_without_events();
    void an_end_inside_the_pause_stops_the_caller();
    void instant_pacer_runs_pending_events();
};

void TestPause::lasts_at_least_its_time_and_runs_events()
{
    ClockPacer pacer;
    bool ran = false;
    // Due well inside the 70 ms pause, this fires only if the pause itself processes events.
    QTimer::singleShot(10, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(pacer.pause_ms(70));
    QVERIFY(clock.elapsed() >= 70);
    QVERIFY(ran);
}

void TestPause::zero_and_negative_return_at_once_without_events_data()
{
    QTest::addColumn<int>("ms");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
    // This value has no positive counterpart in an int, so negating it would overflow.
    QTest::newRow("most negative") << std::numeric_limits<int>::min();
}

void TestPause::zero_and_negative_return_at_once_without_events()
{
    QFETCH(int, ms);
    ClockPacer pacer;
    bool ran = false;
    QMetaObject::invokeMethod(
        this, [&] { ran = true; }, Qt::QueuedConnection);
    QVERIFY(pacer.pause_ms(ms));
    QVERIFY(!ran);
    // Running the queued call now proves it was pending all along and that the pause left it
    // alone.
    QCoreApplication::processEvents();
    QVERIFY(ran);
}

void TestPause::an_end_inside_the_pause_stops_the_caller()
{
    ClockPacer pacer;
    QTimer::singleShot(5, [&] { pacer.end_program(); });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!pacer.pause_ms(2000));
    // The pause itself ends with the program rather than waiting out its time.
    QVERIFY(clock.elapsed() < 2000);
    // The end is lasting: a later pause also reports false.
    QVERIFY(!pacer.pause_ms(70));
    QVERIFY(pacer.ending());
}

void TestPause::instant_pacer_runs_pending_events()
{
    InstantPacer pacer;
    bool ran = false;
    QMetaObject::invokeMethod(
        this, [&] { ran = true; }, Qt::QueuedConnection);
    QVERIFY(pacer.pause_ms(70));
    QVERIFY(ran);
}

QTEST_MAIN(TestPause)
#include "tst_pause.moc"
