// STATUS 2/3: the light rows, the single-light keys and the presets, which send only the toggles
// of the lights that differ.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "pages/status_lights_page.h"
#include "support/colour_checks.h"
#include "support/fresh_unit.h"

namespace {

using Events = std::vector<std::pair<uint32_t, int32_t>>;

// The position in this table is the digit position in every state text below, and the tests also
// use 0 for the strobe and 5 for the landing light directly. Changing the order would change the
// meaning of all the cases.
const char* const lightNames[] = {
    "A:LIGHT STROBE,bool",      "A:LIGHT BEACON,bool",    "A:LIGHT WING,bool", "A:LIGHT NAV,bool",
    "A:LIGHT RECOGNITION,bool", "A:LIGHT LANDING:1,bool", "A:LIGHT TAXI,bool", "A:LIGHT LOGO,bool",
};

class StatusLightsPage : public FreshUnit {
protected:
    // Sub-page 1 counts from zero and is the page titled 2/3. All lights start off so that each
    // test begins from a known state.
    void SetUp() override {
        FreshUnit::SetUp();
        currentPage = pageStatus;
        statusSubPage = 1;
        setLights("00000000");
    }
    // One digit per light, in the order of lightNames.
    void setLights(const std::string& states) {
        // The digit's character minus '0' gives the number 0 or 1. A text shorter than eight
        // digits leaves the remaining lights as they were, and one longer than eight would read
        // past the table.
        for (size_t i = 0; i < states.size(); ++i) {
            fakeHost.numbers[lightNames[i]] = states[i] - '0';
        }
    }
};

TEST_F(StatusLightsPage, RowsShowEachLightInItsColour) {
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "STATUS 2/3");
    const char* offTexts[] = {"STROBE OFF", "BEACON OFF", "WING LT OFF", "NAV LT OFF"};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(leftDataLines[row].text, offTexts[row - 1]);
        EXPECT_TRUE(hasColour(leftDataLines[row], colourAmber)) << row;
    }
    // The two blanks before OFF belong to the text; the ON text further down has only one.
    EXPECT_EQ(rightDataLines[2].text, "LAND LT  OFF");
    EXPECT_TRUE(hasColour(rightDataLines[4], colourAmber));
    EXPECT_EQ(leftDataLines[5].text, ">TAXI");
    EXPECT_TRUE(hasColour(leftDataLines[5], colourCyan));
    EXPECT_EQ(rightLabelLines[6].text, "CONFIG CLIMB/DESCENT");
    EXPECT_EQ(scratchpadLine, "");

    setLights("11111111");
    drawCurrentPage();
    EXPECT_EQ(leftDataLines[3].text, "WING LT ON");
    EXPECT_EQ(rightDataLines[2].text, "LAND LT ON");
    EXPECT_EQ(rightDataLines[3].text, "TAXI LT ON");
    EXPECT_TRUE(hasColour(rightDataLines[3], colourGreen));
}

TEST_F(StatusLightsPage, SingleLightKeys) {
    struct Case {
        const char* lights;
        int32_t key;
        Events events;
    };
    // Two kinds of event are mixed here. The strobe and landing keys, 1 and 8, send the state the
    // light should take, so off sends 1 and on sends 0. The other keys send a toggle whose value
    // is always 0. Keys 7 to 12 are the right-hand side, so key 8 sits beside the landing light in
    // right row 2.
    const Case cases[] = {
        {"00000000", 1, {{66054, 1}}}, {"10000000", 1, {{66054, 0}}},
        {"00000000", 2, {{66239, 0}}}, {"00000000", 3, {{66378, 0}}},
        {"00000000", 4, {{66379, 0}}}, {"00000000", 7, {{66377, 0}}},
        {"00000000", 8, {{66061, 1}}}, {"00000100", 8, {{66061, 0}}},
        {"00000000", 9, {{66240, 0}}}, {"00000000", 10, {{66376, 0}}},
    };
    for (const Case& c : cases) {
        setLights(c.lights);
        // The list is emptied for each case because the comparison is exact: an extra, missing or
        // reordered event fails it.
        fakeHost.keyEvents.clear();
        clearPressed = 1;
        pendingLineKey = c.key;
        drawCurrentPage();
        EXPECT_EQ(fakeHost.keyEvents, c.events) << c.lights << " key " << c.key;
        EXPECT_EQ(pendingLineKey, lineKeyNone);
        EXPECT_EQ(clearPressed, 1);
        // The key acted once: the next frame sends nothing.
        drawCurrentPage();
        EXPECT_EQ(fakeHost.keyEvents, c.events);
    }
}

TEST_F(StatusLightsPage, AnyReportedStateGivesTheStrobeAndLandingKeysAValue) {
    // 1 minus the reported integer, in 32 bits; the integer minimum wraps instead of overflowing.
    const std::pair<double, int32_t> cases[] = {
        {2.0, -1}, {-1.0, 2}, {2147483647.0, -2147483646}, {-2147483648.0, -2147483647}};
    // For the last pair, 1 minus -2147483648 is 2147483649, which does not fit in 32 bits and
    // wraps to -2147483647. A plain signed subtraction would be undefined there.
    for (const auto& [reported, sent] : cases) {
        fakeHost.numbers[lightNames[0]] = reported;
        fakeHost.numbers[lightNames[5]] = reported;
        // The u suffix makes the event number unsigned, the type that Events holds.
        for (const auto& [key, event] : {std::pair{1, 66054u}, std::pair{8, 66061u}}) {
            fakeHost.keyEvents.clear();
            pendingLineKey = key;
            drawCurrentPage();
            EXPECT_EQ(fakeHost.keyEvents, (Events{{event, sent}})) << reported << " key " << key;
        }
    }
}

TEST_F(StatusLightsPage, PresetsSendOnlyTheTogglesThatDiffer) {
    struct Case {
        const char* lights;
        int32_t key;
        Events events;
    };
    // Each preset is a target state, and its events follow the order of lightNames. Strobe and
    // landing carry the wanted value, so they are sent even when nothing changes. A toggle sent
    // needlessly would turn a correct light the wrong way, so it goes out only on a difference. In
    // the first case nav, recognition and logo already match key 5 and send nothing. Keys 11 and
    // 12 give the same events from all lights off.
    const Case cases[] = {
        // strobe on, beacon off, wing on, nav on, recognition off, landing on, taxi off, logo on
        {"10110101", 5, {{66054, 0}, {66239, 0}, {66378, 0}, {66061, 0}, {66240, 0}}},
        // the taxi state already: only the two set events
        {"01010011", 5, {{66054, 0}, {66061, 0}}},
        {"00000000", 6, {{66054, 1}, {66239, 0}, {66379, 0}, {66377, 0}, {66061, 1}, {66376, 0}}},
        {"00000000", 11, {{66054, 1}, {66239, 0}, {66378, 0}, {66379, 0}, {66377, 0}, {66061, 0}}},
        {"00000000", 12, {{66054, 1}, {66239, 0}, {66378, 0}, {66379, 0}, {66377, 0}, {66061, 0}}},
        {"11111111", 11, {{66054, 1}, {66061, 0}, {66240, 0}, {66376, 0}}},
    };
    for (const Case& c : cases) {
        // All eight digits are given in every case, so no light keeps its state from the case
        // before.
        setLights(c.lights);
        fakeHost.keyEvents.clear();
        pendingLineKey = c.key;
        drawCurrentPage();
        EXPECT_EQ(fakeHost.keyEvents, c.events) << c.lights << " key " << c.key;
    }
}

} // namespace
