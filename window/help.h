#pragma once

class QString;
class QWidget;

namespace zukei {

/// The short help in Japanese: what each screen is for, the mouse and every key. One window
/// for `window`, shown again when asked again; it leaves `window` usable meanwhile.
void show_help(QWidget* window);

/// Name, version, licence and the fonts' licence.
void show_about(QWidget* window);

/// The help's text, as rich text.
QString help_text();
/// The about box's text, as rich text.
QString about_text();

} // namespace zukei
