// AUTOPILOT PRESETS: each preset's event sequence in both simulator states, and the page switch.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/screen.h"
#include "support/fresh_unit.h"

namespace {

using Events = std::vector<std::pair<uint32_t, int32_t>>;

class AutopilotPresetsPage : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        currentPage = pageAutopilotPresets;
    }
};

// The two readings are doubles, as the simulator gives them, so a row can also hold a value that
// is neither 0 nor 1.
struct Preset {
    int32_t key;
    double armed;
    double gpsSteers;
    Events events;
};

TEST_F(AutopilotPresetsPage, PresetsSendTheirSequenceThenShowTheAutopilot) {
    const Events allModesOff = {{65815, 0}, {65819, 0}, {65813, 0},
                                {65814, 0}, {65816, 0}, {65791, 0}};
    // The first list is taken by value, so appending to it leaves allModesOff unchanged for the
    // other rows.
    auto with = [](Events first, const Events& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    // Event 65860 is the one the ATHR key sends on the AUTOPILOT page, and 66375 is that of its
    // NAV/GPS key. Both are toggles, so a preset sends them only when the reading shows the
    // opposite state: key 1 sends 65860 when armed reads 1, key 7 when it reads 0, and key 10
    // sends 66375 when the GPS reading is 0. An unconditional toggle would undo a state that is
    // already right.
    const Preset presets[] = {
        {1, 1, 0, with(allModesOff, {{66094, 0}, {65860, 0}})},
        {1, 0, 0, with(allModesOff, {{66094, 0}})},
        {2, 1, 1, allModesOff},
        {3, 1, 0, {{66094, 0}, {65860, 1}}},
        {3, 0, 0, {{66094, 0}}},
        {7, 0, 0, {{65792, 0}, {65860, 0}}},
        {7, 1, 0, {{65792, 0}}},
        {8, 0, 0, {{65792, 0}, {65807, 0}, {65808, 0}}},
        {9, 0, 0, {{65792, 0}, {65807, 0}, {65808, 0}, {65860, 0}, {66093, 0}}},
        {9, 1, 0, {{65792, 0}, {65807, 0}, {65808, 0}, {66093, 0}}},
        {10, 0, 0, {{65792, 0}, {65808, 0}, {65811, 0}, {66375, 0}}},
        {10, 0, 1, {{65792, 0}, {65808, 0}, {65811, 0}}},
        {11, 0, 0, {{65792, 0}, {65808, 0}, {65811, 0}, {66375, 0}, {65860, 0}, {66093, 0}}},
        {11, 1, 1, {{65792, 0}, {65808, 0}, {65811, 0}, {66093, 0}}},
        // A reading other than 0 or 1 is neither armed nor not armed.
        {7, 2, 0, {{65792, 0}}},
        {1, 2, 0, with(allModesOff, {{66094, 0}})},
    };
    for (const Preset& p : presets) {
        fakeHost.keyEvents.clear();
        fakeHost.numbers["A:AUTOPILOT THROTTLE ARM, bool"] = p.armed;
        fakeHost.numbers["A:GPS DRIVES NAV1, bool"] = p.gpsSteers;
        // A preset leaves for the AUTOPILOT page, so the page has to be set again for each row.
        currentPage = pageAutopilotPresets;
        scratchpadInput = "250";
        pendingLineKey = p.key;
        drawCurrentPage();
        EXPECT_EQ(fakeHost.keyEvents, p.events) << "key " << p.key << " armed " << p.armed;
        EXPECT_EQ(currentPage, pageAutopilot) << p.key;
        EXPECT_EQ(pendingLineKey, lineKeyNone);
        // The typed text is kept for the page that follows.
        EXPECT_EQ(scratchpadInput, "250");
    }
}

// A key left pending here would act on whichever page is drawn next.
TEST_F(AutopilotPresetsPage, KeysWithoutAPresetAreConsumedAndThePageStays) {
    for (const int32_t key : {4, 5, 6, 12}) {
        pendingLineKey = key;
        drawCurrentPage();
        EXPECT_EQ(pendingLineKey, lineKeyNone) << key;
        EXPECT_EQ(currentPage, pageAutopilotPresets) << key;
    }
    EXPECT_TRUE(fakeHost.keyEvents.empty());
}

// This page neither draws the scratchpad nor handles the clear key, so the press stays pending at
// 1 and the typed 123 is not shown.
TEST_F(AutopilotPresetsPage, ShowsThePresetsButNoScratchpad) {
    scratchpadInput = "123";
    clearPressed = 1;
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "AUTOPILOT PRESETS");
    EXPECT_EQ(leftDataLines[1].text, ">ALL DISENG");
    EXPECT_EQ(rightLabelLines[3].text, "AP/ATHR/HDG/ALT/SPD");
    EXPECT_EQ(rightDataLines[5].text, "AP GPS SPD<");
    EXPECT_EQ(leftDataLines[4].text, "");
    EXPECT_EQ(rightDataLines[6].text, "");
    EXPECT_EQ(scratchpadLine, "");
    EXPECT_EQ(clearPressed, 1);
}

} // namespace
