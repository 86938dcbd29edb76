#include "app/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zukei {

bool install_qt_translation(QCoreApplication& app, Language language)
{
    // Qt writes its texts in English.
    if (language == Language::English)
        return false;
    auto* translator = new QTranslator(&app);
#if defined(Q_OS_WASM) || defined(Q_OS_WIN)
    // The browser has no folder of Qt's, and on Windows it is where Qt was built, not on the
    // pupil's machine: the build puts the file in the program's resources.
    const QString folder = QStringLiteral(":/i18n");
#else
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    if (!translator->load(QStringLiteral("qtbase_ja"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace zukei
