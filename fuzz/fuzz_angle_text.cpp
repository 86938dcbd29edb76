// libFuzzer target for the angle box's text rules (rotation/angle_text.h).
//
// The input is a text: after a first byte that is even, the rest taken as UTF-8 (so that the
// fuzzer finds "1e999" and "-0.5e1" quickly); after an odd one, as UTF-16 code units (every
// character the box can hold, full-width digits and lone surrogates included). Its first
// eight bytes are also taken as a double, for the writer.
//
// What must hold for every text:
// - reading never gives NaN, nor negative zero;
// - the change rule, applied as the box applies it (each correction raises it once more),
//   ends after one correction at most with a text that reads from 0 to 360, or as 0;
// - the step buttons write a plain decimal, and the change rule puts it back in range;
// - a finite value written as plain decimal and read back gives the value to 15 significant
//   digits: writing the read value again gives the same text.

#include "rotation/angle_text.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace zukei;

namespace {

[[noreturn]] void fail(const char* what, const QString& text)
{
    std::fprintf(stderr, "angle text rule broken: %s; text of %d characters: \"%s\"\n", what,
                 int(text.size()), text.left(200).toUtf8().constData());
    std::abort();
}

void check_reading(const QString& text)
{
    const double value = leading_number(text);
    if (std::isnan(value))
        fail("reads as NaN", text);
    if (value == 0.0 && std::signbit(value))
        fail("reads as negative zero", text);
    const double degrees = angle_degrees(text);
    if (!(degrees >= 0.0 && degrees <= max_angle_degrees))
        fail("angle_degrees outside 0 to 360", text);
}

/// The box after its change rule has run on `text`.
QString after_change_rule(const QString& text)
{
    QString box = text;
    int corrections = 0;
    while (const auto corrected = angle_text_correction(box)) {
        if (++corrections > 1)
            fail("the change rule corrected its own correction", text);
        box = *corrected;
    }
    const double value = leading_number(box);
    if (!(value >= 0.0 && value <= max_angle_degrees) && value != 0.0)
        fail("the change rule left a text outside 0 to 360", text);
    return box;
}

bool plain(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool sign = c == QLatin1Char('-') && i == 0;
        if (!sign && c != QLatin1Char('.') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    }
    return true;
}

void check_round_trip(double value)
{
    if (!std::isfinite(value))
        return;
    const QString written = plain_decimal(value);
    if (!plain(written))
        fail("plain_decimal wrote something other than a plain decimal", written);
    const double read = leading_number(written);
    if (value == 0.0 ? read != 0.0 : plain_decimal(read) != written)
        fail("a written value read back differs within 15 significant digits", written);
    // Half a unit of the fifteenth significant digit is at most 5e-15 of the value; reading
    // the decimal back adds at most one unit in the last place of the double.
    const double magnitude = std::abs(value);
    const double limit = 5e-15 * magnitude + (std::nextafter(magnitude, INFINITY) - magnitude);
    if (!(std::abs(read - value) <= limit))
        fail("a written value read back is not the value to 15 significant digits", written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    QString text;
    if (data[0] % 2 == 0) {
        text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    } else {
        text.resize(qsizetype((size - 1) / 2));
        std::memcpy(text.data(), data + 1, std::size_t(text.size()) * 2);
    }

    check_reading(text);
    const QString box = after_change_rule(text);
    for (const double delta : {5.0, -5.0}) {
        const QString stepped = stepped_angle_text(box, delta);
        if (!plain(stepped))
            fail("a step button wrote something other than a plain decimal", stepped);
        check_reading(stepped);
        after_change_rule(stepped);
    }

    check_round_trip(leading_number(text));
    if (size >= 9) {
        double raw = 0.0;
        std::memcpy(&raw, data + 1, sizeof raw);
        check_round_trip(raw);
    }
    return 0;
}
