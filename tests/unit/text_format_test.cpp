// formatText: printf-style formatting into a text of any length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "text/text_format.h"

namespace {

TEST(TextFormat, ShortAndEmptyTexts) {
    EXPECT_EQ(formatText("%02d:%02d:%02d", 7, 5, 0), "07:05:00");
    EXPECT_EQ(formatText("%6.2f", 0.0), "  0.00");
    EXPECT_EQ(formatText("%s", ""), "");
}

TEST(TextFormat, TextsOfEveryLengthAroundTheSmallBuffer) {
    // 63 characters and the closing NUL fill 64 bytes exactly, and 64 characters are the first to
    // need more. The brackets add two, so the same lengths also cross that limit when the text is
    // made of several pieces.
    for (size_t length : {62u, 63u, 64u, 65u, 200u, 5000u}) {
        const std::string longText(length, 'x');
        EXPECT_EQ(formatText("%s", longText.c_str()), longText) << length;
        EXPECT_EQ(formatText("[%s]", longText.c_str()), "[" + longText + "]") << length;
    }
}

// What the C library's printf makes of the same format and value.
template <typename... Values> std::string printed(const char* format, Values... values) {
    // The buffer must hold the longest expected text, because snprintf would silently cut it. That
    // is 1e300 with "%.20f": 301 digits, the point and 20 decimals, 322 characters.
    char text[512];
    std::snprintf(text, sizeof(text), format, values...);
    return text;
}

TEST(TextFormat, NumbersAsPrintfShowsThem) {
    // The values sit where rounding is easily wrong. Exact halves go to the even neighbour, so
    // "%1.0f" makes 0 of 0.5 but 2 of both 1.5 and 2.5. 0.005 and 59.995 have no exact binary
    // form, and -0.0 and -0.4 keep their minus sign as "-0". 2147483648.0 is just beyond a 32-bit
    // integer.
    const double values[] = {0.0,   -0.0,    0.4,     -0.4,      0.5,      1.5,         2.5,
                             -2.5,  132.5,   133.333, 249.6,     -1500.0,  47.5,        33.9425,
                             0.005, 0.015,   0.125,   59.99994,  59.995,   1e15,        -1e15,
                             1e300, 123.455, 5e-324,  1.0 / 3.0, 99999.95, 2147483648.0};
    for (const double value : values) {
        for (const char* format : {"%1.0f", "%03.0f", "%3.2f", "%3.1f", "%6.2f", "%f", "%.0f",
                                   "%-8.1f|", "%08.3f", "%.20f", "[%5.0f]"}) {
            EXPECT_EQ(formatText(format, value), printed(format, value)) << format << " " << value;
        }
    }
    // INT32_MIN has no positive counterpart in 32 bits, so code that negates first and then writes
    // digits would overflow on it.
    const int integers[] = {0, 5, -5, 9, 10, 59, 130000, -130000, INT32_MAX, INT32_MIN};
    for (const int value : integers) {
        for (const char* format : {"%d", "%02d", "%03d", "%-4d|", "%5d", "DB-%d", "%d LBS"}) {
            EXPECT_EQ(formatText(format, value), printed(format, value)) << format << " " << value;
        }
    }
    EXPECT_EQ(formatText("%c%d %3.2f'", 'S', 33, 56.55), "S33 56.55'");
    EXPECT_EQ(formatText("%02d:%02d:%02d", 9, 5, 3), "09:05:03");
    EXPECT_EQ(formatText("%1.0f/%1.0f", 5000.0, -1500.0), "5000/-1500");
    EXPECT_EQ(formatText("100%% %s|%-6s|%6s|%c", "A", "AB", "CD", 'x'),
              printed("100%% %s|%-6s|%6s|%c", "A", "AB", "CD", 'x'));
}

TEST(TextFormat, RandomValuesAsPrintfShowsThem) {
    // The fixed seed repeats the same values on each run with the same library, so a failure can
    // be reproduced.
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> wide(-1e7, 1e7);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        // The division is between integers, so the power of ten runs from -10 to 10 in whole
        // steps, and values reach about 1e17 in size.
        const double value = wide(random) * std::pow(10.0, exponent(random) / 3);
        for (const char* format : {"%1.0f", "%3.2f", "%3.1f", "%03.0f"}) {
            // ASSERT stops at the first mismatch; EXPECT could report up to 80000 of them.
            ASSERT_EQ(formatText(format, value), printed(format, value)) << format << " " << value;
        }
    }
}

// A NaN made by x86 arithmetic (infinity minus infinity, say) has its sign bit set; one C library
// writes it "-nan", another "nan". The unit writes every NaN "nan", and the infinities signed,
// padded with blanks only, on every system.
TEST(TextFormat, ValuesThatAreNoNumbersAreWrittenAlikeEverywhere) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double negativeNan = std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0);
    const double positiveNan = std::copysign(std::numeric_limits<double>::quiet_NaN(), 1.0);
    ASSERT_TRUE(std::signbit(negativeNan));
    struct Case {
        const char* format;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"%1.0f", negativeNan, "nan"},
        {"%1.0f", positiveNan, "nan"},
        {"%6.2f", negativeNan, "   nan"},
        {"%09.2f", negativeNan, "      nan"},
        {"%03.0f", negativeNan, "nan"},
        {"%-6.1f|", negativeNan, "nan   |"},
        {"%3.1f", infinity, "inf"},
        {"%5.2f", -infinity, " -inf"},
        {"%09.2f", -infinity, "     -inf"},
        {"%f", -infinity, "-inf"},
        {"%1.0f/%1.0f", negativeNan, "nan/nan"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(c.format).find('/') != std::string::npos
                                     ? formatText(c.format, c.value, c.value)
                                     : formatText(c.format, c.value);
        EXPECT_EQ(text, c.text) << c.format << " " << c.value;
    }
    // The same value in the middle of a text, as the position texts show it.
    EXPECT_EQ(formatText("%c%d %3.2f'", 'S', 0, negativeNan), "S0 nan'");
}

TEST(TextFormat, OtherFormatsAndValuesGoToTheCLibrary) {
    const double infinity = std::numeric_limits<double>::infinity();
    // Infinity and NaN have no digits to round. The zero flag does not apply to them either, so
    // "%05.1f" pads -infinity with a blank.
    EXPECT_EQ(formatText("%1.0f", infinity), printed("%1.0f", infinity));
    EXPECT_EQ(formatText("%05.1f|", -infinity), printed("%05.1f|", -infinity));
    EXPECT_EQ(formatText("%1.0f", std::nan("")), printed("%1.0f", std::nan("")));
    EXPECT_EQ(formatText("%x %u %5.3d %+d % d", 255, 7u, 42, 3, 4),
              printed("%x %u %5.3d %+d % d", 255, 7u, 42, 3, 4));
    EXPECT_EQ(formatText("%e %g %.3s", 1234.5, 0.0001, "ABCDEF"),
              printed("%e %g %.3s", 1234.5, 0.0001, "ABCDEF"));
    // Each star takes its width from an int that comes before the value: 5 and 42 give 42 in five
    // columns, 4 and 7 give 7 at the left of four.
    EXPECT_EQ(formatText("%*d|%-*d", 5, 42, 4, 7), printed("%*d|%-*d", 5, 42, 4, 7));
    EXPECT_EQ(formatText("%zu %ld", size_t{12}, 34L), printed("%zu %ld", size_t{12}, 34L));
}

} // namespace
