#include "text/text_helpers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// The white space the C conversions skip in the "C" locale.
bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips white space and reads an optional sign; returns the position after them.
size_t skipBlanksAndSign(std::string_view text, bool& negative) {
    size_t pos = 0;
    while (pos < text.size() && isWhiteSpace(text[pos])) {
        ++pos;
    }
    negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    return pos;
}

// The magnitude of a decimal number that does not fit a double: infinity when it is too large,
// 0 when it is too small. The number's order is its count of integer digits (without leading
// zeros), or minus the zeros after the decimal point, plus its exponent.
double outOfRangeMagnitude(const char* first, const char* last) {
    long long order = 0;
    const char* p = first;
    while (p < last && *p == '0') {
        ++p;
    }
    while (p < last && isDigit(*p)) {
        ++order;
        ++p;
    }
    if (p < last && *p == '.') {
        ++p;
        if (order == 0) {
            while (p < last && *p == '0') {
                --order;
                ++p;
            }
        }
        while (p < last && isDigit(*p)) {
            ++p;
        }
    }
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < last && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        long long exponent = 0;
        while (p < last && isDigit(*p)) {
            if (exponent < 1000000) {
                exponent = exponent * 10 + (*p - '0');
            }
            ++p;
        }
        order += negativeExponent ? -exponent : exponent;
    }
    return order > 0 ? HUGE_VAL : 0.0;
}

} // namespace

std::string cleanLine(const std::string& line) {
    std::string result = line;
    cleanLineInPlace(result);
    return result;
}

void cleanLineInPlace(std::string& line) {
    // The kept bytes are moved to the front; the result is never longer than the line.
    size_t kept = 0;
    for (const char c : line) {
        if (keptByCleanLine(c, kept > 0)) {
            line[kept++] = c;
        }
    }
    line.resize(kept);
}

std::vector<std::string> splitString(const std::string& text, char separator) {
    return leadingParts(text, separator, std::numeric_limits<size_t>::max());
}

std::vector<std::string> leadingParts(const std::string& text, char separator, size_t count) {
    std::vector<std::string> parts;
    if (count == 0) {
        return parts;
    }
    // What is left starts at start; the parts are copied out of the text, never the rest, so
    // that the cost stays linear in the text's length.
    size_t start = 0;
    size_t p = text.find(separator, start);
    while (p != std::string::npos && p > start) {
        parts.emplace_back(text, start, p - start);
        if (parts.size() == count) {
            return parts;
        }
        start = p + 1;
        p = text.find(separator, start);
    }
    parts.emplace_back(text, start);
    return parts;
}

std::string toUpper(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

std::string toLower(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

std::string xmlText(const std::string& line) {
    const size_t open = line.find('>');
    if (open == std::string::npos) {
        return "";
    }
    const size_t close = line.find('<', open);
    if (close == std::string::npos || close <= open) {
        return "";
    }
    return line.substr(open + 1, close - open - 1);
}

std::string textAfterEquals(const std::string& line) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return "";
    }
    return line.substr(equals + 1);
}

std::string withTrailingBackslash(const std::string& path) {
    // An empty path stays empty, so that a missing folder joins to the bare name.
    if (path.empty() || path.back() == '\\') {
        return path;
    }
    return path + '\\';
}

std::string joinPath(const std::string& folder, const std::string& name) {
    return withTrailingBackslash(folder) + name;
}

int32_t parseLeadingInt(std::string_view text) {
    bool negative = false;
    size_t pos = skipBlanksAndSign(text, negative);
    // Accumulated in 64 bits and held just beyond the 32-bit range once it gets there, so that
    // an overlong number clamps to the nearest bound instead of overflowing.
    constexpr int64_t beyondRange = int64_t{std::numeric_limits<int32_t>::max()} + 2;
    int64_t value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        if (value > beyondRange) {
            value = beyondRange;
        }
        ++pos;
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

int32_t truncToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double whole = std::trunc(value);
    if (whole >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (whole <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(whole);
}

double parseLeadingDouble(std::string_view text) {
    bool negative = false;
    const size_t pos = skipBlanksAndSign(text, negative);
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    // A number starts with a digit, or with a decimal point followed by a digit; this also keeps
    // out the words "inf" and "nan", which are not decimal numbers.
    const bool startsNumber =
        first < last &&
        (isDigit(*first) || (*first == '.' && first + 1 < last && isDigit(first[1])));
    if (!startsNumber) {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        value = outOfRangeMagnitude(first, end);
    } else if (error != std::errc{}) {
        value = 0.0;
    }
    return negative ? -value : value;
}
