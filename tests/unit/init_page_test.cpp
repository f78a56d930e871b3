// The INIT page: what start-up found, and the cruise speed and level entries.
#include <gtest/gtest.h>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/screen.h"
#include "flightplan/records.h"
#include "support/colour_checks.h"
#include "support/module_reset.h"

namespace {

// Works the INIT page through drawCurrentPage() alone: a test puts text into scratchpadInput and a
// key number into pendingLineKey, draws one frame, then reads perfData, the display lines and what
// is left of the input. All of this is global state, so the fixture resets it before each test. It
// then sets speed 300 and altitude 33000, so that a refused entry shows as an unchanged value.
class InitPage : public ::testing::Test {
protected:
    void SetUp() override {
        resetModuleState();
        resetLineColours();
        currentPage = pageInit;
        perfData.cruiseSpeed = 300;
        perfData.cruiseAltitude = 33000;
        perfData.aircraftModel = "A320";
        perfData.engineType = "CFM56";
    }
};

TEST_F(InitPage, EntriesFollowTheirLengthAndRangeRules) {
    struct Case {
        const char* typed;
        int32_t key;
        int32_t speed;
        int32_t altitude;
        const char* left;
    };
    // Key 6 sets the speed and needs exactly three digits; key 12 sets the level from one to three
    // digits and stores it times 100, so "9" gives 900. Text of a wrong length stays in the
    // scratchpad ("28", "3500"), while text of the right length but out of range is dropped (500,
    // level 600).
    const Case cases[] = {
        {"280", 6, 280, 33000, ""},    {"28", 6, 300, 33000, "28"},
        {"000", 6, 300, 33000, ""},    {"500", 6, 300, 33000, ""},
        {"499", 6, 499, 33000, ""},    {"2800", 6, 300, 33000, "2800"},
        {"350", 12, 300, 35000, ""},   {"9", 12, 300, 900, ""},
        {"", 12, 300, 33000, ""},      {"3500", 12, 300, 33000, "3500"},
        {"600", 12, 300, 33000, ""},   {"599", 12, 300, 59900, ""},
        {"350", 1, 300, 33000, "350"},
    };
    for (const Case& c : cases) {
        // An accepted entry stays in perfData, so without this the 280 of the first row would fail
        // the second, which expects 300.
        perfData.cruiseSpeed = 300;
        perfData.cruiseAltitude = 33000;
        scratchpadInput = c.typed;
        pendingLineKey = c.key;
        drawCurrentPage();
        EXPECT_EQ(perfData.cruiseSpeed, c.speed) << c.typed << " key " << c.key;
        EXPECT_EQ(perfData.cruiseAltitude, c.altitude) << c.typed << " key " << c.key;
        EXPECT_EQ(scratchpadInput, c.left) << c.typed << " key " << c.key;
        // The key is used up even where it has no entry on this page, as key 1 in the last row.
        EXPECT_EQ(pendingLineKey, lineKeyNone);
    }
}

TEST_F(InitPage, ClearDropsTheInputAndThePendingKey) {
    scratchpadInput = "280";
    pendingLineKey = 6;
    // Flag and line key wait in the same frame. The speed must stay 300, although the table above
    // accepts "280" with key 6, so the clear has to win.
    clearPressed = 1;
    drawCurrentPage();
    EXPECT_EQ(scratchpadInput, "");
    EXPECT_EQ(clearPressed, 0);
    EXPECT_EQ(perfData.cruiseSpeed, 300);
}

TEST_F(InitPage, ShowsWhatStartUpFound) {
    navDatabaseVersion = "2312";
    storedRouteCountText = "DB-3";
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "A320");
    EXPECT_TRUE(hasColour(titleLine, colourWhite));
    EXPECT_EQ(leftDataLines[1].text, "CFM56");
    EXPECT_EQ(leftDataLines[2].text, "2312");
    EXPECT_TRUE(hasColour(leftDataLines[2], colourCyan));
    EXPECT_EQ(leftDataLines[3].text, "DB-3");
    EXPECT_EQ(leftDataLines[6].text, "300");
    EXPECT_EQ(rightDataLines[6].text, "330");
    EXPECT_EQ(rightLabelLines[6].text, "CRZ LVL");

    // The second draw must recolour lines that the first one drew, such as the cyan database
    // version.
    perfData.aircraftModel = "UNKNOWN";
    perfData.engineType = "UNKNOWN";
    navDatabaseVersion.clear();
    storedRouteCountText.clear();
    drawCurrentPage();
    for (const DisplayLine* line :
         {&titleLine, &leftDataLines[1], &leftDataLines[2], &leftDataLines[3]}) {
        EXPECT_TRUE(hasColour(*line, colourMagenta));
    }
    EXPECT_EQ(leftDataLines[2].text, "NO NAV DATA");
    EXPECT_EQ(leftDataLines[3].text, "NO FLT PLNS");
}

} // namespace
