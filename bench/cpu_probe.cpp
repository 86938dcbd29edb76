// Processor time spent during one full automatic translation, against its wall time, with
// the real pacing.
#include "translation/form2.h"
#include "screen/animator.h"
#include "app/shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>

namespace {

double processor_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    zukei::prepare_application();
    zukei::TimerClock clock;
    zukei::Form2 screen(clock);
    screen.show();
    screen.activation_step();
    if (!QTest::qWaitForWindowExposed(&screen))
        return 1;
    QTest::qWait(200);

    QElapsedTimer wall;
    const double before = processor_seconds();
    wall.start();
    double elapsed = 0.0;
    double used = 0.0;
    // The frames come from the event loop; the animation is over once its end steps ran.
    QObject::connect(&screen.animator(), &zukei::Animator::finished, &screen, [&] {
        elapsed = wall.nsecsElapsed() / 1e9;
        used = processor_seconds() - before;
    });
    screen.ui().automatic_button->click();
    if (!QTest::qWaitFor([&] { return elapsed > 0.0; }, 10000))
        return 1;
    std::printf("translation_wall_ms=%.1f translation_cpu_ms=%.1f cpu_fraction=%.4f\n",
                elapsed * 1e3, used * 1e3, used / elapsed);
    return 0;
}
