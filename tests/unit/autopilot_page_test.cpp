// AUTOPILOT: the mode lines in both states, the mode keys, and the HDG, CRS, SPD and ALT/VS
// entries with their length and range rules.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/screen.h"
#include "support/colour_checks.h"
#include "support/fresh_unit.h"

namespace {

using Events = std::vector<std::pair<uint32_t, int32_t>>;

class AutopilotPage : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        resetLineColours();
        currentPage = pageAutopilot;
        // The sign of a typed vertical speed depends on this altitude: a target below it turns the
        // speed negative.
        fakeHost.numbers["A:PLANE ALTITUDE, feet"] = 10000;
    }
};

// The label and the data of a mode share one row number, and the side picks the pair of line
// arrays.
struct ModeLine {
    const char* variable;
    bool left;
    int row;
    const char* label;
    const char* onText;
    const char* offText;
};

const ModeLine modeLines[] = {
    {"A:AUTOPILOT MASTER, bool", true, 1, "AP MASTER", "AP ON", "AP OFF"},
    {"A:AUTOPILOT HEADING LOCK, bool", true, 2, "HDG HOLD", "HDG HOLD ON", "HDG HOLD OFF"},
    {"A:AUTOPILOT NAV1 LOCK, bool", true, 4, "LOC (NAV HOLD)", "LOC ON", "LOC OFF"},
    {"A:GPS DRIVES NAV1, bool", true, 6, "NAV/GPS MODE", "GPS", "NAV"},
    {"A:AUTOPILOT THROTTLE ARM, bool", false, 1, "ATHR", "ATHR ON", "ATHR OFF"},
    {"A:AUTOPILOT AIRSPEED HOLD, bool", false, 2, "SPD HOLD", "SPD HOLD ON", "SPD HOLD OFF"},
    {"A:AUTOPILOT ALTITUDE LOCK, bool", false, 4, "ALT HOLD", "ALT HOLD ON", "ALT HOLD OFF"},
    {"A:AUTOPILOT APPROACH HOLD, bool", false, 6, "APR", "APR HOLD ON", "APR HOLD OFF"},
};

TEST_F(AutopilotPage, ModeIsOnInGreenOnlyWhenItReadsExactlyOne) {
    // The 2.0 tells a comparison with 1 from a test for non-zero: it has to show the off text in
    // amber.
    for (const double value : {1.0, 0.0, 2.0}) {
        for (const ModeLine& mode : modeLines) {
            fakeHost.numbers[mode.variable] = value;
        }
        drawCurrentPage();
        for (const ModeLine& mode : modeLines) {
            const DisplayLine& data =
                mode.left ? leftDataLines[mode.row] : rightDataLines[mode.row];
            const DisplayLine& label =
                mode.left ? leftLabelLines[mode.row] : rightLabelLines[mode.row];
            EXPECT_EQ(label.text, mode.label);
            EXPECT_EQ(data.text, value == 1.0 ? mode.onText : mode.offText) << mode.variable;
            EXPECT_TRUE(hasColour(data, value == 1.0 ? colourGreen : colourAmber)) << mode.variable;
        }
    }
}

// Headings, courses and speeds are rounded and headings and courses are padded to three digits:
// 90.4 shows as 090, 5 as 005 and 249.6 as 250. The altitude is not padded, and the vertical speed
// keeps its minus sign.
TEST_F(AutopilotPage, TargetsAreFormattedInCyan) {
    fakeHost.numbers["A:AUTOPILOT HEADING LOCK DIR, degrees"] = 90.4;
    fakeHost.numbers["A:NAV1 OBS, degrees"] = 5;
    fakeHost.numbers["A:AUTOPILOT AIRSPEED HOLD VAR, knots"] = 249.6;
    fakeHost.numbers["A:Autopilot altitude lock var, feet"] = 5000;
    fakeHost.numbers["A:AUTOPILOT VERTICAL HOLD VAR, feet per minute"] = -1500;
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "AUTOPILOT");
    EXPECT_EQ(leftDataLines[3].text, "090");
    EXPECT_EQ(leftDataLines[5].text, "005");
    EXPECT_EQ(rightDataLines[3].text, "250");
    EXPECT_EQ(rightDataLines[5].text, "5000/-1500");
    EXPECT_EQ(rightLabelLines[5].text, "ALT/VS");
    EXPECT_TRUE(hasColour(rightDataLines[5], colourCyan));
    EXPECT_TRUE(hasColour(leftDataLines[3], colourCyan));
}

// Keys 1 to 6 belong to the left rows and 7 to 12 to the right ones, so key 8 is right row 2. The
// rows left out here, keys 3, 5, 9 and 11, take typed entries instead.
TEST_F(AutopilotPage, ModeKeysSendTheirToggles) {
    const std::pair<int32_t, uint32_t> keys[] = {
        {1, 65580}, {2, 65798}, {4, 65729},  {6, 66375},
        {7, 65860}, {8, 65859}, {10, 65726}, {12, 65724},
    };
    for (const auto& [key, event] : keys) {
        fakeHost.keyEvents.clear();
        pendingLineKey = key;
        drawCurrentPage();
        EXPECT_EQ(fakeHost.keyEvents, (Events{{event, 0}})) << key;
        // The draw uses up the key; left pending, it would send the toggle again at the next draw.
        EXPECT_EQ(pendingLineKey, lineKeyNone);
    }
}

struct Entry {
    const char* typed;
    int32_t key;
    Events events;
    const char* left; // in the scratchpad afterwards
};

TEST_F(AutopilotPage, EntriesFollowTheirLengthAndRangeRules) {
    // The aircraft is at 10000 ft.
    const Entry entries[] = {
        {"090", 3, {{66042, 90}}, ""},
        {"360", 3, {{66042, 360}}, ""},
        {"000", 3, {{66042, 0}}, ""},
        {"361", 3, {}, "361"},
        {"90", 3, {}, "90"},
        {"0900", 3, {}, "0900"},
        {"270", 5, {{65716, 270}}, ""},
        {"361", 5, {}, "361"},
        // Three characters that are not all digits read as 000 but are no direction: the "CLR"
        // ROUTE PROGRESS leaves in the scratchpad, letters typed on F-PLAN, digits with a sign,
        // a blank or a "/".
        {"CLR", 3, {}, "CLR"},
        {"CLR", 5, {}, "CLR"},
        {"ABC", 3, {}, "ABC"},
        {"09A", 5, {}, "09A"},
        {"A90", 3, {}, "A90"},
        {"+90", 3, {}, "+90"},
        {" 90", 5, {}, " 90"},
        {"90/", 3, {}, "90/"},
        {"250", 9, {{66037, 250}}, ""},
        {"500", 9, {}, ""},
        {"000", 9, {}, ""},
        {"499", 9, {{66037, 499}}, ""},
        {"250/", 9, {{66037, 250}}, "250/"},
        {"25", 9, {}, "25"},
        {"2500", 9, {}, "2500"},
        {"35000", 11, {{66124, 35000}}, ""},
        {"500", 11, {}, "500"},
        {"60000", 11, {}, ""},
        {"59999", 11, {{66124, 59999}}, ""},
        {"5000/1500", 11, {{66124, 5000}, {66036, -1500}}, "5000/1500"},
        {"15000/1500", 11, {{66124, 15000}, {66036, 1500}}, "15000/1500"},
        {"10000/1500", 11, {{66124, 10000}, {66036, 1500}}, "10000/1500"},
        {"15000/", 11, {{66124, 15000}}, "15000/"},
        {"0/1500", 11, {{66036, -1500}}, "0/1500"},
        {"15000/6000", 11, {{66124, 15000}}, "15000/6000"},
        {"15000/4999", 11, {{66124, 15000}, {66036, 4999}}, "15000/4999"},
        {"5000/5000", 11, {{66124, 5000}}, "5000/5000"},
        {"15000/0", 11, {{66124, 15000}}, "15000/0"},
        {"/1500", 11, {}, ""},
    };
    for (const Entry& e : entries) {
        fakeHost.keyEvents.clear();
        scratchpadInput = e.typed;
        pendingLineKey = e.key;
        drawCurrentPage();
        EXPECT_EQ(fakeHost.keyEvents, e.events) << e.typed << " key " << e.key;
        EXPECT_EQ(scratchpadInput, e.left) << e.typed << " key " << e.key;
        EXPECT_EQ(scratchpadLine, e.left) << e.typed << " key " << e.key;
        EXPECT_EQ(pendingLineKey, lineKeyNone);
    }
}

TEST_F(AutopilotPage, ClearActsAfterTheKey) {
    scratchpadInput = "5000/1500";
    pendingLineKey = 11;
    // Both are pending in one draw. Clearing first would leave the key nothing to send; clearing
    // last also removes this slash entry, which would stay otherwise.
    clearPressed = 1;
    drawCurrentPage();
    EXPECT_EQ(fakeHost.keyEvents, (Events{{66124, 5000}, {66036, -1500}}));
    EXPECT_EQ(scratchpadInput, "");
    EXPECT_EQ(clearPressed, 0);
}

} // namespace
