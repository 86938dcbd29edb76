// Processor time spent during one whole automatic movement, against its wall time, with the
// real pacing: the translation, or the rotation with all three traces hatched, at the designed
// size or full screen.
//
// usage: cpu_probe [translation | rotation-hatched] [--full-screen]
#include "app/shell.h"
#include "rotation/form3.h"
#include "screen/animator.h"
#include "translation/form2.h"
#include "window/controls.h"
#include "window/window_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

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
    const QStringList args = app.arguments();
    const bool rotation = args.contains(QStringLiteral("rotation-hatched"));
    const bool full_screen = args.contains(QStringLiteral("--full-screen"));
    zukei::TimerClock clock;
    std::unique_ptr<zukei::MovementScreen> screen;
    QPushButton* automatic = nullptr;
    if (rotation) {
        auto form = std::make_unique<zukei::Form3>(clock);
        for (QCheckBox* box :
             {form->ui().trace_a_box, form->ui().trace_b_box, form->ui().trace_c_box})
            box->setChecked(true);
        automatic = form->ui().automatic_button;
        screen = std::move(form);
    } else {
        auto form = std::make_unique<zukei::Form2>(clock);
        automatic = form->ui().automatic_button;
        screen = std::move(form);
    }
    screen->show();
    if (full_screen)
        screen->view().set_full_screen(true);
    screen->activation_step();
    if (!QTest::qWaitForWindowExposed(screen.get()))
        return 1;
    QTest::qWait(500);

    // The frames come from the event loop; the movement is over once its end steps ran. The
    // probe waits in a plain event loop, as the program does: QTest's waits poll every 10 ms,
    // which alone costs most of a percent of a core.
    QEventLoop loop;
    QObject::connect(&screen->animator(), &zukei::Animator::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, [&loop] { loop.exit(1); });
    QElapsedTimer wall;
    const double before = processor_seconds();
    wall.start();
    automatic->click();
    if (loop.exec() != 0)
        return 1;
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double used = processor_seconds() - before;
    std::printf("movement=%s%s size=%dx%d wall_ms=%.1f cpu_ms=%.1f cpu_fraction=%.4f\n",
                rotation ? "rotation-hatched" : "translation", full_screen ? "-full-screen" : "",
                screen->width(), screen->height(), elapsed * 1e3, used * 1e3, used / elapsed);
    return 0;
}
