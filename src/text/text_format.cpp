// [SECTION] Display conversions
// [SECTION] Formatting
#include "text/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace {

// [SECTION] Display conversions -----------------------------------------------------------------
// The pages format a dozen texts a frame, nearly all of them with the few conversions below. These
// are written here with the standard library's exact conversions, which give the same characters
// as printf in the "C" locale (a fixed-point value rounded to nearest, ties to even, from its
// exact binary value), and the values that are no numbers alike on every system; any other format
// goes to vsnprintf whole.

// One conversion: the flags '-' and '0', a width and, for %f, a precision.
struct Conversion {
    bool leftAligned = false;
    bool zeroPadded = false;
    int width = 0;
    int precision = -1; // none given
    char kind = 0;      // 'd', 'c', 's' or 'f'
};

constexpr int largestWidth = 64;
constexpr int largestPrecision = 20;

// The text being built: on the stack while it is short, which display texts are.
struct TextBuffer {
    char small[128];
    size_t length = 0;
    std::string large;
    bool inLarge = false;

    void append(std::string_view part) {
        if (!inLarge && length + part.size() <= sizeof(small)) {
            part.copy(small + length, part.size());
            length += part.size();
            return;
        }
        if (!inLarge) {
            large.assign(small, length);
            inLarge = true;
        }
        large.append(part);
    }
    void appendCopies(size_t count, char c) {
        for (size_t i = 0; i < count; ++i) {
            append(std::string_view(&c, 1));
        }
    }
    std::string text() const { return inLarge ? large : std::string(small, length); }
};

// Reads the conversion that follows a '%' (p points after it); false for one that only vsnprintf
// takes: other flags, a width or precision given as '*', length modifiers, other conversions.
bool readConversion(const char*& p, Conversion& conversion) {
    for (;; ++p) {
        if (*p == '-') {
            conversion.leftAligned = true;
        } else if (*p == '0') {
            conversion.zeroPadded = true;
        } else {
            break;
        }
    }
    while (*p >= '0' && *p <= '9') {
        conversion.width = conversion.width * 10 + (*p++ - '0');
        if (conversion.width > largestWidth) {
            return false;
        }
    }
    if (*p == '.') {
        ++p;
        conversion.precision = 0;
        while (*p >= '0' && *p <= '9') {
            conversion.precision = conversion.precision * 10 + (*p++ - '0');
            if (conversion.precision > largestPrecision) {
                return false;
            }
        }
    }
    conversion.kind = *p;
    switch (conversion.kind) {
    case 'f':
        break;
    case 'd':
        if (conversion.precision >= 0) {
            return false;
        }
        break;
    case 'c':
    case 's':
        // printf leaves the '0' flag of these undefined.
        if (conversion.precision >= 0 || conversion.zeroPadded) {
            return false;
        }
        break;
    default:
        return false;
    }
    ++p;
    return true;
}

// The converted characters fitted to the width: blanks before them, blanks after them with '-',
// zeros after the sign with '0' (numbers only; '-' wins over '0').
void appendFitted(TextBuffer& out, std::string_view body, const Conversion& conversion) {
    const size_t width = static_cast<size_t>(conversion.width);
    const size_t fill = body.size() < width ? width - body.size() : 0;
    if (conversion.leftAligned) {
        out.append(body);
        out.appendCopies(fill, ' ');
    } else if (conversion.zeroPadded) {
        const size_t sign = !body.empty() && body.front() == '-' ? 1 : 0;
        out.append(body.substr(0, sign));
        out.appendCopies(fill, '0');
        out.append(body.substr(sign));
    } else {
        out.appendCopies(fill, ' ');
        out.append(body);
    }
}

// A value that is no number, or an infinity, as the gauge's own C runtime writes it: "nan" for
// every NaN (the sign of a NaN is an accident of the arithmetic that made it: x86 makes its NaNs
// negative, and the C libraries differ in whether they show that), "inf" and "-inf" for the
// infinities, fitted to the width with blanks, also where a number would get zeros.
void appendNonFinite(TextBuffer& out, double value, Conversion conversion) {
    conversion.zeroPadded = false;
    const std::string_view body = std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    appendFitted(out, body, conversion);
}

// Most numbers the pages show are the nearest double of a whole number of units of their last
// decimal (frequencies in hundredths of a MHz, speeds, altitudes, fuel in tenths): such a value
// lies so close to that number that printf's exact rounding gives its digits, which are written
// here from the whole number at a fraction of the cost of the general conversion. Null for any
// other value, and for precisions or sizes where the closeness would not hold.
char* writeWholeUnits(char* out, double value, int precision) {
    static constexpr double scales[] = {1.0, 10.0, 100.0, 1000.0};
    const double magnitude = std::fabs(value);
    if (precision > 3 || !(magnitude < 1.0e9)) {
        return nullptr;
    }
    const double scale = scales[precision];
    const double units = std::round(magnitude * scale);
    if (units / scale != magnitude) {
        return nullptr;
    }
    auto whole = static_cast<uint64_t>(units);
    char reversed[24];
    int count = 0;
    for (int i = 0; i < precision; ++i, whole /= 10) {
        reversed[count++] = static_cast<char>('0' + whole % 10);
    }
    if (precision > 0) {
        reversed[count++] = '.';
    }
    do {
        reversed[count++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (std::signbit(value)) {
        reversed[count++] = '-'; // "-0.00" for a negative zero, as printf writes it
    }
    while (count > 0) {
        *out++ = reversed[--count];
    }
    return out;
}

// Formats the whole text with the conversions above; false, with the arguments partly read, when
// it needs vsnprintf.
bool formatDisplayText(TextBuffer& out, const char* format, va_list args) {
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            const char* start = p;
            while (*p != '\0' && *p != '%') {
                ++p;
            }
            out.append(std::string_view(start, static_cast<size_t>(p - start)));
            continue;
        }
        ++p;
        if (*p == '%') {
            out.append("%");
            ++p;
            continue;
        }
        Conversion conversion;
        if (!readConversion(p, conversion)) {
            return false;
        }
        // Room for any double in fixed notation with the largest precision.
        char digits[340];
        std::to_chars_result converted{digits, std::errc{}};
        switch (conversion.kind) {
        case 'd':
            converted = std::to_chars(digits, digits + sizeof(digits), va_arg(args, int));
            break;
        case 'c':
            digits[0] = static_cast<char>(va_arg(args, int));
            converted.ptr = digits + 1;
            break;
        case 's': {
            const char* text = va_arg(args, const char*);
            if (text == nullptr) {
                return false;
            }
            appendFitted(out, text, conversion);
            continue;
        }
        case 'f': {
            const double value = va_arg(args, double);
            if (!std::isfinite(value)) {
                appendNonFinite(out, value, conversion);
                continue;
            }
            const int precision = conversion.precision < 0 ? 6 : conversion.precision;
            char* const end = writeWholeUnits(digits, value, precision);
            converted = end != nullptr ? std::to_chars_result{end, std::errc{}}
                                       : std::to_chars(digits, digits + sizeof(digits), value,
                                                       std::chars_format::fixed, precision);
            break;
        }
        default:
            return false;
        }
        if (converted.ec != std::errc{}) {
            return false;
        }
        appendFitted(out, std::string_view(digits, static_cast<size_t>(converted.ptr - digits)),
                     conversion);
    }
    return true;
}

} // namespace

// [SECTION] Formatting --------------------------------------------------------------------------

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    TextBuffer display;
    const bool done = formatDisplayText(display, format, copy);
    va_end(copy);
    if (done) {
        va_end(args);
        return display.text();
    }
    va_copy(copy, args);
    // Any other text: one pass into a buffer on the stack, a second only for a longer one.
    char small[128];
    const int length = std::vsnprintf(small, sizeof(small), format, args);
    std::string text;
    if (length > 0 && static_cast<size_t>(length) < sizeof(small)) {
        text.assign(small, static_cast<size_t>(length));
    } else if (length > 0) {
        text.resize(static_cast<size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, copy);
    }
    va_end(copy);
    va_end(args);
    return text;
}
