#pragma once

#include <QtGlobal>

class QFont;
class QString;
class QWidget;

namespace zukei {

/// The short help in Japanese: what each screen is for, the mouse and every key. One window
/// for `window`, shown again when asked again; it leaves `window` usable meanwhile. Its text
/// is `scale` times the desktop's size (at least that size), as the window it belongs to is
/// shown.
void show_help(QWidget* window, double scale = 1.0);

/// Name, version, licence and the fonts' licence, at `scale` as the help.
void show_about(QWidget* window, double scale = 1.0);

/// The desktop's font for menus and dialogs, `scale` times its size, never smaller than it.
QFont scaled_desktop_font(double scale);

/// Where the help is read: the browser build offers fewer keys than the desktop's.
enum class HelpPlatform { Desktop, Browser };

#ifdef Q_OS_WASM
inline constexpr HelpPlatform this_platform = HelpPlatform::Browser;
#else
inline constexpr HelpPlatform this_platform = HelpPlatform::Desktop;
#endif

/// The help's text, as rich text, naming the keys that work on `platform`.
QString help_text(HelpPlatform platform = this_platform);
/// The about box's text, as rich text.
QString about_text();

} // namespace zukei
