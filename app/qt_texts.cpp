#include "app/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zukei {

bool install_qt_translation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    // Tries each of the desktop's languages in order of preference, "qtbase_ja" for Japanese.
    if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

} // namespace zukei
