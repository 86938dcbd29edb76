/*
 * Checks how a text typed as an angle is read, bounded, corrected and stepped, and how a double is
 * written back as plain digits. leading_number is expected to give the raw reading, which may be
 * negative or infinite, while angle_degrees holds it within 0 to 360 and angle_text_correction
 * offers a replacement text just for readings outside that range. stepped_angle_text and
 * plain_decimal cover the way back from number to text. Apart from one test that makes up its own
 * random texts, each test runs once per row of the table built by its _data partner.
 */
#include "rotation/angle_text.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace zukei;

// QTest::addColumn and QFETCH pass values through Qt's metatype system, so the optional has to be
// declared to it before the first table uses it, and at global scope.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// The expected reading of a number beyond the range of a double, such as 1e999; with a minus in
// front for -1e999.
constexpr double infinity = std::numeric_limits<double>::infinity();
}

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name without the ending, so the two must be
// renamed together.
class TestAngleText : public QObject {
    Q_OBJECT

private slots:
    void reads_the_leading_number_data();
    void reads_the_leading_number();
    void drops_format_characters_data();
    void drops_format_characters();
    void reads_texts_of_any_length_data();
    void reads_texts_of_any_length();
    void never_reads_nan_or_negative_zero();
    void keeps_the_angle_from_0_to_360_data();
    void keeps_the_angle_from_0_to_360();
    void steps_by_five_data();
    void steps_by_five();
    void writes_plain_decimals_data();
    void writes_plain_decimals();
    void written_values_read_back_data();
    void written_values_read_back();
    void rotation_angle_stays_in_range_data();
    void rotation_angle_stays_in_range();
};

// The rows pin down where a number ends: reading goes on as long as the text still forms a number,
// the rest is ignored, and a text that does not begin with one reads 0.
void TestAngleText::reads_the_leading_number_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    QTest::newRow("whole number") << "45" << 45.0;
    QTest::newRow("unit after the number") << "30度" << 30.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative") << "-10" << -10.0;
    QTest::newRow("explicit plus") << "+7" << 7.0;
    QTest::newRow("decimal fraction") << "42.5" << 42.5;
    QTest::newRow("fraction without whole part") << ".5" << 0.5;
    QTest::newRow("point without fraction") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("sign and point only") << "-.e5" << 0.0;
    QTest::newRow("leading zeros") << "00012" << 12.0;
    QTest::newRow("blanks around and inside") << "  4 5  " << 45.0;
    // Blanks, tabs and line feeds are skipped wherever they stand, so the digits on both sides
    // join up to 12. A carriage return is not among them and ends the reading.
    QTest::newRow("tab and line feed inside") << "\t1\n2" << 12.0;
    QTest::newRow("blank between sign and digits") << "- 5" << -5.0;
    QTest::newRow("blanks inside the exponent") << "1 e + 2" << 100.0;
    QTest::newRow("exponent") << "1e2" << 100.0;
    QTest::newRow("capital exponent marker") << "1E2" << 100.0;
    QTest::newRow("negative exponent") << "2.5e-1" << 0.25;
    // An exponent marker counts only with a digit after it, an optional sign between them.
    // Otherwise the number ends before the marker, and 1e, 1e+ and 1ex all read 1.
    QTest::newRow("marker without digits") << "1e" << 1.0;
    QTest::newRow("marker and sign without digits") << "1e+" << 1.0;
    QTest::newRow("marker then letter") << "1ex" << 1.0;
    QTest::newRow("stops at a letter") << "12a3" << 12.0;
    QTest::newRow("stops at a second point") << "1.2.3" << 1.2;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("comma is not a decimal point") << "1,5" << 1.0;
    QTest::newRow("carriage return is not skipped") << "\r5" << 0.0;
    QTest::newRow("full-width digits") << "１２０" << 120.0;
    QTest::newRow("full-width digit after a digit") << "4５" << 45.0;
    QTest::newRow("full-width decimal point") << "４５．５" << 45.5;
    QTest::newRow("full-width minus") << "－5" << -5.0;
    QTest::newRow("full-width plus") << "＋７" << 7.0;
    // The second plus ends the number: the reading is 1e2, which is 100, and +1Ｅ1 is left over.
    QTest::newRow("full-width exponent markers") << "１ｅ２+1Ｅ1" << 100.0;
    QTest::newRow("full-width number with a unit") << "３０度" << 30.0;
    // These digits lie outside the BMP, so each takes two QChars. Reading one QChar at a time
    // would see surrogates instead of digits.
    QTest::newRow("mathematical bold digits") << "𝟒𝟓" << 45.0;
    QTest::newRow("mathematical digits of other styles") << "𝟙𝟸𝟢" << 120.0;
    // NFKC also changes these, but into no single number character: they end the number.
    QTest::newRow("full-width space first") << "\u30004" << 0.0;
    QTest::newRow("full-width space inside") << "4\u30005" << 4.0;
    QTest::newRow("full-width parenthesis") << "（5" << 0.0;
    QTest::newRow("vulgar fraction") << "1½" << 1.0;
    QTest::newRow("ideographic full stop is no point") << "4。5" << 4.0;
    QTest::newRow("minus sign is no hyphen-minus") << "\u22125" << 0.0;
    // Half of a surrogate pair is no character of a number. It must end the reading without
    // swallowing the 5 or being paired with it.
    QTest::newRow("lone high surrogate") << QString(QChar(0xd835)) + "5" << 0.0;
    QTest::newRow("lone surrogate after digits") << "4" + QString(QChar(0xd835)) << 4.0;
    QTest::newRow("largest double") << "1.7976931348623157e308" << 1.7976931348623157e308;
    QTest::newRow("smallest subnormal") << "4.9e-324" << 4.9e-324;
    QTest::newRow("huge exponent") << "1e999" << infinity;
    QTest::newRow("huge negative") << "-1e999" << -infinity;
    QTest::newRow("just past the largest double") << "1.8e308" << infinity;
    // The exponent has 23 digits, more than a 64-bit integer holds. Adding it up must not wrap
    // round to a small or negative value.
    QTest::newRow("exponent with many digits") << "1e99999999999999999999999" << infinity;
    QTest::newRow("tiny exponent") << "1e-999" << 0.0;
    QTest::newRow("zero with a huge exponent") << "0e999999" << 0.0;
    // Overflow and underflow depend on digits and exponent together. Here the 1 stands at the
    // 400th decimal place, so it is worth 1e-400, and the exponent 400 brings it back to 1;
    // neither part alone fits a double.
    QTest::newRow("zeros make up for the exponent")
        << QStringLiteral("0.") + QString(399, u'0') + QStringLiteral("1e400") << 1.0;
    QTest::newRow("digits make up for the exponent")
        << QStringLiteral("1") + QString(400, u'0') + QStringLiteral("e-400") << 1.0;
}

void TestAngleText::reads_the_leading_number()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    // QCOMPARE on doubles allows a relative difference of about 1e-12 and takes -0 and 0 as equal,
    // so the sign of a zero needs the separate test never_reads_nan_or_negative_zero.
    QCOMPARE(leading_number(text), number);
}

void TestAngleText::drops_format_characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    // Invisible characters a paste brings along: the box shows "45", so it reads 45.
    const std::pair<const char*, char16_t> invisible[] = {
        {"zero-width space", u'\u200b'},  {"right-to-left mark", u'\u200f'},
        {"byte order mark", u'\ufeff'},   {"word joiner", u'\u2060'},
        {"soft hyphen", u'\u00ad'},       {"left-to-right mark", u'\u200e'},
        {"zero-width joiner", u'\u200d'},
    };
    // Each of the 7 characters is put into 9 places of a number, which makes 63 rows. The
    // character's name goes into the row name so that a failure tells which one was not dropped.
    for (const auto& [name, c] : invisible) {
        const QString mark(QChar{c});
        QTest::addRow("%s in front", name) << mark + "45" << 45.0;
        QTest::addRow("%s between digits", name) << "4" + mark + "5" << 45.0;
        QTest::addRow("%s after", name) << "45" + mark << 45.0;
        QTest::addRow("%s before the sign", name) << mark + "-10" << -10.0;
        QTest::addRow("%s after the sign", name) << "-" + mark + "10" << -10.0;
        QTest::addRow("%s before the point", name) << "4" + mark + ".5" << 4.5;
        QTest::addRow("%s inside the exponent", name) << "1e" + mark + "2" << 100.0;
        QTest::addRow("%s twice, with blanks", name) << mark + " " + mark + "4 5" << 45.0;
        QTest::addRow("%s alone", name) << mark << 0.0;
    }
    // The \U escape takes exactly eight hex digits, so the text is U+E0001 followed by 45. The tag
    // is a surrogate pair in the QString, and both halves have to be dropped together.
    QTest::newRow("language tag outside the BMP") << QStringLiteral("\U000E000145") << 45.0;
    QTest::newRow("format mark before full-width digits") << QStringLiteral("\u200f４５") << 45.0;
    // Invisible, but a combining mark rather than a format character: it ends the number.
    QTest::newRow("combining grapheme joiner ends the number") << QStringLiteral("4\u034f5") << 4.0;
}

void TestAngleText::drops_format_characters()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(leading_number(text), number);
    // The figure turns by what the box shows, and the box's correction sees the same number.
    QCOMPARE(angle_degrees(text), std::clamp(number, 0.0, max_angle_degrees));
    // The limits themselves need no correction, hence the strict comparisons. Of the rows here,
    // those reading -10 expect one and those reading 45 or 0 do not.
    QCOMPARE(angle_text_correction(text).has_value(), number < 0.0 || number > 360.0);
}

// The lengths show up work that grows with the square of the text or recursion once per character:
// either would stall or exhaust the stack at a million characters.
void TestAngleText::reads_texts_of_any_length_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    QTest::newRow("a million blanks before the number")
        << QString(1'000'000, u' ') + QStringLiteral("5") << 5.0;
    QTest::newRow("a million zero-width spaces before the number")
        << QString(1'000'000, u'\u200b') + QStringLiteral("5") << 5.0;
    QTest::newRow("a million format characters outside the BMP before the number")
        << QStringLiteral("\U000E0001").repeated(1'000'000) + QStringLiteral("5") << 5.0;
    // Without any exponent the digits alone amount to 1e99999, which has to become infinity just
    // as 1e999 does.
    QTest::newRow("hundred thousand digits")
        << QStringLiteral("1") + QString(99'999, u'0') << infinity;
    QTest::newRow("hundred thousand fraction digits")
        << QStringLiteral("0.") + QString(100'000, u'0') + QStringLiteral("7") << 0.0;
    QTest::newRow("long fraction of threes")
        << QStringLiteral("0.") + QString(50'000, u'3') << 1.0 / 3.0;
    QTest::newRow("long text after the number")
        << QStringLiteral("12") + QString(200'000, u'x') << 12.0;
}

void TestAngleText::reads_texts_of_any_length()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(leading_number(text), number);
}

// The seed is fixed, so each run tries the same 20,000 texts and a failing one, printed by the
// checks, turns up again.
void TestAngleText::never_reads_nan_or_negative_zero()
{
    // Texts made of the characters the reader gives a meaning to, in every order.
    const QString alphabet = QStringLiteral("0123456789.eE+- \t\nx度");
    QRandomGenerator random(20240601);
    for (int i = 0; i < 20'000; ++i) {
        QString text;
        // The bound is exclusive: lengths run from 0 to 11, so empty texts are tried as well.
        const int length = int(random.bounded(12));
        for (int k = 0; k < length; ++k)
            text += alphabet[int(random.bounded(alphabet.size()))];
        // About a quarter of the texts get an exponent from 1 to 1999 at the end. After a zero, as
        // in 0e1500, multiplying by an overflowed power of ten would give infinity times 0, which
        // is nan.
        if (random.bounded(4) == 0)
            text += QStringLiteral("e") + QString::number(random.bounded(1, 2000));
        const double number = leading_number(text);
        QVERIFY2(!std::isnan(number), qPrintable(text));
        // -0.0 compares equal to 0.0, so only signbit can tell them apart; a text like -0 must
        // give the positive zero.
        QVERIFY2(number != 0.0 || !std::signbit(number), qPrintable(text));
    }
}

void TestAngleText::keeps_the_angle_from_0_to_360_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QString>>("corrected");

    // An empty optional means that the text stays as it was typed, even when it is no number or is
    // written in another form: 3.6e2 is not rewritten to 360.
    const std::optional<QString> stays;
    QTest::newRow("in range") << "45" << stays;
    QTest::newRow("zero") << "0" << stays;
    QTest::newRow("full turn") << "360" << stays;
    QTest::newRow("full turn in exponent form") << "3.6e2" << stays;
    QTest::newRow("not a number") << "abc" << stays;
    QTest::newRow("empty") << "" << stays;
    QTest::newRow("negative zero") << "-0" << stays;
    QTest::newRow("negative") << "-10" << std::optional<QString>("0");
    QTest::newRow("just below zero") << "-0.001" << std::optional<QString>("0");
    QTest::newRow("above") << "400" << std::optional<QString>("360");
    QTest::newRow("just above") << "360.0001" << std::optional<QString>("360");
    QTest::newRow("above in exponent form") << "3.6e3" << std::optional<QString>("360");
    QTest::newRow("huge exponent") << "1e999" << std::optional<QString>("360");
    QTest::newRow("huge negative") << "-1e999" << std::optional<QString>("0");
    QTest::newRow("full-width in range") << "１２０" << stays;
    QTest::newRow("full-width above") << "４００" << std::optional<QString>("360");
    QTest::newRow("full-width negative") << "－１０" << std::optional<QString>("0");
}

void TestAngleText::keeps_the_angle_from_0_to_360()
{
    QFETCH(QString, text);
    QFETCH(std::optional<QString>, corrected);
    // The whole optionals are compared, so an offered correction fails a row that expects none,
    // whatever its text is.
    QCOMPARE(angle_text_correction(text), corrected);
}

// A finite result is not held within the range: 358 up by 5 gives 363, and it takes
// angle_text_correction to turn that into 360.
void TestAngleText::steps_by_five_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("delta");
    QTest::addColumn<QString>("stepped");

    QTest::newRow("up from a whole number") << "45" << 5.0 << "50";
    QTest::newRow("up from a fraction") << "42.5" << 5.0 << "47.5";
    QTest::newRow("up past 360, not bounded here") << "358" << 5.0 << "363";
    QTest::newRow("down below 0, not bounded here") << "3" << -5.0 << "-2";
    QTest::newRow("down to zero") << "5" << -5.0 << "0";
    QTest::newRow("up from a text that reads 0") << "abc" << 5.0 << "5";
    QTest::newRow("up from a number with a unit") << "30度" << 5.0 << "35";
    QTest::newRow("binary fraction rounded away") << "0.1" << 5.0 << "5.1";
    // Neighbouring doubles near 1e20 are 16384 apart, so adding 5 changes nothing; the row checks
    // that the result is written out in full digits.
    QTest::newRow("large value without exponent") << "1e20" << 5.0 << "100000000000000000000";
    // Infinity plus or minus 5 is still infinity and has no plain digits, so the end of the range
    // on that side is written, whichever way the step goes: -1e999 up by 5 gives 0, not 5.
    QTest::newRow("huge exponent counts as above 360") << "1e999" << 5.0 << "360";
    QTest::newRow("huge exponent down counts as above 360") << "1e999" << -5.0 << "360";
    QTest::newRow("huge negative counts as below 0") << "-1e999" << 5.0 << "0";
}

void TestAngleText::steps_by_five()
{
    QFETCH(QString, text);
    QFETCH(double, delta);
    QFETCH(QString, stepped);
    QCOMPARE(stepped_angle_text(text, delta), stepped);
}

// Values are written with at most 15 significant digits and never with an exponent.
void TestAngleText::writes_plain_decimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole number") << 50.0 << "50";
    QTest::newRow("trailing zeros of a whole number kept") << 360.0 << "360";
    QTest::newRow("fraction") << 47.5 << "47.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative") << -2.0 << "-2";
    QTest::newRow("small fraction") << 0.001 << "0.001";
    QTest::newRow("tiny, no exponent form") << 1.5e-7 << "0.00000015";
    QTest::newRow("large, no exponent form") << 1e21 << "1000000000000000000000";
    // The sum is 0.30000000000000004 as a double; 15 significant digits cut off that tail.
    QTest::newRow("sum with a binary tail") << 0.1 + 0.2 << "0.3";
    QTest::newRow("a third to 15 digits") << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("two thirds rounded up") << 2.0 / 3.0 << "0.666666666666667";
    // The first 15 digits round up to 123456789012346, and zeros fill the remaining three places
    // to keep the magnitude.
    QTest::newRow("more than 15 digits rounded") << 123456789012345678.0 << "123456789012346000";
    QTest::newRow("rounding carries into a new digit") << 9.9999999999999999 << "10";
}

void TestAngleText::writes_plain_decimals()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(plain_decimal(value), text);
}

void TestAngleText::written_values_read_back_data()
{
    QTest::addColumn<double>("value");

    const double largest = std::numeric_limits<double>::max();
    QTest::newRow("an angle") << 47.5;
    // Rounded to the nearest 15 digits this would be 1.79769313486232e308, which is past the
    // largest double and would read back as infinity. The text therefore has to stay at or below
    // 1.79769313486231e308.
    QTest::newRow("largest double") << largest;
    QTest::newRow("largest negative double") << -largest;
    QTest::newRow("next below the largest") << std::nextafter(largest, 0.0);
    QTest::newRow("largest 15-digit decimal") << 1.79769313486231e308;
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
}

// What a step button writes reads back as the value to 15 significant digits, finite, up to
// the ends of the range of a double.
void TestAngleText::written_values_read_back()
{
    QFETCH(double, value);
    const QString written = plain_decimal(value);
    const double read = leading_number(written);
    // A written value can run to more than 300 digits, so the failure message shows just its first
    // 20 characters.
    QVERIFY2(std::isfinite(read), qPrintable(written.left(20)));
    // Writing the value read back must give the same text, so repeated writing and reading does
    // not drift.
    QCOMPARE(plain_decimal(read), written);
    const double magnitude = std::abs(value);
    // Rounding to 15 digits moves a value by at most 5e-15 of its size. For the smallest subnormal
    // that product underflows to 0, so the gap to the next double is added.
    QVERIFY(std::abs(read - value) <=
            5e-15 * magnitude + (std::nextafter(magnitude, INFINITY) - magnitude));
}

// The same limits as for the correction, here as the number the figure turns by: infinite readings
// end at 360 or 0, and a text without a number gives 0.
void TestAngleText::rotation_angle_stays_in_range_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("degrees");

    QTest::newRow("in range") << "45" << 45.0;
    QTest::newRow("not a number") << "abc" << 0.0;
    QTest::newRow("below zero") << "-5" << 0.0;
    QTest::newRow("above 360") << "400" << 360.0;
    QTest::newRow("huge exponent") << "1e999" << 360.0;
    QTest::newRow("huge negative") << "-1e999" << 0.0;
    QTest::newRow("full-width") << "１２０" << 120.0;
    QTest::newRow("full-width above 360") << "４００" << 360.0;
    QTest::newRow("full-width below zero") << "－５" << 0.0;
}

void TestAngleText::rotation_angle_stays_in_range()
{
    QFETCH(QString, text);
    QFETCH(double, degrees);
    QCOMPARE(angle_degrees(text), degrees);
}

// The functions under test work on texts and numbers alone, so the main function is made without
// an application object. The moc file has to be included below because the Q_OBJECT class is
// defined in this source file.
QTEST_APPLESS_MAIN(TestAngleText)
#include "tst_angle_text.moc"
