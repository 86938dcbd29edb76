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

} // namespace zukei
