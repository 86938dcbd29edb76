#pragma once

#include <QFont>
#include <QStringList>

namespace zukei {

/// The Japanese faces the windows are designed with.
enum class JapaneseFace {
    Mincho,  ///< "ＭＳ 明朝"
    PMincho, ///< "ＭＳ Ｐ明朝"
    PGothic, ///< "ＭＳ Ｐゴシック"
};

/// Families to try for `face`, the named face first, then faces Debian installs that look
/// the same, then other Japanese faces of the same kind.
QStringList font_families(JapaneseFace face);

/// The families the windows' fonts of `face` ask for: `font_families(face)`, less the names
/// in front that this system has no face for, once `check_japanese_fonts` has looked.
QStringList families_in_use(JapaneseFace face);
/// Sets what `families_in_use` gives for `face`.
void use_families(JapaneseFace face, const QStringList& families);

/// A font of `face` at `points` points, asking for `families_in_use(face)`; for the
/// fixed-width Mincho, the proportional Mincho's families while the windows speak English
/// (see `use_latin_texts`).
QFont japanese_font(JapaneseFace face, double points);

/// Whether the windows' texts are Latin (the English translation) rather than Japanese. Set
/// before any window is made; Japanese until then.
void use_latin_texts(bool latin);

/// The controls without a face of their own keep the platform's default font; their Japanese
/// text comes from the proportional Gothic the other controls use, rather than from whatever
/// Japanese face the system would fall back on, so the program opens one font file less.
void use_gothic_for_default_japanese();

#ifdef Q_OS_WASM
/// The browser gives Qt no system fonts: the build puts the three IPA faces in the program's
/// resources (cut down to the characters the program shows, web/CMakeLists.txt), and this
/// adds them to Qt's font database. Before any window is made.
void add_embedded_faces();
#endif

} // namespace zukei
