/*
 * Carries out what the command line asked for: text and an exit status, or the application and its
 * event loop.
 */
#include "app/command_line.h"
#include "app/program.h"

#include <QApplication>
#include <cstdio>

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
    // Tested before QApplication is made, because Qt would abort there without a display.
    if (zukei::no_display(command)) {
        std::fputs(zukei::no_display_text(command).toLocal8Bit().constData(), stderr);
        return 1;
    }
    // The environment must be set before QApplication, which may connect to the bus.
    zukei::keep_from_launching_a_session_bus();

    QApplication app(argc, argv);
    zukei::Program program(app, command.language);
    program.start(command.figure_file);
    return app.exec();
}
