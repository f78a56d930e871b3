// formatText: printf-style formatting into a text of any length.
#include <gtest/gtest.h>

#include <string>

#include "text/text_format.h"

namespace {

TEST(TextFormat, ShortAndEmptyTexts) {
    EXPECT_EQ(formatText("%02d:%02d:%02d", 7, 5, 0), "07:05:00");
    EXPECT_EQ(formatText("%6.2f", 0.0), "  0.00");
    EXPECT_EQ(formatText("%s", ""), "");
}

TEST(TextFormat, TextsOfEveryLengthAroundTheSmallBuffer) {
    for (size_t length : {62u, 63u, 64u, 65u, 200u, 5000u}) {
        const std::string longText(length, 'x');
        EXPECT_EQ(formatText("%s", longText.c_str()), longText) << length;
        EXPECT_EQ(formatText("[%s]", longText.c_str()), "[" + longText + "]") << length;
    }
}

} // namespace
