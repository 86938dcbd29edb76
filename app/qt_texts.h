#pragma once

#include "app/language.h"

class QCoreApplication;

namespace zukei {

/// Makes Qt's own texts (the angle box's context menu, the standard buttons of message boxes,
/// the file and print dialogs) speak `language`, the one the program speaks: Japanese from
/// Qt's translations where the system has them (Debian qt6-translations-l10n; on Windows the
/// copy built into the program), English as Qt
/// writes them. The desktop's locale plays no part: under LANG=C or on a German desktop the
/// program speaks Japanese, and so do Qt's texts. Returns whether a translation was installed.
bool install_qt_translation(QCoreApplication& app, Language language);

} // namespace zukei
