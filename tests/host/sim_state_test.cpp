#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "sim_state.h"

namespace {

class SimStateTest : public ::testing::Test {
protected:
    // simState outlives a test, so without this reset a test would start from what the one before
    // it left behind.
    void SetUp() override { resetSimState(); }
};

struct SameName {
    const char* asked;
    const char* stored;
};

// Case, blanks at the ends or around the comma, and runs of blanks make no difference, and LIGHT
// LANDING:1 is the same variable as LIGHT LANDING. The value is stored under one spelling and read
// under the other, so both must lead to the same entry.
TEST_F(SimStateTest, EverySpellingOfAVariableReadsTheSameValue) {
    const SameName cases[] = {
        {"A:Flaps handle index, number", "A:FLAPS HANDLE INDEX,number"},
        {"A:FUEL TOTAL QUANTITY WEIGHT, Pounds", "A:FUEL TOTAL QUANTITY WEIGHT, pounds"},
        {"A:LIGHT STROBE,bool", "A:LIGHT STROBE, bool"},
        {"A:Gear left position,percent", "A:GEAR LEFT POSITION,percent"},
        {"  A:PLANE   ALTITUDE ,  feet ", "A:PLANE ALTITUDE, feet"},
        {"A:LIGHT LANDING:1,bool", "A:LIGHT LANDING, bool"},
    };
    for (const SameName& names : cases) {
        setSimVariable(names.stored, numberValue(4321));
        const auto value = findSimVariable(names.asked, 0);
        ASSERT_TRUE(value.has_value()) << names.asked;
        EXPECT_EQ(value->number, 4321) << names.asked;
        EXPECT_EQ(normaliseVariableName(names.asked), normaliseVariableName(names.stored));
    }
}

// These are the limits of the matching: another index, another unit, or a blank the other name
// lacks (ENG1 against ENG 1) makes another variable. Index 2 of the landing light is not dropped
// as index 1 is.
TEST_F(SimStateTest, NamesThatDifferInMoreThanCaseAndBlanksStayApart) {
    const SameName cases[] = {
        {"A:ENG ANTI ICE:1,bool", "A:ENG ANTI ICE:2,bool"},
        {"A:PLANE ALTITUDE, feet", "A:PLANE ALTITUDE, meters"},
        {"A:TURB ENG1 N1, percent", "A:TURB ENG 1 N1, percent"},
        {"A:LIGHT LANDING:2,bool", "A:LIGHT LANDING,bool"},
    };
    for (const SameName& names : cases) {
        EXPECT_NE(normaliseVariableName(names.asked), normaliseVariableName(names.stored));
    }
}

TEST_F(SimStateTest, DefaultAircraftIsParkedAtFrankfurt) {
    EXPECT_EQ(findSimVariable("A:TITLE, String", 0)->text, "KVVosk_kv_A320_CFM56");
    EXPECT_DOUBLE_EQ(simNumber("A:PLANE LATITUDE, degrees"), 50.0333);
    EXPECT_DOUBLE_EQ(simNumber("A:GPS POSITION LON, degrees"), 8.5706);
    EXPECT_EQ(simNumber("A:PLANE ALTITUDE, feet"), 364);
    EXPECT_EQ(simNumber("A:AVIONICS MASTER SWITCH, bool"), 1);
    EXPECT_EQ(simNumber("A:AUTOPILOT MASTER, bool"), 0);
    EXPECT_DOUBLE_EQ(simNumber("A:NAV1 ACTIVE FREQUENCY, MHz"), 114.20);
    // An unknown name gives no value, which a caller can tell from a variable that is 0, like the
    // autopilot master above.
    EXPECT_FALSE(findSimVariable("A:NO SUCH THING, bool", 0).has_value());
}

TEST_F(SimStateTest, UnsetVariableIsNoLongerAnswered) {
    unsetSimVariable("a:plane altitude,FEET");
    EXPECT_FALSE(findSimVariable("A:PLANE ALTITUDE, feet", 0).has_value());
    // Zulu time moves with the clock passed to the read, yet unsetting must silence it like any
    // stored variable.
    unsetSimVariable("P:ZULU TIME, Seconds");
    EXPECT_FALSE(findSimVariable("P:ZULU TIME, Seconds", 0).has_value());
}

struct BcdCase {
    uint32_t value;
    double decoded; // < 0: not a frequency
};

// Each hexadecimal digit stands for one decimal digit, and the leading 100 MHz are implied: 0x1345
// is 13.45, plus 100 gives 113.45. 0x13A5 fails because A is no decimal digit, 0x10000 because it
// has a fifth digit.
TEST_F(SimStateTest, NavBcdDecodesFourDigitsBehindTheLeadingOne) {
    const BcdCase cases[] = {
        {0x1345, 113.45}, {0x0800, 108.00}, {0x1795, 117.95},
        {0x1420, 114.20}, {0x13A5, -1},     {0x10000, -1},
    };
    for (const BcdCase& c : cases) {
        const auto mhz = decodeNavBcd(c.value);
        if (c.decoded < 0) {
            EXPECT_FALSE(mhz.has_value()) << std::hex << c.value;
        } else {
            ASSERT_TRUE(mhz.has_value()) << std::hex << c.value;
            EXPECT_DOUBLE_EQ(*mhz, c.decoded) << std::hex << c.value;
        }
    }
}

// The five digits fill bits 12 to 31 and count tenths of a kHz: 0x12345000 is 12345 tenths, or
// 1234.5 kHz, and 0x03500000 is 03500 tenths, or 350.0 kHz. A digit above 9 is refused in the
// first place (0xA0000000) as in the last (0x0350F000).
TEST_F(SimStateTest, AdfBcdDecodesFiveDigitsInTheTopBits) {
    const BcdCase cases[] = {
        {0x12345000, 1234.5}, {0x03500000, 350.0}, {0x17999000, 1799.9},
        {0x04000000, 400.0},  {0x0350F000, -1},    {0xA0000000, -1},
    };
    for (const BcdCase& c : cases) {
        const auto khz = decodeAdfBcd(c.value);
        if (c.decoded < 0) {
            EXPECT_FALSE(khz.has_value()) << std::hex << c.value;
        } else {
            ASSERT_TRUE(khz.has_value()) << std::hex << c.value;
            EXPECT_DOUBLE_EQ(*khz, c.decoded) << std::hex << c.value;
        }
    }
}

struct EffectCase {
    uint32_t eventId;
    int32_t value;
    const char* variable;
    double after;
};

// What the value means depends on the event: BCD for the radios (NAV digits in the low bits, ADF
// digits in the high ones), a signed number for the autopilot's targets, 1 or 0 for the strobe and
// landing lights. The beacon event toggles, so its 0 still ends in 1. A heading of 360 is kept as
// 0.
TEST_F(SimStateTest, KeyEventsChangeTheAircraftAsTheSimulatorWould) {
    const EffectCase cases[] = {
        {65580, 0, "A:AUTOPILOT MASTER, bool", 1},
        {65792, 0, "A:AUTOPILOT MASTER, bool", 1},
        {65708, 0x1345, "A:NAV1 ACTIVE FREQUENCY, MHz", 113.45},
        {65709, 0x0800, "A:NAV2 ACTIVE FREQUENCY, MHz", 108.00},
        {66447, 0x1795, "A:NAV1 STANDBY FREQUENCY, MHz", 117.95},
        {66451, 0x1230, "A:NAV2 STANDBY FREQUENCY, MHz", 112.30},
        {66479, 0x12345000, "A:ADF1 STANDBY FREQUENCY, KHz", 1234.5},
        {65716, 90, "A:NAV1 OBS, degrees", 90},
        {66042, 360, "A:AUTOPILOT HEADING LOCK DIR, degrees", 0},
        {66042, 90, "A:AUTOPILOT HEADING LOCK DIR, degrees", 90},
        {66036, -1500, "A:AUTOPILOT VERTICAL HOLD VAR, feet per minute", -1500},
        {66037, 250, "A:AUTOPILOT AIRSPEED HOLD VAR, knots", 250},
        {66124, 35000, "A:Autopilot altitude lock var, feet", 35000},
        {66054, 1, "A:LIGHT STROBE,bool", 1},
        {66061, 1, "A:LIGHT LANDING:1,bool", 1},
        {66239, 0, "A:LIGHT BEACON,bool", 1},
        {66240, 0, "A:LIGHT TAXI,bool", 1},
        {66376, 0, "A:LIGHT LOGO,bool", 1},
        {66377, 0, "A:LIGHT RECOGNITION,bool", 1},
        {66378, 0, "A:LIGHT WING,bool", 1},
        {66379, 0, "A:LIGHT NAV,bool", 1},
        {66375, 0, "A:GPS DRIVES NAV1, bool", 1},
        {65860, 1, "A:AUTOPILOT THROTTLE ARM, bool", 1},
        {65859, 0, "A:AUTOPILOT AIRSPEED HOLD, bool", 1},
        {66093, 0, "A:AUTOPILOT AIRSPEED HOLD, bool", 1},
        {65798, 0, "A:AUTOPILOT HEADING LOCK, bool", 1},
        {65807, 0, "A:AUTOPILOT HEADING LOCK, bool", 1},
        {65726, 0, "A:AUTOPILOT ALTITUDE LOCK, bool", 1},
        {65808, 0, "A:AUTOPILOT ALTITUDE LOCK, bool", 1},
        {65729, 0, "A:AUTOPILOT NAV1 LOCK, bool", 1},
        {65811, 0, "A:AUTOPILOT NAV1 LOCK, bool", 1},
        {65724, 0, "A:AUTOPILOT APPROACH HOLD, bool", 1},
    };
    for (const EffectCase& c : cases) {
        // Several modes appear in two rows with different events; without the reset the second row
        // would find the mode already on and prove nothing.
        resetSimState();
        EXPECT_TRUE(applyKeyEvent(c.eventId, c.value)) << c.eventId;
        EXPECT_DOUBLE_EQ(simNumber(c.variable), c.after) << c.eventId;
    }
}

TEST_F(SimStateTest, SwitchOffEventsUndoTheirModes) {
    const EffectCase cases[] = {
        {65791, 0, "A:AUTOPILOT MASTER, bool", 0},
        {66094, 0, "A:AUTOPILOT AIRSPEED HOLD, bool", 0},
        {65813, 0, "A:AUTOPILOT HEADING LOCK, bool", 0},
        {65814, 0, "A:AUTOPILOT ALTITUDE LOCK, bool", 0},
        {65815, 0, "A:AUTOPILOT NAV1 LOCK, bool", 0},
        {65816, 0, "A:AUTOPILOT APPROACH HOLD, bool", 0},
        {66054, 0, "A:LIGHT STROBE,bool", 0},
        {66061, 0, "A:LIGHT LANDING,bool", 0},
    };
    for (const EffectCase& c : cases) {
        resetSimState();
        // Switched on first, because with a mode that is off after the reset an event that does
        // nothing would pass too.
        setSimVariable(c.variable, numberValue(1));
        applyKeyEvent(c.eventId, c.value);
        EXPECT_DOUBLE_EQ(simNumber(c.variable), c.after) << c.eventId;
    }
}

TEST_F(SimStateTest, TogglesFlipBackAndForth) {
    applyKeyEvent(66239, 0);
    applyKeyEvent(66239, 0);
    EXPECT_EQ(simNumber("A:LIGHT BEACON, bool"), 0);
    applyKeyEvent(65580, 0);
    EXPECT_EQ(simNumber("A:AUTOPILOT MASTER, bool"), 1);
}

TEST_F(SimStateTest, AdfSwapExchangesActiveAndStandby) {
    // The unit tunes the active ADF through the standby: set, swap, set back.
    applyKeyEvent(66479, 0x03700000);
    // Now 370.0 is active and the former active frequency is on standby, where the next event
    // overwrites it with 400.0.
    applyKeyEvent(66741, 0);
    applyKeyEvent(66479, 0x04000000);
    EXPECT_DOUBLE_EQ(simNumber("A:ADF1 ACTIVE FREQUENCY, KHz"), 370.0);
    EXPECT_DOUBLE_EQ(simNumber("A:ADF1 STANDBY FREQUENCY, KHz"), 400.0);
}

// applyKeyEvent answers false when it changes nothing, be it for an event without an effect or for
// a value that does not decode. In 0x1A00 the second digit is A, so the radio keeps 114.20.
TEST_F(SimStateTest, EventsWithoutAnEffectLeaveTheAircraftAlone) {
    const SimState before = simState;
    EXPECT_FALSE(applyKeyEvent(66506, 1000)); // a panel window
    EXPECT_FALSE(applyKeyEvent(65819, 0));
    EXPECT_FALSE(applyKeyEvent(12345, 1));
    EXPECT_FALSE(applyKeyEvent(65708, 0x1A00)); // not a BCD frequency
    EXPECT_EQ(simState.variables.size(), before.variables.size());
    EXPECT_DOUBLE_EQ(simNumber("A:NAV1 ACTIVE FREQUENCY, MHz"), 114.20);
}

// The radios report what a tuning event named as the nearest double of that decimal value, as
// the simulator does, so that the unit's change tests find the frequency it tuned.
TEST_F(SimStateTest, TunedRadiosReportTheNearestDoubleOfTheirFrequency) {
    // Covers 108.00 to 117.95 MHz in steps of 0.05, counted in whole hundredths so that the loop
    // itself adds no rounding.
    for (uint32_t hundredths = 10800; hundredths <= 11795; hundredths += 5) {
        const uint32_t x = hundredths % 10000;
        // The modulo above dropped the leading 1; each remaining decimal digit now gets four bits
        // of its own, so 11345 becomes 1345 and then 0x1345.
        const uint32_t bcd = (x / 1000) << 12 | (x / 100 % 10) << 8 | (x / 10 % 10) << 4 | x % 10;
        ASSERT_TRUE(applyKeyEvent(66447, static_cast<int32_t>(bcd)));
        // The two decimals are appended one by one to keep a zero in front: 10805 becomes 108.05,
        // not 108.5.
        const std::string text = std::to_string(hundredths / 100) + "." +
                                 std::to_string(hundredths % 100 / 10) +
                                 std::to_string(hundredths % 10);
        // Compared exactly, since ASSERT_DOUBLE_EQ would also accept doubles a few steps away.
        ASSERT_EQ(findSimVariable("A:NAV1 STANDBY FREQUENCY, MHz", 0)->number,
                  std::strtod(text.c_str(), nullptr))
            << text;
    }
    for (uint32_t tenths = 1000; tenths <= 17999; ++tenths) {
        uint32_t bcd = 0;
        // Takes the digits from the right, the last into bits 12 to 15 and each further one four
        // bits higher, up to the fifth at bit 28: 12345 becomes 0x12345000. Below 10000 the fifth
        // digit is 0.
        for (uint32_t rest = tenths, shift = 12; shift <= 28; rest /= 10, shift += 4) {
            bcd |= rest % 10 << shift;
        }
        ASSERT_TRUE(applyKeyEvent(66479, static_cast<int32_t>(bcd)));
        const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        ASSERT_EQ(findSimVariable("A:ADF1 STANDBY FREQUENCY, KHz", 0)->number,
                  std::strtod(text.c_str(), nullptr))
            << text;
    }
}

// At the later reading it is 11:32:03.5 zulu and 13:32:03.5 local. Tokens give whole numbers, so
// token 5 drops the half second, while P:ZULU TIME keeps it: 10:30:00 is 37800 seconds after
// midnight, and 37800 + 3723.5 is 41523.5.
TEST_F(SimStateTest, ClockTokensAndZuluTimeFollowTheBenchClock) {
    // 10:30:00 zulu, 12:30:00 local at clock 0; 1 h 2 min 3.5 s later.
    const uint64_t later = (3600 + 2 * 60 + 3) * 1000 + 500;
    EXPECT_EQ(clockTokenValue(6, 0), 10);
    EXPECT_EQ(clockTokenValue(7, 0), 30);
    EXPECT_EQ(clockTokenValue(3, 0), 12);
    EXPECT_EQ(clockTokenValue(6, later), 11);
    EXPECT_EQ(clockTokenValue(7, later), 32);
    EXPECT_EQ(clockTokenValue(5, later), 3);
    EXPECT_EQ(clockTokenValue(3, later), 13);
    EXPECT_EQ(clockTokenValue(4, later), 32);
    EXPECT_EQ(clockTokenValue(9, later), 0);
    EXPECT_DOUBLE_EQ(findSimVariable("P:ZULU TIME, Seconds", later)->number, 37800 + 3723.5);
}

TEST_F(SimStateTest, SettingZuluTimeMovesTheClockTokensToo) {
    // The last argument is the clock at which the new time holds: it is 23:59:00 at clock 5000 and
    // runs on from there.
    setSimVariable("P:ZULU TIME, Seconds", numberValue(23 * 3600 + 59 * 60), 5000);
    EXPECT_DOUBLE_EQ(findSimVariable("P:ZULU TIME, Seconds", 5000)->number, 86340);
    EXPECT_EQ(clockTokenValue(6, 5000), 23);
    EXPECT_EQ(clockTokenValue(7, 5000), 59);
    EXPECT_EQ(clockTokenValue(3, 5000), 1); // local is two hours ahead: past midnight
    // One minute later the day wraps: 86340 + 60 is 86400 seconds, which must read as hour 0, not
    // 24.
    EXPECT_EQ(clockTokenValue(6, 5000 + 60000), 0);
}

TEST_F(SimStateTest, AZuluTimeThatIsNoTimeIsHeldAtTheStartOfTheDay) {
    const double infinity = std::numeric_limits<double>::infinity();
    for (const double value : {std::nan(""), -std::nan(""), infinity, -infinity}) {
        resetSimState();
        setSimVariable("P:ZULU TIME, Seconds", numberValue(value), 7000);
        EXPECT_EQ(findSimVariable("P:ZULU TIME, Seconds", 7000)->number, 0) << value;
        EXPECT_EQ(clockTokenValue(6, 7000), 0) << value;
        EXPECT_EQ(clockTokenValue(7, 7000), 0) << value;
        EXPECT_EQ(clockTokenValue(5, 7000), 0) << value;
        EXPECT_EQ(clockTokenValue(3, 7000), 2) << value; // local is two hours ahead
        // The clock runs on from there.
        EXPECT_EQ(clockTokenValue(7, 7000 + 61000), 1) << value;
        EXPECT_EQ(clockTokenValue(5, 7000 + 61000), 1) << value;
    }
    // Finite values of any size are a time of day.
    setSimVariable("P:ZULU TIME, Seconds", numberValue(1e300), 0);
    const double zulu = findSimVariable("P:ZULU TIME, Seconds", 0)->number;
    EXPECT_GE(zulu, 0);
    EXPECT_LT(zulu, 86400);
    setSimVariable("P:ZULU TIME, Seconds", numberValue(-1e300), 0);
    EXPECT_GE(clockTokenValue(6, 0), 0);
    EXPECT_LT(clockTokenValue(6, 0), 24);
}

TEST_F(SimStateTest, GpsCounterIsLittleEndianAtByte76) {
    setGpsWaypointCounter(0x01020304);
    EXPECT_EQ(simState.gpsData[76], 0x04);
    EXPECT_EQ(simState.gpsData[79], 0x01);
    EXPECT_EQ(gpsWaypointCounter(), 0x01020304u);
}

// ---- The aircraft's panel windows ------------------------------------------------------------

TEST_F(SimStateTest, PanelWindowEventsNameTheWindowTheyCallUp) {
    EXPECT_EQ(panelWindowTitle(225), "GPS");
    EXPECT_EQ(panelWindowTitle(1000), "MCDU");
    EXPECT_FALSE(panelWindowTitle(11000).has_value());
    EXPECT_EQ(keyEventNote(66506, 0), "(panel window \"Main Panel\")");
    EXPECT_EQ(keyEventNote(66506, 503), "(panel window \"Lower ECAM\")");
    EXPECT_EQ(keyEventNote(66506, 11000), "(no panel window)");
    // 225 is the GPS window's number, but the beacon event's value does not name a window, so the
    // note stays empty.
    EXPECT_EQ(keyEventNote(66239, 225), "");
}

// Lookups are remembered between reads; every change of the variables is seen by the next read.
TEST_F(SimStateTest, ReadsFollowEverySetUnsetAndReset) {
    const std::string asked = "A:Gear left position,percent";
    EXPECT_EQ(findSimVariable(asked, 0)->number, 100);
    setSimVariable("A:GEAR LEFT POSITION,percent", numberValue(40));
    EXPECT_EQ(findSimVariable(asked, 0)->number, 40);
    // Removes the variable under another spelling than the one just read; the remembered lookup of
    // the first spelling must not go on answering.
    unsetSimVariable("A:GEAR LEFT POSITION, percent");
    EXPECT_FALSE(findSimVariable(asked, 0).has_value());
    setSimVariable(asked, numberValue(7));
    EXPECT_EQ(findSimVariable("A:GEAR LEFT POSITION,percent", 0)->number, 7);
    EXPECT_EQ(findSimVariable(asked, 0)->number, 7);
    resetSimState();
    EXPECT_EQ(findSimVariable(asked, 0)->number, 100);
    // This miss comes before the set, so a remembered miss would show up as a failure in the last
    // line.
    EXPECT_FALSE(findSimVariable("A:NOT A VARIABLE, bool", 0).has_value());
    setSimVariable("A:NOT A VARIABLE, bool", numberValue(1));
    EXPECT_EQ(findSimVariable("A:NOT A VARIABLE, bool", 0)->number, 1);
}

// The checklists' variables, as the checks spell them, with the aircraft at the gate: engines and
// their masters off, parking brake set, gear down, flaps, spoilers and throttles at zero, lights,
// de-ice, autopilot, flight director and autothrottle off, auto-brake off.
TEST_F(SimStateTest, GateAnswersEveryVariableTheChecklistsRead) {
    // The scales differ from row to row: gear that is down reads 100, and the auto-brake switch
    // reads 1, not 0, when it is off.
    const std::pair<const char*, double> gate[] = {
        {"A:BRAKE PARKING INDICATOR, bool", 1},
        {"A:Turb eng1 N1, percent", 0},
        {"A:Turb eng2 N1, percent", 0},
        {"A:AUTOPILOT MASTER, bool", 0},
        {"A:AVIONICS MASTER SWITCH, bool", 1},
        {"A:LIGHT BEACON, bool", 0},
        {"A:TRAILING EDGE FLAPS LEFT ANGLE,degree", 0},
        {"A:AUTOPILOT FLIGHT DIRECTOR ACTIVE, bool", 0},
        {"A:AUTOPILOT THROTTLE ARM, bool", 0},
        {"A:BRAKE LEFT POSITION, percent", 0},
        {"A:BRAKE RIGHT POSITION, percent", 0},
        {"A:LIGHT STROBE, bool", 0},
        {"A:General Eng Throttle Lever Position:1,percent", 0},
        {"A:General Eng Throttle Lever Position:2,percent", 0},
        {"A:Gear left position,percent", 100},
        {"A:Gear right position,percent", 100},
        {"A:LIGHT LANDING, bool", 0},
        {"A:PLANE ALTITUDE, feet", 364},
        {"A:Kohlsman setting hg,inHg", 29.92},
        {"A:AIRSPEED INDICATED, knots", 0},
        {"A:SPOILERS ARMED, bool", 0},
        {"A:SPOILERS HANDLE POSITION,percent", 0},
        {"A:AUTO BRAKE SWITCH CB, enum", 1},
        {"A:Flaps handle index, number", 0},
        {"A:Turb Eng Master Starter Switch:1, bool", 0},
        {"A:Turb Eng Master Starter Switch:2, bool", 0},
        {"A:Structural Deice Switch,bool", 0},
        {"A:ENG ANTI ICE:1,bool", 0},
        {"A:ENG ANTI ICE:2,bool", 0},
    };
    for (const auto& [name, value] : gate) {
        const auto answer = findSimVariable(name, 0);
        ASSERT_TRUE(answer.has_value()) << name;
        EXPECT_FALSE(answer->isText) << name;
        EXPECT_DOUBLE_EQ(answer->number, value) << name;
    }
}

} // namespace
