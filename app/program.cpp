#include "app/program.h"

#include "app/settings.h"
#include "window/window_look.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WASM
#include <emscripten/val.h>
#include <string>
#endif

namespace zukei {

void keep_from_launching_a_session_bus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // The session bus of a systemd user session, which D-Bus finds without the variable.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    std::error_code error;
    if (!runtime.isEmpty() &&
        std::filesystem::is_socket(
            QFile::encodeName(runtime + QStringLiteral("/bus")).toStdString(), error))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

Program::Prepared::Prepared(QApplication& app, std::optional<Language> language)
    : settings(new_settings())
{
    // As the desktop knows the program (the windows' class); the settings are named by
    // settings_path(), which needs no application object.
    QCoreApplication::setOrganizationName(QStringLiteral("zukei"));
    QCoreApplication::setApplicationName(QStringLiteral("zukei"));
    install_language(app,
                     choose_language(language, settings ? saved_language(*settings) : std::nullopt,
                                     QLocale::system().uiLanguages()));
    prepare_application();
}

void Program::start(const QString& figure_file)
{
    shell_.start();
    if (!figure_file.isEmpty())
        shell_.open_file(figure_file);
#ifdef Q_OS_WASM
    // A link with a figure in it (…/index.html#f=…): the fragment stays in the browser.
    const QString fragment =
        QString::fromStdString(emscripten::val::global("location")["hash"].as<std::string>());
    if (fragment.startsWith(QLatin1String("#f=")))
        shell_.open_link(fragment);
#endif
    // Also for the message boxes, which have no look of their own. Not before: the window
    // system is given a window's icon as the window is made and again for the window's own
    // icon, every size of it each time, when the application has one.
    QApplication::setWindowIcon(program_icon());
}

Program::Program(QApplication& app, std::optional<Language> language)
    : prepared_(app, language), choices_(prepared_.settings.get()), shell_(clock_, &choices_)
{
    QObject::connect(&shell_, &Shell::program_ended, &app, [] { QCoreApplication::exit(0); });
}

} // namespace zukei
