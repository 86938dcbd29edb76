#pragma once

#include "canvas/color.h"

namespace zukei::screen_colors {

/// The automatic movement buttons.
inline constexpr Color orange{255, 128, 0};
/// The manual movement buttons.
inline constexpr Color pink{255, 192, 192};
/// The "初期画面" buttons and the opening screen's "スタート".
inline constexpr Color light_green{192, 255, 192};
/// The instruction under a screen's title.
inline constexpr Color instruction_text = colors::red;

} // namespace zukei::screen_colors
