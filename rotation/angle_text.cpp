#include "rotation/angle_text.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace zukei {

namespace {

// Beyond these decimal magnitudes (the value lies from 10^(m-1) to 10^m) a double holds
// nothing but an infinity or zero; the parser is not asked at all.
constexpr std::int64_t overflow_magnitude = 310;
constexpr std::int64_t underflow_magnitude = -330;
// Exponent digits past this value change nothing any more, and the sum stays far from the
// limits of 64-bit arithmetic however long the text is.
constexpr std::int64_t exponent_ceiling = 1'000'000'000'000'000;

// The conversions of <charconv>. Emscripten's C++ library (the browser build) has only the
// integer ones; there Qt's stand in for doubles, which round as exactly and ignore the locale
// as well.
using std::from_chars;
using std::to_chars;
#if !defined(__cpp_lib_to_chars)
std::from_chars_result from_chars(const char* first, const char* last, double& value)
{
    bool in_range = false;
    value = QByteArray::fromRawData(first, qsizetype(last - first)).toDouble(&in_range);
    return {last, in_range ? std::errc() : std::errc::result_out_of_range};
}

std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format,
                              int precision)
{
    Q_ASSERT(format == std::chars_format::scientific);
    const QByteArray text = QByteArray::number(value, 'e', precision);
    if (text.size() > last - first)
        return {last, std::errc::value_too_large};
    return {std::copy(text.begin(), text.end(), first), std::errc()};
}
#endif

/// The ASCII character that reads in place of the code point `c`: `c` itself when it is
/// ASCII; for a compatibility form of a digit, a sign, the decimal point or an exponent marker
/// ("４", "𝟒", "－", "．", "ｅ"), the one of "0123456789+-.eE" that Unicode NFKC makes of it;
/// otherwise U+FFFF, which no rule accepts. Only these characters are normalised, so any
/// other text reads exactly as it would without normalisation (the full-width space, for one,
/// stays a character that ends the number instead of a blank).
char16_t reading_of(char32_t c)
{
    if (c < 0x80)
        return char16_t(c);
    const QString form = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC);
    if (form.size() != 1)
        return u'\uffff';
    const char16_t ascii = form[0].unicode();
    const bool meaningful = (ascii >= u'0' && ascii <= u'9') || ascii == u'+' || ascii == u'-' ||
                            ascii == u'.' || ascii == u'e' || ascii == u'E';
    return meaningful ? ascii : u'\uffff';
}

class NumberText {
public:
    explicit NumberText(QStringView text) : text_(text) {}

    /// The next character that is not skipped, as it reads (see reading_of), or U+0000 at the
    /// end (which no rule accepts).
    char16_t peek()
    {
        while (at_ < text_.size()) {
            const char16_t unit = text_[at_].unicode();
            if (unit < 0x80) {
                if (!skipped(unit))
                    return unit;
                ++at_;
                continue;
            }
            if (at_ != read_at_)
                read_character();
            if (!format_)
                return reading_;
            at_ += width_;
        }
        return u'\0';
    }
    /// Moves past the character that peek() returned.
    void take() { at_ += at_ == read_at_ ? width_ : 1; }

private:
    static bool skipped(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

    /// Reads the non-ASCII character at `at_`: a surrogate pair as one code point, a lone
    /// surrogate as itself.
    void read_character()
    {
        const char16_t unit = text_[at_].unicode();
        read_at_ = at_;
        width_ = 1;
        char32_t code_point = unit;
        if (QChar::isHighSurrogate(unit) && at_ + 1 < text_.size() &&
            QChar::isLowSurrogate(text_[at_ + 1].unicode())) {
            code_point = QChar::surrogateToUcs4(unit, text_[at_ + 1].unicode());
            width_ = 2;
        }
        // Format characters (Unicode category Cf: the zero-width space, the direction marks,
        // the byte order mark, the soft hyphen, ...) are invisible in the box, and a paste
        // brings them along: they are dropped wherever they stand, so that the text reads as
        // it looks.
        format_ = QChar::category(code_point) == QChar::Other_Format;
        reading_ = format_ ? u'\uffff' : reading_of(code_point);
    }

    QStringView text_;
    qsizetype at_ = 0;
    // The last non-ASCII character read: where it starts, its UTF-16 units, whether it is a
    // format character, how it reads.
    qsizetype read_at_ = -1;
    qsizetype width_ = 1;
    bool format_ = false;
    char16_t reading_ = u'\uffff';
};

bool ascii_digit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

/// Reads the exponent after its marker: optional sign, then digits. 0 when no digit follows:
/// the marker then ends the number.
std::int64_t read_exponent(NumberText& in)
{
    bool negative = false;
    if (in.peek() == u'+' || in.peek() == u'-') {
        negative = in.peek() == u'-';
        in.take();
    }
    std::int64_t exponent = 0;
    while (ascii_digit(in.peek())) {
        exponent = std::min(exponent * 10 + (in.peek() - u'0'), exponent_ceiling);
        in.take();
    }
    return negative ? -exponent : exponent;
}

} // namespace

double leading_number(QStringView text)
{
    NumberText in(text);
    bool negative = false;
    if (in.peek() == u'+' || in.peek() == u'-') {
        negative = in.peek() == u'-';
        in.take();
    }

    // The value is `digits` x 10^exponent, digits taken as a whole number.
    std::string digits;
    std::int64_t exponent = 0;
    bool any_digit = false;
    while (ascii_digit(in.peek())) {
        digits.push_back(char(in.peek()));
        any_digit = true;
        in.take();
    }
    if (in.peek() == u'.') {
        in.take();
        while (ascii_digit(in.peek())) {
            digits.push_back(char(in.peek()));
            --exponent;
            any_digit = true;
            in.take();
        }
    }
    if (!any_digit)
        return 0.0;
    if (in.peek() == u'e' || in.peek() == u'E') {
        in.take();
        exponent += read_exponent(in);
    }

    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0.0;
    const auto last = digits.find_last_not_of('0');
    exponent += std::int64_t(digits.size() - 1 - last);
    digits = digits.substr(first, last + 1 - first);

    const double sign = negative ? -1.0 : 1.0;
    const std::int64_t magnitude = std::int64_t(digits.size()) + exponent;
    if (magnitude > overflow_magnitude)
        return sign * std::numeric_limits<double>::infinity();
    if (magnitude < underflow_magnitude)
        return 0.0;

    char exponent_text[24];
    const auto written = to_chars(exponent_text, exponent_text + sizeof exponent_text, exponent);
    digits.push_back('e');
    digits.append(exponent_text, written.ptr);
    double value = 0.0;
    const auto parsed = from_chars(digits.data(), digits.data() + digits.size(), value);
    if (parsed.ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    // Adding +0 turns a negative zero into zero.
    return sign * value + 0.0;
}

std::optional<QString> angle_text_correction(QStringView text)
{
    const double value = leading_number(text);
    if (value < 0.0)
        return QStringLiteral("0");
    if (value > max_angle_degrees)
        return QStringLiteral("360");
    return std::nullopt;
}

QString stepped_angle_text(QStringView text, double delta)
{
    const double value = leading_number(text) + delta;
    if (std::isinf(value))
        return value > 0.0 ? QStringLiteral("360") : QStringLiteral("0");
    return plain_decimal(value);
}

double angle_degrees(QStringView text)
{
    return std::clamp(leading_number(text), 0.0, max_angle_degrees);
}

QString plain_decimal(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    // Rounded to 15 digits, the largest doubles would become 1.79769313486232e308, beyond the
    // range of a double, and the text would read back as an infinity: they are written as the
    // largest 15-digit decimal that a double holds.
    constexpr double largest_written = 1.79769313486231e308;
    if (std::abs(value) > largest_written)
        value = std::copysign(largest_written, value);
    // Scientific form with 14 digits after the point gives the 15 significant digits,
    // correctly rounded; they are then set out without the exponent.
    char scientific[40];
    const auto written = to_chars(scientific, scientific + sizeof scientific, value,
                                  std::chars_format::scientific, 14);
    const std::string_view form(scientific, std::size_t(written.ptr - scientific));
    const auto marker = form.find('e');
    int power = 0;
    from_chars(form.data() + marker + 1 + (form[marker + 1] == '+' ? 1 : 0),
               form.data() + form.size(), power);

    std::string significant;
    for (const char c : form.substr(0, marker)) {
        if (c >= '0' && c <= '9')
            significant.push_back(c);
    }
    significant.erase(significant.find_last_not_of('0') + 1);

    std::string out = value < 0.0 ? "-" : "";
    if (power < 0) {
        out += "0.";
        out.append(std::size_t(-power - 1), '0');
        out += significant;
    } else {
        const std::size_t whole = std::size_t(power) + 1;
        if (significant.size() <= whole) {
            out += significant;
            out.append(whole - significant.size(), '0');
        } else {
            out += significant.substr(0, whole);
            out += '.';
            out += significant.substr(whole);
        }
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

} // namespace zukei
