#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace zukei {

/// The decimal number at the start of `text`: an optional sign, digits with "." as the
/// decimal point and an optional exponent ("e" or "E", optional sign, digits). Blanks, tabs
/// and line feeds are skipped wherever they stand, and so are the invisible format characters
/// of Unicode category Cf (the zero-width space U+200B, the direction marks U+200E and U+200F,
/// the byte order mark U+FEFF, the word joiner U+2060, the soft hyphen U+00AD, ...), which a
/// paste brings along: "\u200F45" reads 45, as the box shows it. Reading stops at the first
/// other character. Compatibility forms of those characters read as the ASCII ones that Unicode
/// NFKC makes of them: full-width "１２０" reads 120, "４５．５" 45.5, "－５" -5, the
/// mathematical "𝟒𝟓" 45; no other character is normalised (the full-width space is not a
/// blank). A text that does not start with a number reads as 0, so "30度" reads 30 and "abc"
/// reads 0.
///
/// Total for every text of any length: never NaN and never negative zero. A number too large
/// for a double reads as an infinity of its sign, one too small in magnitude as 0.
double leading_number(QStringView text);

/// The largest angle the box accepts, in degrees.
inline constexpr double max_angle_degrees = 360.0;

/// What the angle box's text must become so that its number lies from 0 to 360: "0" for a
/// number below 0, "360" for one above 360 (a huge exponent included), nothing for a text
/// that may stay as typed, texts that read as 0 included.
std::optional<QString> angle_text_correction(QStringView text);

/// The text that "▲" (delta +5) or "▼" (delta -5) writes into the angle box: the number of
/// `text` plus `delta`, as `plain_decimal` writes it. The result is not bounded here; the
/// box's correction does that. A number that counts as infinite gives "360" or "0", the
/// texts its correction would leave.
QString stepped_angle_text(QStringView text, double delta);

/// The angle in degrees that a rotation takes from the box's text: its number, held from 0
/// to 360. The box's correction has already put the text in that range; the bound keeps an
/// angle read from any other text finite.
double angle_degrees(QStringView text);

/// `value` as plain decimal text: at most 15 significant digits, no exponent form, no leading
/// blank, a fraction only where there is one ("50", "47.5", "-5", "0.001"). `value` must be
/// finite; zero of either sign is "0".
QString plain_decimal(double value);

} // namespace zukei
