// Arbitrary scratchpad texts through the two frequency parsers (parseNavFrequency,
// parseAdfFrequency). The bytes are used as they stand, and once more mapped onto what the keys
// of the RADIO NAV page type (the digits and "."), for which every result must be a frequency of
// its band or 0.0, must survive the round trip through a radio record, its binary-coded event
// and the simulator's report unchanged, and a VOR frequency must also read as the ADF frequency
// of its first tenth. The first 8 bytes, taken as a double (infinities and NaN included), also
// go through the change tests and the binary-coded forms, which must not fail on any value the
// simulator may report, and through the texts, which must read as printf writes that value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "flightplan/records.h"
#include "pages/radio_frequencies.h"
#include "text/text_format.h"
#include "text/text_helpers.h"

namespace {

constexpr char typedKeys[] = "0123456789.";

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// The decimal digits of the low nibbles of a BCD value, most significant first; -1 when one is
// not a digit.
int64_t bcdValue(uint32_t value, int nibbles, int lowestShift) {
    int64_t number = 0;
    for (int i = nibbles - 1; i >= 0; --i) {
        const uint32_t digit = (value >> (lowestShift + 4 * i)) & 0xF;
        if (digit > 9) {
            return -1;
        }
        number = number * 10 + digit;
    }
    return number;
}

void checkNav(double mhz) {
    if (mhz == 0.0) {
        return;
    }
    check(mhz >= 108.0 && mhz <= 117.95);
    RadioFrequency entry;
    entry.set(truncToInt32(mhz * 10000), "ID", kindVor);
    check(entry.freq % 500 == 0);
    check(entry.MHz == mhz);
    // The event carries 10 kHz units without the hundreds digit; the simulator reports whole
    // hundredths of a MHz as the nearest double.
    const int64_t digits =
        bcdValue(static_cast<uint32_t>(navFreqBcd(truncToInt32(entry.MHz * 1000))), 4, 0);
    check(digits >= 800 && digits <= 1795);
    RadioFrequency tuned = entry;
    tuned.setMHz(static_cast<double>(10000 + digits) / 100.0);
    check(tuned.ident == "ID" && tuned.freq == entry.freq);
    check(entry.navText() == "ID/" + formatText("%6.2f", mhz));
    check(entry.navText() == "ID/" + std::to_string(entry.freq / 10000) + "." +
                                 std::to_string(entry.freq / 1000 % 10) +
                                 std::to_string(entry.freq / 100 % 10));
}

void checkAdf(double khz) {
    if (khz == 0.0) {
        return;
    }
    check(khz >= 100.0 && khz <= 1799.9);
    RadioFrequency entry;
    entry.set(truncToInt32(khz * 10), "ID", kindNdb);
    check(entry.freq >= 1000 && entry.freq <= 17999);
    check(entry.kHz == khz);
    const auto bcd = static_cast<uint32_t>(adfBcd32(truncToInt32(entry.kHz * 10)));
    check((bcd & 0xFFF) == 0);
    const int64_t tenths = bcdValue(bcd, 5, 12);
    check(tenths == entry.freq);
    RadioFrequency tuned = entry;
    tuned.setKHz(static_cast<double>(tenths) / 10.0);
    check(tuned.ident == "ID" && tuned.freq == entry.freq);
    check(entry.adfText() == "ID/" + formatText("%3.1f", khz));
}

void checkTyped(const std::string& text) {
    const double mhz = parseNavFrequency(text);
    const double khz = parseAdfFrequency(text);
    checkNav(mhz);
    checkAdf(khz);
    // Whatever VOR frequency a text gives, it gives its first tenth as an ADF frequency too: the
    // page's order (VOR first) is what makes "113.45" a VOR entry.
    if (mhz != 0.0) {
        check(khz != 0.0);
        check(std::lround(mhz * 100) / 10 == std::lround(khz * 10));
    }
}

void checkReported(double value) {
    RadioFrequency r;
    r.setMHz(value);
    r.setKHz(value);
    r.storeMHz(value, "X", kindVor);
    r.storeKHz(value, "", kindNdb);
    // The texts write the usual values without printf; they must read as printf writes them.
    r.ident.clear();
    r.MHz = value;
    r.kHz = value;
    check(r.navText() == formatText("%6.2f", value));
    check(r.adfText() == formatText("%3.1f", value));
    navFreqBcd(truncToInt32(value * 1000));
    adfBcd32(truncToInt32(value * 10));
    r.set(truncToInt32(value), "", kindAny);
    navFreqBcd(truncToInt32(r.MHz * 1000));
    adfBcd32(truncToInt32(r.kHz * 10));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    parseNavFrequency(raw);
    parseAdfFrequency(raw);

    bool typedOnly = true;
    std::string typed;
    typed.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        typedOnly = typedOnly && std::strchr(typedKeys, c) != nullptr && c != '\0';
        typed += typedKeys[data[i] % 11];
    }
    if (typedOnly) {
        checkTyped(raw);
    }
    checkTyped(typed);

    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        checkReported(value);
    }
    return 0;
}
