// [SECTION] The frequency record
// [SECTION] Reading the simulator's radios
// [SECTION] Parsing a typed frequency
// [SECTION] Binary-coded forms
// [SECTION] Tuning
#include "pages/radio_frequencies.h"

#include <cmath>
#include <vector>

#include "simlink/key_events.h"
#include "simlink/simvars.h"
#include "text/text_format.h"
#include "text/text_helpers.h"

// [SECTION] The frequency record ----------------------------------------------------------------

void RadioFrequency::set(int32_t freq100Hz, const std::string& stationIdent, int32_t stationKind) {
    freq = freq100Hz;
    kHz = freq100Hz / 10.0;
    MHz = freq100Hz / 10000.0;
    ident = stationIdent;
    kind = stationKind;
}

void RadioFrequency::storeKHz(double value, const std::string& stationIdent, int32_t stationKind) {
    freq = truncToInt32(value * 10);
    ident = stationIdent;
    kHz = value;
    MHz = value / 1000.0;
    kind = stationKind;
}

void RadioFrequency::storeMHz(double value, const std::string& stationIdent, int32_t stationKind) {
    freq = truncToInt32(value * 10000);
    ident = stationIdent;
    kHz = value * 1000.0;
    MHz = value;
    kind = stationKind;
}

void RadioFrequency::setKHz(double value) {
    if (truncToInt32(value * 10) != freq) {
        storeKHz(value, "", kindAny);
    }
}

void RadioFrequency::setMHz(double value) {
    if (truncToInt32(value * 10000) != freq) {
        storeMHz(value, "", kindAny);
    }
}

namespace {

std::string identPrefix(const std::string& ident) {
    return ident.empty() ? std::string() : ident + "/";
}

} // namespace

std::string RadioFrequency::navText() const {
    return identPrefix(ident) + formatText("%6.2f", MHz);
}

std::string RadioFrequency::adfText() const {
    return identPrefix(ident) + formatText("%3.1f", kHz);
}

int32_t clampNavKind(int32_t kind) {
    return kind <= kindIls ? kind : kindAny;
}

// [SECTION] Reading the simulator's radios ------------------------------------------------------

void readRadioFrequencies() {
    nav1Active.setMHz(getSimVarDouble("A:NAV1 ACTIVE FREQUENCY, MHz"));
    nav1Standby.setMHz(getSimVarDouble("A:NAV1 STANDBY FREQUENCY, MHz"));
    nav2Active.setMHz(getSimVarDouble("A:NAV2 ACTIVE FREQUENCY, MHz"));
    nav2Standby.setMHz(getSimVarDouble("A:NAV2 STANDBY FREQUENCY, MHz"));
    adf1Active.setKHz(getSimVarDouble("A:ADF1 ACTIVE FREQUENCY, KHz"));
    adf1Standby.setKHz(getSimVarDouble("A:ADF1 STANDBY FREQUENCY, KHz"));
}

// [SECTION] Parsing a typed frequency -----------------------------------------------------------

// The digit keys have no length limit: the integer parts saturate at the 32-bit bounds, so an
// over-long number always lies out of range.

double parseNavFrequency(const std::string& text) {
    const std::vector<std::string> parts = splitString(text, '.');
    if (parts.empty() || parts.size() > 2) {
        return 0.0;
    }
    // A first part of four characters is never a VOR frequency ("0113" is not 113).
    if (parts[0].size() == 4) {
        return 0.0;
    }
    if (parts.size() == 1) {
        const int32_t whole = parseLeadingInt(parts[0]);
        return whole >= 108 && whole <= 117 ? static_cast<double>(whole) : 0.0;
    }
    // The fraction is read as hundredths: padded with zeros or cut to two digits.
    std::string fraction = parts[1];
    while (fraction.size() < 2) {
        fraction += "0";
    }
    fraction.resize(2);
    const int32_t whole = parseLeadingInt(parts[0]);
    const int32_t hundredths = parseLeadingInt(fraction);
    if (whole < 108 || whole > 117) {
        return 0.0;
    }
    // VOR and ILS channels lie 50 kHz apart.
    return hundredths % 5 == 0 ? whole + hundredths / 100.0 : 0.0;
}

double parseAdfFrequency(const std::string& text) {
    const std::vector<std::string> parts = splitString(text, '.');
    if (parts.empty() || parts.size() > 2) {
        return 0.0;
    }
    if (parts.size() == 1) {
        const int32_t whole = parseLeadingInt(parts[0]);
        return whole >= 100 && whole <= 1799 ? static_cast<double>(whole) : 0.0;
    }
    // The fraction is cut to tenths; an empty one reads as "0".
    const std::string fraction(1, parts[1].empty() ? '0' : parts[1][0]);
    const int64_t tenths =
        static_cast<int64_t>(parseLeadingInt(parts[0])) * 10 + parseLeadingInt(fraction);
    return tenths >= 1000 && tenths <= 17999 ? static_cast<double>(tenths) / 10.0 : 0.0;
}

// [SECTION] Binary-coded forms ------------------------------------------------------------------

// The packing is done on unsigned values, so a frequency outside the radios' range (one read from
// the simulator or the database unchecked) gives some 32-bit pattern rather than an overflow.

int32_t navFreqBcd(int32_t kHz) {
    const int32_t x = (kHz / 10) % 10000;
    const auto d1 = static_cast<uint32_t>(x / 1000);
    const auto d2 = static_cast<uint32_t>(x / 100 % 10);
    const auto d3 = static_cast<uint32_t>(x / 10 % 10);
    const auto d4 = static_cast<uint32_t>(x % 10);
    return static_cast<int32_t>(d1 * 4096 + d2 * 256 + d3 * 16 + d4);
}

int32_t adfBcd32(int32_t tenthsKHz) {
    const int32_t v = tenthsKHz;
    const auto a = static_cast<uint32_t>(v / 10000);
    const auto b = static_cast<uint32_t>(v / 1000 % 10);
    const auto c = static_cast<uint32_t>(v % 1000 / 100);
    const auto d = static_cast<uint32_t>(v % 100 / 10);
    const auto e = static_cast<uint32_t>(v % 10);
    return static_cast<int32_t>((a << 28) + (b << 24) + (c << 20) + (d << 16) + (e << 12));
}

// [SECTION] Tuning ------------------------------------------------------------------------------

namespace {

int32_t navEventValue(double MHz) {
    return navFreqBcd(truncToInt32(MHz * 1000));
}

int32_t adfEventValue(double kHz) {
    return adfBcd32(truncToInt32(kHz * 10));
}

} // namespace

void setNav1Active(double MHz) {
    sendKeyEvent(nav1ActiveSetEvent, navEventValue(MHz));
}

void setNav1Standby(double MHz) {
    sendKeyEvent(nav1StandbySetEvent, navEventValue(MHz));
}

void setNav2Active(double MHz) {
    sendKeyEvent(nav2ActiveSetEvent, navEventValue(MHz));
}

void setNav2Standby(double MHz) {
    sendKeyEvent(nav2StandbySetEvent, navEventValue(MHz));
}

void setAdfActive(double kHz) {
    // The simulator has no event that sets the active ADF frequency: the new one goes into the
    // standby, the swap makes it active, and the standby gets back the frequency it had.
    const double old = getSimVarDouble("A:ADF1 STANDBY FREQUENCY, KHz");
    const int32_t newBcd = adfEventValue(kHz);
    const int32_t oldBcd = adfEventValue(old);
    sendKeyEvent(adfStandbySetEvent, newBcd);
    sendKeyEvent(adfSwapEvent, 0);
    sendKeyEvent(adfStandbySetEvent, oldBcd);
}

void setAdfStandby(double kHz) {
    sendKeyEvent(adfStandbySetEvent, adfEventValue(kHz));
}
