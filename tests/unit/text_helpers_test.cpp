/*
 * Pins down the small text helpers for cleaning, splitting, case change, picking a value out of a
 * line, joining paths and reading numbers. Most tests run a table of inputs with exact expected
 * results and print the input when one fails. The tests share no state and can run in any order.
 * For the value pickers and number readers, a line without a usable value gives an empty text or
 * zero, not an error.
 */
#include "text/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(CleanLine, DropsNulHighBytesAndLeadingBlanks) {
    struct Case {
        std::string line;
        std::string expected;
    };
    // High bytes are dropped before the check for leading blanks, so the blank in "\x80 X" still
    // counts as leading. The s suffix on the UTF-16 case keeps its full length; without it the
    // text would end at the first NUL and the case would test only "A".
    const Case cases[] = {
        {"\t  ID=ABC \r", "ID=ABC \r"},     // inner and trailing bytes stay
        {"\xEF\xBB\xBF<?xml", "<?xml"},     // a UTF-8 byte-order mark vanishes
        {"\x80 X", "X"},                    // nothing kept yet, so the blank is leading
        {"A\0B\0"s, "AB"},                  // UTF-16LE ASCII text comes out as ASCII
        {"a\tb\x01\x1F", "a\tb\x01\x1F"},   // control bytes below 0x20 stay
        {"Caf\xE9 au lait", "Caf au lait"}, // any non-ASCII byte is dropped
        {" \t ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cleanLine(c.line), c.expected) << c.line;
        // The in-place form works on a copy, which keeps the original line for the failure
        // message, and must give the same result as the copying form.
        std::string inPlace = c.line;
        cleanLineInPlace(inPlace);
        EXPECT_EQ(inPlace, c.expected) << c.line;
    }
}

TEST(SplitString, CutsFromTheFrontAndStopsAtALeadingSeparator) {
    struct Case {
        std::string text;
        char separator;
        std::vector<std::string> expected;
    };
    // Before each cut the remaining text is checked: if it begins with the separator, it is kept
    // whole as the last part. "a/b//c/d" gives a, then b, and then stops at "/c/d". So no empty
    // part appears in the middle, and "/1500" is not cut at all. A separator at the very end
    // leaves one empty last part.
    const Case cases[] = {
        {"a/b/c", '/', {"a", "b", "c"}},
        {"abc", '/', {"abc"}},
        {"", '/', {""}},
        {"a/", '/', {"a", ""}},
        {"a//b", '/', {"a", "/b"}},
        {"/1500", '/', {"/1500"}},
        {"a/b//c/d", '/', {"a", "b", "/c/d"}},
        {"112.50", '.', {"112", "50"}},
        {".50", '.', {".50"}},
        {"1.2.3", '.', {"1", "2", "3"}},
        {"ID\t\tX", '\t', {"ID", "\tX"}},
        {"BOEING_737_800", '_', {"BOEING", "737", "800"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitString(c.text, c.separator), c.expected) << c.text;
        // The first parts alone are the same parts, whatever follows them.
        for (size_t count = 0; count <= c.expected.size() + 1; ++count) {
            // The count runs from zero to one more than there are parts. Zero gives an empty list,
            // and asking for too many gives just the parts there are; std::min keeps the expected
            // range inside the vector.
            const std::vector<std::string> first(
                c.expected.begin(), c.expected.begin() + std::min(count, c.expected.size()));
            EXPECT_EQ(leadingParts(c.text, c.separator, count), first) << c.text << " " << count;
        }
    }
}

TEST(SplitString, ALongTextOfManyParts) {
    // A database file saved with CR line ends is one line of some hundred thousand fields.
    std::string text;
    // Each field ends with a tab and the rest begins with another, so after 200000 cuts "\tREST"
    // stays whole as part 200001. Copying the remaining text at every cut would make the time grow
    // with the square of the length.
    for (int i = 0; i < 200000; ++i) {
        text += "F" + std::to_string(i) + "\t";
    }
    text += "\tREST";
    const std::vector<std::string> parts = splitString(text, '\t');
    ASSERT_EQ(parts.size(), 200001u);
    EXPECT_EQ(parts[199999], "F199999");
    EXPECT_EQ(parts.back(), "\tREST");
    EXPECT_EQ(leadingParts(text, '\t', 6).back(), "F5");
}

TEST(CaseChange, ChangesAsciiLettersOnly) {
    // The characters tested with the letters are their direct neighbours in ASCII: @ and [ around
    // A to Z, the backquote and { around a to z. A range check that is off by one would change
    // them.
    EXPECT_EQ(toUpper("abz{"), "ABZ{");
    EXPECT_EQ(toLower("ICAOIdent"), "icaoident");
    EXPECT_EQ(toUpper("@[`\xE9"), "@[`\xE9");
    EXPECT_EQ(toLower("@[`\xE9\xC9"), "@[`\xE9\xC9");
    EXPECT_EQ(toUpper(""), "");
}

TEST(XmlText, TakesTheTextBetweenTheFirstGreaterAndTheNextLess) {
    struct Case {
        std::string line;
        std::string expected;
    };
    // The search for '<' starts only after the first '>'. A line holding just an opening tag
    // therefore gives an empty text, the same as an empty element, and the caller cannot tell the
    // two apart.
    const Case cases[] = {
        {"    <ICAOIdent>EDDF</ICAOIdent>", "EDDF"},
        {"<Title>", ""},
        {"<A></A>", ""},
        {"a > b", ""},
        {"no markers", ""},
        {"<a>b<c>d</c>", "b"},
        {"<Name> A & B </Name>", " A & B "}, // not trimmed
        {"x < y > z", ""},                   // the '<' before the '>' does not count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xmlText(c.line), c.expected) << c.line;
    }
}

TEST(TextAfterEquals, TakesEverythingAfterTheFirstEquals) {
    struct Case {
        std::string line;
        std::string expected;
    };
    // Blanks after the sign are kept, and a line without an equals sign gives the same empty text
    // as one with nothing after it.
    const Case cases[] = {
        {"id=EDDF", "EDDF"}, {"a=b=c", "b=c"},   {"id=", ""},
        {"lat=", ""},        {"[waypoint]", ""}, {"alt = 500 ", " 500 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textAfterEquals(c.line), c.expected) << c.line;
    }
}

TEST(Paths, AddOneBackslashOnlyWhenMissing) {
    EXPECT_EQ(withTrailingBackslash("C:\\"), "C:\\");
    // Only a backslash counts as a trailing separator, so a path ending in a slash still gets one.
    // An empty folder stays empty, which keeps the joined path relative.
    EXPECT_EQ(withTrailingBackslash("C:/x/"), "C:/x/\\");
    EXPECT_EQ(withTrailingBackslash(""), "");
    EXPECT_EQ(joinPath("C:\\Docs", "a.txt"), "C:\\Docs\\a.txt");
    EXPECT_EQ(joinPath("C:\\Docs\\", "a.txt"), "C:\\Docs\\a.txt");
    EXPECT_EQ(joinPath("", "_temp.pln"), "_temp.pln");
    // A backslash at the start of the file name is not removed, so callers must pass names without
    // one.
    EXPECT_EQ(joinPath("C:\\Docs", "\\a.txt"), "C:\\Docs\\\\a.txt");
}

TEST(ParseLeadingInt, ReadsTheLeadingDecimalNumber) {
    struct Case {
        std::string text;
        int32_t expected;
    };
    // Blanks and tabs may come first, then at most one sign with a digit right after it; "- 5" and
    // "+-5" both give 0. Numbers beyond 32 bits stop at the nearest limit instead of wrapping.
    // Zero can mean either a real 0 or no number at all.
    const Case cases[] = {
        {"12/", 12},
        {"/5", 0},
        {"", 0},
        {"  \t-42x", -42},
        {"+7", 7},
        {"113.90", 113}, // a decimal point ends the number
        {"- 5", 0},
        {"+-5", 0},
        {"abc", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"99999999999999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999999999999", std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseLeadingInt(c.text), c.expected) << c.text;
    }
}

TEST(ParseLeadingDouble, ReadsTheLongestLeadingDecimalNumber) {
    struct Case {
        std::string text;
        double expected;
    };
    // The number is the longest valid start of the text, so "1.5e3x" gives 1500 while "7e+" falls
    // back to 7. A point needs a digit on at least one side. A value too small for a double, such
    // as 1e-5000, becomes 0.
    const Case cases[] = {
        {"+035000.00", 35000.0},
        {"-00012.50", -12.5},
        {" 34.12\"", 34.12},
        {"\t47.5N", 47.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1.5e3x", 1500.0},
        {"2E-2", 0.02},
        {"7e", 7.0}, // an exponent without digits is not part of the number
        {"7e+", 7.0},
        {"", 0.0},
        {"N47", 0.0},
        {".", 0.0},
        {"-.x", 0.0},
        {"+-5", 0.0},
        {"inf", 0.0}, // only decimal numbers are read
        {"nan", 0.0},
        {"0x10", 0.0}, // no hexadecimal: the number ends at the x
        {"1e-5000", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(parseLeadingDouble(c.text), c.expected) << c.text;
    }
    // A value too large becomes infinity with its sign, unlike the integer reader, which stops at
    // its limit. These checks use EXPECT_EQ because EXPECT_DOUBLE_EQ would also accept the largest
    // finite double as close enough to infinity.
    EXPECT_EQ(parseLeadingDouble("1e5000"), HUGE_VAL);
    EXPECT_EQ(parseLeadingDouble("-1e5000"), -HUGE_VAL);
}
