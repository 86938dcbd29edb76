#include "pause.h"
#include "shell.h"
#include "view_choices.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Where the viewer's choices are kept: the desktop's usual place for settings.
    QCoreApplication::setOrganizationName(QStringLiteral("zukei"));
    QCoreApplication::setApplicationName(QStringLiteral("zukei"));
    zukei::prepare_application();
    zukei::ClockPacer pacer;
    QSettings settings;
    zukei::SharedViewChoices choices(&settings);
    zukei::Shell shell(pacer, &choices);
    QObject::connect(&shell, &zukei::Shell::program_ended, &app, [] { QCoreApplication::exit(0); });
    shell.start();
    return app.exec();
}
