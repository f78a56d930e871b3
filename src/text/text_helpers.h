// Small helpers on 8-bit texts shared by the file readers, the start-up code and the scratchpad
// parsers: line cleaning, splitting at one separator, ASCII case changes, the value of a one-line
// XML element or of a key=value line, Windows path building, and the decimal conversions that read
// a text that is not a number as 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The line without NUL bytes, without bytes from 0x80 to 0xFF, and without the blanks and TABs
// that stand before the first byte kept. Everything else (inner and trailing blanks, carriage
// returns, other control bytes) stays.
std::string cleanLine(const std::string& line);
// cleanLine done on the line itself, for lines too long to copy.
void cleanLineInPlace(std::string& line);
// cleanLine's rule for one byte: whether it is kept, given whether the line has kept a byte
// before it (NUL and the bytes from 0x80 never are; blanks and TABs not before the first one).
inline bool keptByCleanLine(char c, bool lineHasByte) {
    return static_cast<signed char>(c) > 0 && (lineHasByte || (c != ' ' && c != '\t'));
}

// Cuts the text into parts at the separator, from the front. Cutting stops at a separator that
// stands at the very start of what is left, which then stays in the last part ("a//b" gives "a"
// and "/b"). The list always holds at least one part; the last one may be empty.
std::vector<std::string> splitString(const std::string& text, char separator);
// The first count parts of splitString(text, separator), or all of them when there are fewer,
// without cutting the rest of the text: a reader that needs only the first fields of a line pays
// for those alone, however long the line is.
std::vector<std::string> leadingParts(const std::string& text, char separator, size_t count);

// ASCII letters only; every other byte, 0x80 to 0xFF included, is kept. No locale is consulted.
std::string toUpper(const std::string& text);
std::string toLower(const std::string& text);

// The characters between the first '>' and the next '<'; "" unless both are there in that order.
std::string xmlText(const std::string& line);

// Everything after the first '='; "" when there is none. Nothing is trimmed.
std::string textAfterEquals(const std::string& line);

// The path with one backslash added unless it already ends in one; an empty path stays empty.
std::string withTrailingBackslash(const std::string& path);

// The folder through withTrailingBackslash, followed by the name unchanged.
std::string joinPath(const std::string& folder, const std::string& name);

// Converts a double to a signed 32-bit integer by truncation toward zero. A value beyond the
// 32-bit range gives the nearest bound and NaN gives 0, so that no reading of the simulator or of
// a file (a frequency, a position, a leg time) makes the conversion undefined.
int32_t truncToInt32(double value);

// Decimal text-to-integer conversion: leading white space, an optional sign, then decimal digits;
// reading stops at the first other character. A text that does not start with a number gives 0; a
// value beyond the 32-bit range gives the nearest bound.
int32_t parseLeadingInt(std::string_view text);

// Decimal text-to-floating conversion: leading white space, an optional sign, digits with an
// optional decimal point and an optional exponent; reading stops at the first character that
// cannot continue the number. A text that does not start with a number gives 0. The result never
// depends on the C locale (the decimal point is always '.').
double parseLeadingDouble(std::string_view text);
