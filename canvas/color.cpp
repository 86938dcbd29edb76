/*
 * Converts canvas colours to opaque Qt colours and looks up a fixed sixteen-entry palette.
 */
#include "canvas/color.h"

#include <QColor>

#include <array>

namespace zukei {

QColor Color::to_qcolor() const
{
    return QColor(red, green, blue);
}

Color palette_color(int index)
{
    static constexpr std::array<Color, 16> palette{{
        {0, 0, 0},
        {0, 0, 128},
        {0, 128, 0},
        {0, 128, 128},
        {128, 0, 0},
        {128, 0, 128},
        {128, 128, 0},
        {192, 192, 192},
        {128, 128, 128},
        {0, 0, 255},
        {0, 255, 0},
        {0, 255, 255},
        {255, 0, 0},
        {255, 0, 255},
        {255, 255, 0},
        {255, 255, 255},
    }};
    // The remainder of a negative index is negative, so 16 is added before the second modulo: -1
    // gives 15, and 17 gives 1.
    return palette[std::size_t(((index % 16) + 16) % 16)];
}

} // namespace zukei
