#include "command_line.h"
#include "language.h"
#include "pause.h"
#include "shell.h"
#include "view_choices.h"
#include "window_look.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    // Before the application object, which would need a display for --help too.
    const zukei::CommandLine command = zukei::read_command_line(argc, argv);
    switch (command.action) {
    case zukei::CommandLine::Action::Print:
        std::fputs(command.text.toLocal8Bit().constData(), stdout);
        return 0;
    case zukei::CommandLine::Action::Refuse:
        std::fputs(command.text.toLocal8Bit().constData(), stderr);
        return 2;
    case zukei::CommandLine::Action::Run:
        break;
    }

    QApplication app(argc, argv);
    // Where the viewer's choices are kept: the desktop's usual place for settings.
    QCoreApplication::setOrganizationName(QStringLiteral("zukei"));
    QCoreApplication::setApplicationName(QStringLiteral("zukei"));
    // Also for the message boxes, which have no look of their own.
    QApplication::setWindowIcon(zukei::program_icon());
    {
        const std::unique_ptr<QSettings> settings(zukei::new_settings());
        zukei::install_language(app, zukei::choose_language(command.language,
                                                            zukei::saved_language(*settings),
                                                            QLocale::system().uiLanguages()));
    }
    zukei::prepare_application();
    zukei::ClockPacer pacer;
    QSettings settings;
    zukei::SharedViewChoices choices(&settings);
    zukei::Shell shell(pacer, &choices);
    QObject::connect(&shell, &zukei::Shell::program_ended, &app, [] { QCoreApplication::exit(0); });
    shell.start();
    return app.exec();
}
