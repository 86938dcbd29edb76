// The program's own start-up, as main.cpp does it, ended at the opening screen's first paint.
#include "first_paint.h"
#include "pause.h"
#include "shell.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    zukei::prepare_application();
    zukei::bench::FirstPaint watch(QStringLiteral("図形の移動ver.mo"));
    app.installEventFilter(&watch);
    zukei::ClockPacer pacer;
    zukei::Shell shell(pacer);
    QObject::connect(&shell, &zukei::Shell::program_ended, &app, [] { QCoreApplication::exit(0); });
    shell.start();
    return app.exec();
}
