#pragma once

#include <cstdint>

class QColor;

namespace zukei {

/// A colour as the pupil's screens name it: red, green and blue, each 0 to 255.
struct Color {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend constexpr bool operator==(const Color&, const Color&) = default;

    /// A colour packed as red + 256 * green + 65536 * blue (so 0xff0000 is blue).
    static constexpr Color from_packed(std::uint32_t packed)
    {
        return {int(packed & 0xffu), int((packed >> 8) & 0xffu), int((packed >> 16) & 0xffu)};
    }
    constexpr std::uint32_t packed() const
    {
        return std::uint32_t(red) | (std::uint32_t(green) << 8) | (std::uint32_t(blue) << 16);
    }

    QColor to_qcolor() const;
};

namespace colors {
inline constexpr Color black{0, 0, 0};
inline constexpr Color white{255, 255, 255};
inline constexpr Color red{255, 0, 0};
inline constexpr Color green{0, 255, 0};
inline constexpr Color blue{0, 0, 255};
} // namespace colors

/// Entry i of the standard 16-colour palette of the PC text modes (0 black ... 15 white).
/// An index outside 0..15 is taken modulo 16.
Color palette_color(int index);

} // namespace zukei
