#include "pause.h"
#include "shell.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    zukei::prepare_application();
    zukei::ClockPacer pacer;
    zukei::Shell shell(pacer);
    QObject::connect(&shell, &zukei::Shell::program_ended, &app, [] { QCoreApplication::exit(0); });
    shell.start();
    return app.exec();
}
