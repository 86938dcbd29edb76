#include "app/program.h"

#include "window/window_look.h"

#include <QApplication>
#include <QLocale>
#include <memory>

namespace zukei {

Program::Prepared::Prepared(QApplication& app, std::optional<Language> language)
{
    // Where the viewer's choices are kept: the desktop's usual place for settings.
    QCoreApplication::setOrganizationName(QStringLiteral("zukei"));
    QCoreApplication::setApplicationName(QStringLiteral("zukei"));
    {
        const std::unique_ptr<QSettings> settings(new_settings());
        install_language(app, choose_language(language, saved_language(*settings),
                                              QLocale::system().uiLanguages()));
    }
    prepare_application();
}

void Program::start()
{
    shell_.start();
    // Also for the message boxes, which have no look of their own. Not before: the window
    // system is given a window's icon as the window is made and again for the window's own
    // icon, every size of it each time, when the application has one.
    QApplication::setWindowIcon(program_icon());
}

Program::Program(QApplication& app, std::optional<Language> language)
    : prepared_(app, language), choices_(&settings_), shell_(clock_, &choices_)
{
    QObject::connect(&shell_, &Shell::program_ended, &app, [] { QCoreApplication::exit(0); });
}

} // namespace zukei
