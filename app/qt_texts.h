#pragma once

class QCoreApplication;

namespace zukei {

/// Makes Qt's own texts (the angle box's context menu, the standard buttons of message boxes)
/// speak the desktop's language, from Qt's translations where the system has them (Debian
/// qt6-translations-l10n). The program's own texts are Japanese whatever the language.
/// Returns whether a translation was found.
bool install_qt_translation(QCoreApplication& app);

} // namespace zukei
