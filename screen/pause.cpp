#include "screen/pause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace zukei {

bool Pacer::pause_ms(int ms)
{
    if (ending_)
        return false;
    if (ms <= 0)
        return true;
    wait(ms);
    return !ending_;
}

void ClockPacer::wait(int ms)
{
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The timer only wakes the wait; the clock decides when the pause is over, so a timer
    // that fires early cannot shorten it.
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    while (!ending() && clock.elapsed() < ms) {
        wake.start(int(ms - clock.elapsed()));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void InstantPacer::wait(int)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace zukei
