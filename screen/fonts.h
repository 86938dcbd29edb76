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

/// A font of `face` at `points` points.
QFont japanese_font(JapaneseFace face, double points);

/// The controls without a face of their own keep the platform's default font; their Japanese
/// text comes from the proportional Gothic the other controls use, rather than from whatever
/// Japanese face the system would fall back on, so the program opens one font file less.
void use_gothic_for_default_japanese();

} // namespace zukei
