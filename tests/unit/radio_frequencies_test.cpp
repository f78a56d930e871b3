// Radio frequencies: the two parsers, the binary-coded forms, the change tests, the texts, the
// kind clamp, the reading of the simulator's radios and the tuning events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "flightplan/records.h"
#include "pages/radio_frequencies.h"
#include "simlink/key_events.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "text/text_format.h"
#include "text/text_helpers.h"

namespace {

using Events = std::vector<std::pair<uint32_t, int32_t>>;

// Base for the tests that read or tune through fakeHost. Parsers, packing and the record itself
// need no simulator, so their tests are plain TEST cases.
class RadioFrequencies : public FreshUnit {};

// One typed text with the result of both parsers. 0.0 stands for a refused text, so a text may be
// valid for one radio and refused for the other, as "118" is for the NAV radio.
struct ParseCase {
    const char* text;
    double nav; // parseNavFrequency
    double adf; // parseAdfFrequency
};

// Results are compared for exact equality, since the callers scale and truncate them. Digits
// beyond a radio's resolution are cut, not rounded: "113.456" gives 113.45 and "113.47" gives
// 113.4 as an ADF frequency. As a NAV frequency "113.47" is refused, because 7 is not a multiple
// of the 0.05 MHz step.
TEST(RadioFrequencyParsers, TypedTexts) {
    const ParseCase cases[] = {
        {"113.45", 113.45, 113.4},
        {"113.4", 113.40, 113.4},
        {"113", 113.0, 113.0},
        {"113.", 113.0, 113.0},
        {"113.456", 113.45, 113.4},
        {"113.47", 0.0, 113.4},
        {"117.95", 117.95, 117.9},
        {"118", 0.0, 118.0},
        {"107.5", 0.0, 107.5},
        {"0113", 0.0, 113.0},
        {"1080", 0.0, 1080.0},
        {"350.5", 0.0, 350.5},
        {"1799.9", 0.0, 1799.9},
        {"1800", 0.0, 0.0},
        {"99", 0.0, 0.0},
        {".5", 0.0, 0.0},
        {"1.2.3", 0.0, 0.0},
        // Beyond the table: the bounds, an empty text and digits far beyond 32 bits.
        {"108", 108.0, 108.0},
        {"108.00", 108.0, 108.0},
        {"117", 117.0, 117.0},
        {"100", 0.0, 100.0},
        {"1799", 0.0, 1799.0},
        {"100.0", 0.0, 100.0},
        {"99.9", 0.0, 0.0},
        {"", 0.0, 0.0},
        {"0113.45", 0.0, 113.4},
        {"99999999999999999999", 0.0, 0.0},
        {"429497085.0", 0.0, 0.0},
        {"113.0000000000000000000005", 113.0, 113.0},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(parseNavFrequency(c.text), c.nav) << c.text;
        EXPECT_EQ(parseAdfFrequency(c.text), c.adf) << c.text;
    }
}

TEST(RadioFrequencyParsers, EveryChannelSurvivesTheRoundTripToTheSimulator) {
    // An entry typed in the form the pilot reads it is tuned, the simulator reports the frequency
    // its event names (whole hundredths of a MHz or tenths of a kHz as the nearest double), and
    // the change test must find the tuned record unchanged, so that it keeps its ident.
    for (int32_t mhz = 108; mhz <= 117; ++mhz) {
        // Steps of 5 hundredths are the 50 kHz channel spacing, so the two loops cover 108.00 to
        // 117.95, which is 200 channels.
        for (int32_t hundredths = 0; hundredths < 100; hundredths += 5) {
            // The two decimals are written separately to keep a leading zero: 5 hundredths must
            // give "108.05", not "108.5".
            const std::string text = std::to_string(mhz) + "." + std::to_string(hundredths / 10) +
                                     std::to_string(hundredths % 10);
            const double parsed = parseNavFrequency(text);
            RadioFrequency entry;
            // A NAV record counts in units of 100 Hz, so 113.45 becomes 1134500. The conversion
            // truncates, and a product just below the whole number would lose one unit, which the
            // assertion on freq would show.
            entry.set(truncToInt32(parsed * 10000), "ABC", kindVor);
            ASSERT_EQ(entry.freq, mhz * 10000 + hundredths * 100) << text;
            // The pattern lacks the hundreds digit of the MHz, so it is added again as 10000
            // below: 113450 kHz packs to 0x1345, the digits read 1345, and 11345 / 100.0 is
            // 113.45.
            const int32_t bcd = navFreqBcd(truncToInt32(entry.MHz * 1000));
            const int32_t digits = (bcd >> 12 & 0xF) * 1000 + (bcd >> 8 & 0xF) * 100 +
                                   (bcd >> 4 & 0xF) * 10 + (bcd & 0xF);
            const double reported = (10000 + digits) / 100.0;
            // The report goes into a copy that carries the ident. setMHz clears the ident when it
            // sees another frequency, so a surviving "ABC" proves that the reported double
            // truncates to the same freq.
            RadioFrequency tuned = entry;
            tuned.setMHz(reported);
            ASSERT_EQ(tuned.ident, "ABC") << text;
            ASSERT_EQ(tuned.navText(), "ABC/" + text) << text;
        }
    }
    // Covers 100.0 to 1799.9 kHz in tenths, the whole range that parseAdfFrequency accepts.
    for (int32_t tenths = 1000; tenths <= 17999; ++tenths) {
        const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        const double parsed = parseAdfFrequency(text);
        RadioFrequency entry;
        entry.set(truncToInt32(parsed * 10), "XY", kindNdb);
        ASSERT_EQ(entry.freq, tenths) << text;
        const auto bcd = static_cast<uint32_t>(adfBcd32(truncToInt32(entry.kHz * 10)));
        // Collects the five digits from bits 31 to 12, highest first: 0x12345000 gives 1, 12, 123,
        // 1234, 12345, which is reported as 1234.5 kHz.
        int32_t digits = 0;
        for (int shift = 28; shift >= 12; shift -= 4) {
            digits = digits * 10 + static_cast<int32_t>(bcd >> shift & 0xF);
        }
        RadioFrequency tuned = entry;
        tuned.setKHz(digits / 10.0);
        ASSERT_EQ(tuned.ident, "XY") << text;
        ASSERT_EQ(tuned.adfText(), "XY/" + text) << text;
    }
}

// The input is in kHz and the four digits kept are tens and units of MHz, then tenths and
// hundredths. 114209 shows both cuts: the leading 1 and the last 9 are dropped, leaving 0x1420.
TEST(RadioFrequencyBcd, NavFormDropsTheHundredsDigit) {
    const std::pair<int32_t, int32_t> cases[] = {
        {113450, 0x1345}, {108000, 0x0800}, {117950, 0x1795}, {114209, 0x1420}};
    for (const auto& [kHz, bcd] : cases) {
        EXPECT_EQ(navFreqBcd(kHz), bcd) << kHz;
    }
}

// The input is in tenths of a kHz. Shorter values are padded with a leading zero digit, so 3500 is
// packed as 03500, and the low 12 bits stay zero.
TEST(RadioFrequencyBcd, AdfFormFillsBits31To12) {
    const std::pair<int32_t, int32_t> cases[] = {
        {12345, 0x12345000}, {3500, 0x03500000}, {17999, 0x17999000}, {1000, 0x01000000}};
    for (const auto& [tenths, bcd] : cases) {
        EXPECT_EQ(adfBcd32(tenths), bcd) << tenths;
    }
}

TEST(RadioFrequencyBcd, FrequenciesOutsideTheRadiosStillGiveAPattern) {
    // Values the simulator or a database line may hold; packing them must stay defined (the
    // sanitizer build checks that no signed overflow happens).
    EXPECT_EQ(adfBcd32(99999), static_cast<int32_t>(0x99999000u));
    // The top digit is not reduced to 0 to 9: 123456 / 10000 is 12, which fills the highest four
    // bits as hex C, followed by 3456.
    EXPECT_EQ(adfBcd32(123456), static_cast<int32_t>(0xC3456000u));
    // The results of these calls are not compared, because only the arithmetic inside them matters
    // here. Negative values are included, as their division and shifting must be defined too.
    adfBcd32(std::numeric_limits<int32_t>::max());
    adfBcd32(std::numeric_limits<int32_t>::min());
    adfBcd32(-3500);
    navFreqBcd(std::numeric_limits<int32_t>::max());
    navFreqBcd(std::numeric_limits<int32_t>::min());
    navFreqBcd(-113450);
}

// A new record starts at 1 rather than 0 in all three frequency fields, and its kind 0 differs
// from kindAny, which a record gets once a changed frequency is set.
TEST(RadioFrequencyRecord, NewRecordHoldsOnes) {
    const RadioFrequency r;
    EXPECT_EQ(r.ident, "");
    EXPECT_EQ(r.freq, 1);
    EXPECT_EQ(r.kHz, 1.0);
    EXPECT_EQ(r.MHz, 1.0);
    EXPECT_EQ(r.kind, 0);
}

// The change test works on the truncated tenths, not on the double: 350.09 * 10 truncates to 3500,
// equal to freq, so the ident stays. 351.0 gives 3510, which clears the ident, sets the kind to
// ANY and refreshes both kHz and MHz.
TEST(RadioFrequencyRecord, SetKHzChangesOnlyOnAnotherFrequency) {
    RadioFrequency r;
    r.set(3500, "XY", kindNdb);
    r.setKHz(350.0);
    EXPECT_EQ(r.ident, "XY");
    EXPECT_EQ(r.freq, 3500);
    EXPECT_EQ(r.kind, kindNdb);
    r.setKHz(350.09); // the same tenth of a kHz
    EXPECT_EQ(r.ident, "XY");
    r.setKHz(351.0);
    EXPECT_EQ(r.ident, "");
    EXPECT_EQ(r.freq, 3510);
    EXPECT_EQ(r.kHz, 351.0);
    EXPECT_DOUBLE_EQ(r.MHz, 0.351);
    EXPECT_EQ(r.kind, kindAny);
}

TEST(RadioFrequencyRecord, SetMHzOnANewRecord) {
    RadioFrequency r;
    r.setMHz(113.45);
    EXPECT_EQ(r.ident, "");
    EXPECT_EQ(r.freq, 1134500);
    EXPECT_DOUBLE_EQ(r.kHz, 113450.0);
    EXPECT_EQ(r.MHz, 113.45);
    EXPECT_EQ(r.kind, kindAny);
    // The ident is written by hand to show that a second report of the same frequency takes the
    // unchanged path and leaves it alone.
    r.ident = "ABC";
    r.setMHz(113.45);
    EXPECT_EQ(r.ident, "ABC");
}

// Scaling comes before the conversion, so 1.0e12 MHz becomes 1.0e16 and is held at the upper
// bound. Not a number becomes 0, and fractions are cut toward zero, so -7.9 gives -7 and not -8.
TEST(RadioFrequencyRecord, ValuesBeyondThirtyTwoBitsSaturate) {
    RadioFrequency r;
    r.setMHz(1.0e12);
    EXPECT_EQ(r.freq, std::numeric_limits<int32_t>::max());
    r.setKHz(-1.0e12);
    EXPECT_EQ(r.freq, std::numeric_limits<int32_t>::min());
    r.setKHz(std::nan(""));
    EXPECT_EQ(r.freq, 0);
    EXPECT_EQ(truncToInt32(-7.9), -7);
    // One below the maximum still truncates normally, so the bound must not take effect too early.
    EXPECT_EQ(truncToInt32(2147483646.9), 2147483646);
}

// The kind passed to set decides the unit of the number: 1134500 as a VOR is 113.45 MHz, while
// 3500 as an NDB is 350.0 kHz. The slash appears only with an ident.
TEST(RadioFrequencyRecord, Texts) {
    RadioFrequency r;
    r.set(1134500, "", kindVor);
    EXPECT_EQ(r.navText(), "113.45");
    r.ident = "ABC";
    EXPECT_EQ(r.navText(), "ABC/113.45");
    r.set(3500, "", kindNdb);
    EXPECT_EQ(r.adfText(), "350.0");
    r.ident = "XY";
    EXPECT_EQ(r.adfText(), "XY/350.0");
    r.set(12345, "", kindNdb);
    EXPECT_EQ(r.adfText(), "1234.5");
    // The NAV text is at least six characters wide, so a zero is padded with two blanks. The ADF
    // text has a minimum width of three, which "0.0" already fills.
    r.set(0, "", kindAny);
    EXPECT_EQ(r.navText(), "  0.00");
}

TEST(RadioFrequencyRecord, TextsAreWhatPrintfWritesForAnyValue) {
    const double values[] = {0.0,
                             113.45,
                             108.05,
                             117.95,
                             0.125,
                             0.05,
                             1234.5,
                             1799.9,
                             99.995,
                             113.4499,
                             113.455,
                             350.04999,
                             -0.0,
                             -113.45,
                             1.0e9,
                             1.0e15,
                             5.0e-324,
                             1.0 / 3.0,
                             999999.99,
                             117.95000000000002,
                             std::numeric_limits<double>::infinity(),
                             std::nan("")};
    // The fields are written directly, past set, so any double reaches the formatting. 0.125 is an
    // exact tie at two decimals, and the list also holds the smallest positive double, negative
    // zero, an infinity and not a number.
    for (const double value : values) {
        RadioFrequency r;
        r.MHz = value;
        r.kHz = value;
        EXPECT_EQ(r.navText(), formatText("%6.2f", value)) << value;
        EXPECT_EQ(r.adfText(), formatText("%3.1f", value)) << value;
    }
}

TEST(RadioFrequencyRecord, WaypointKindsClampToAny) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
                                                 {5, 5}, {6, 5}, {7, 5}, {8, 5}};
    for (const auto& [kind, clamped] : cases) {
        EXPECT_EQ(clampNavKind(kind), clamped) << kind;
    }
}

TEST_F(RadioFrequencies, ReadingKeepsATunedRecordWhileTheSimulatorReportsIt) {
    fakeHost.numbers["A:NAV1 ACTIVE FREQUENCY, MHz"] = 113.45;
    fakeHost.numbers["A:NAV1 STANDBY FREQUENCY, MHz"] = 110.7;
    fakeHost.numbers["A:NAV2 ACTIVE FREQUENCY, MHz"] = 116.7;
    fakeHost.numbers["A:NAV2 STANDBY FREQUENCY, MHz"] = 112.3;
    fakeHost.numbers["A:ADF1 ACTIVE FREQUENCY, KHz"] = 350.0;
    fakeHost.numbers["A:ADF1 STANDBY FREQUENCY, KHz"] = 1234.5;
    // These two records hold an ident and the same frequency the simulator reports, so reading
    // must keep them. The other four take the reported value and show no ident.
    nav1Active.set(1134500, "ABC", kindVor);
    adf1Active.set(3500, "XY", kindNdb);
    readRadioFrequencies();
    EXPECT_EQ(nav1Active.navText(), "ABC/113.45");
    EXPECT_EQ(nav1Standby.navText(), "110.70");
    EXPECT_EQ(nav2Active.navText(), "116.70");
    EXPECT_EQ(nav2Standby.navText(), "112.30");
    EXPECT_EQ(adf1Active.adfText(), "XY/350.0");
    EXPECT_EQ(adf1Standby.adfText(), "1234.5");
    // One evaluation for each of the six frequencies, so a reading asks for no value twice.
    EXPECT_EQ(fakeHost.evaluations, 6);

    fakeHost.numbers["A:NAV1 ACTIVE FREQUENCY, MHz"] = 113.5;
    fakeHost.numbers.erase("A:ADF1 ACTIVE FREQUENCY, KHz"); // not answered: 0
    readRadioFrequencies();
    // Another frequency drops "ABC" and the kind, and the unanswered ADF value counts as a change
    // to 0, which drops "XY" as well.
    EXPECT_EQ(nav1Active.navText(), "113.50");
    EXPECT_EQ(nav1Active.kind, kindAny);
    EXPECT_EQ(adf1Active.adfText(), "0.0");
}

// The function pointer lets one table run several setters. setAdfActive is tested apart, as it
// sends three events and not one.
struct TuneCase {
    void (*tune)(double);
    double value;
    Events events;
};

TEST_F(RadioFrequencies, TuningSendsOneEventPerNavRadio) {
    const TuneCase cases[] = {
        {setNav1Active, 113.45, {{nav1ActiveSetEvent, 0x1345}}},
        {setNav1Standby, 108.0, {{nav1StandbySetEvent, 0x0800}}},
        {setNav2Active, 117.95, {{nav2ActiveSetEvent, 0x1795}}},
        {setNav2Standby, 110.05, {{nav2StandbySetEvent, 0x1005}}},
        {setAdfStandby, 1234.5, {{adfStandbySetEvent, 0x12345000}}},
    };
    for (const TuneCase& c : cases) {
        // The fake host collects events, so those of the case before are cleared for the
        // comparison of the full list.
        fakeHost.keyEvents.clear();
        c.tune(c.value);
        EXPECT_EQ(fakeHost.keyEvents, c.events) << c.value;
    }
    // Unlike setAdfActive, these setters read nothing from the simulator.
    EXPECT_EQ(fakeHost.evaluations, 0);
}

// The new frequency is set as standby and swapped into the active place, then the old standby is
// set again. The old value must be read before the first event, since that event overwrites it:
// 400.0 comes back last as 0x04000000.
TEST_F(RadioFrequencies, ActiveAdfGoesThroughTheStandbyAndGivesItBack) {
    fakeHost.numbers["A:ADF1 STANDBY FREQUENCY, KHz"] = 400.0;
    setAdfActive(350.0);
    const Events expected = {
        {adfStandbySetEvent, 0x03500000}, {adfSwapEvent, 0}, {adfStandbySetEvent, 0x04000000}};
    EXPECT_EQ(fakeHost.keyEvents, expected);
    EXPECT_EQ(fakeHost.evaluations, 1);
}

TEST_F(RadioFrequencies, ActiveAdfWithAStandbyOutOfAllRange) {
    // The simulator's value is used unchecked; it must not break the packing of the events.
    fakeHost.numbers["A:ADF1 STANDBY FREQUENCY, KHz"] = 1.0e15;
    setAdfActive(375.0);
    ASSERT_EQ(fakeHost.keyEvents.size(), 3u);
    EXPECT_EQ(fakeHost.keyEvents[0], std::make_pair(adfStandbySetEvent, 0x03750000));
    // 1.0e15 kHz in tenths is beyond 32 bits and is held at the maximum. The expected pattern
    // comes from adfBcd32 itself, as such a number has no five-digit form.
    EXPECT_EQ(fakeHost.keyEvents[2].second, adfBcd32(std::numeric_limits<int32_t>::max()));
}

} // namespace
