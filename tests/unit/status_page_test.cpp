// STATUS 1/3: the position texts, the take-off and reference speeds, the times from the clock
// tokens and the flap-setting keys; and the dispatch to the other two sub-pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "pages/status_page.h"
#include "support/colour_checks.h"
#include "support/fresh_unit.h"
#include "text/text_format.h"

namespace {

TEST(StatusPositionText, DegreesAndDecimalMinutes) {
    struct Case {
        double value;
        bool latitude;
        std::string text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The minutes of a value that is not finite are as printf writes them on this platform.
    const auto minutes = [](double value) { return formatText("%3.2f'", value); };
    const Case cases[] = {
        {47.5, true, "N47 30.00'"},
        {-33.9425, true, "S33 56.55'"},
        {0.0, true, "N0 0.00'"},
        {-122.309, false, "W122 18.54'"},
        {8.5706, false, "E8 34.24'"},
        {47.0875, true, "N47 5.25'"},
        {47.99999, true, "N47 60.00'"},
        {-0.5, false, "W0 30.00'"},
        // No position has these: the whole degrees saturate at the 32-bit bound, and NaN, which
        // is not 0 or above, gives 0 degrees of the negative hemisphere.
        {nan, true, "S0 " + minutes(nan)},
        {nan, false, "W0 " + minutes(nan)},
        {infinity, false, "E2147483647 " + minutes(infinity)},
        {-infinity, true, "S2147483647 " + minutes(infinity)},
        {3e9, true, "N2147483647 51150981180.00'"},
        {-3e9, false, "W2147483647 51150981180.00'"},
        {2147483647.5, true, "N2147483647 30.00'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.latitude ? formatLatitude(c.value) : formatLongitude(c.value), c.text)
            << c.value;
    }
}

TEST(StatusSpeeds, StraightLinesInTheWeightPerFlapSetting) {
    struct Case {
        double weight;
        int32_t flaps;
        const char* v1;
        const char* vr;
        const char* v2;
        const char* vref;
    };
    const Case cases[] = {
        {100000, 1, "105", "110", "116", "112"},
        {100000, 3, "104", "104", "113", "112"},
        {150000, 1, "133", "139", "142", "137"},
        {150000, 2, "139", "139", "144", "137"},
        {150000, 3, "133", "133", "137", "137"},
        {190000, 1, "156", "163", "163", "157"},
        {60000, 1, "82", "86", "95", "92"},
        // A setting outside 1 to 3 reads the nearest row of the table.
        {150000, 0, "133", "139", "142", "137"},
        {150000, -5, "133", "139", "142", "137"},
        {150000, INT32_MIN, "133", "139", "142", "137"},
        {150000, 4, "133", "133", "137", "137"},
        {150000, INT32_MAX, "133", "133", "137", "137"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatText("%1.0f", v1ByWeight(c.weight, c.flaps)), c.v1)
            << c.weight << " flaps " << c.flaps;
        EXPECT_EQ(formatText("%1.0f", vrByWeight(c.weight, c.flaps)), c.vr)
            << c.weight << " flaps " << c.flaps;
        EXPECT_EQ(formatText("%1.0f", v2ByWeight(c.weight, c.flaps)), c.v2)
            << c.weight << " flaps " << c.flaps;
        EXPECT_EQ(formatText("%1.0f", vrefByWeight(c.weight)), c.vref) << c.weight;
    }
}

class StatusPage : public FreshUnit {
protected:
    // The colours are reset here because the first sub-page does not set them itself, as the last
    // test shows. The weight of 150000 pounds ties the speeds on the page to the middle rows of
    // the table above.
    void SetUp() override {
        FreshUnit::SetUp();
        resetLineColours();
        currentPage = pageStatus;
        fakeHost.numbers["A:TOTAL WEIGHT, pounds"] = 150000;
    }
};

TEST_F(StatusPage, TimesComeFromTheClockTokens) {
    // Tokens 6 and 7 are the hours and minutes of the first time, 3 and 4 those of the second, and
    // token 5 gives the seconds of both. Fractions are cut, not rounded: 9.9 hours shows 09.
    fakeHost.tokens = {{6, 9.9}, {7, 5}, {5, 3}, {3, 11}, {4, 35}};
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "STATUS 1/3");
    EXPECT_EQ(leftDataLines[5].text, "09:05:03");
    EXPECT_EQ(leftDataLines[6].text, "11:35:03");
}

TEST_F(StatusPage, ClockTokensBeyondAnIntegerSaturate) {
    const double infinity = std::numeric_limits<double>::infinity();
    fakeHost.tokens = {{6, std::numeric_limits<double>::quiet_NaN()},
                       {7, infinity},
                       {5, -3e9},
                       {3, -infinity},
                       {4, 3e9}};
    drawCurrentPage();
    EXPECT_EQ(leftDataLines[5].text, "00:2147483647:-2147483648");
    EXPECT_EQ(leftDataLines[6].text, "-2147483648:2147483647:-2147483648");
}

TEST_F(StatusPage, RightKeysFromR3StepTheFlapSettingOthersStayPending) {
    const char* shown[] = {"V1 (FLAPS 1)", "V1 (FLAPS 2)", "V1 (FLAPS 3)", "V1 (FLAPS 1)"};
    // Each of these keys does the same step, 1 to 2 to 3 and back to 1, whichever row it belongs
    // to.
    const int32_t keys[] = {9, 10, 12};
    drawCurrentPage();
    EXPECT_EQ(rightLabelLines[3].text, shown[0]);
    for (int i = 0; i < 3; ++i) {
        pendingLineKey = keys[i];
        drawCurrentPage(); // the new setting shows from the next frame
        EXPECT_EQ(pendingLineKey, lineKeyNone);
        drawCurrentPage();
        EXPECT_EQ(rightLabelLines[3].text, shown[i + 1]);
    }
    // The loop ended on setting 1, so one more press gives setting 2. At 150000 pounds that means
    // V1 139 and V2 144, while the VREF label always names full flaps.
    pendingLineKey = 10;
    drawCurrentPage();
    drawCurrentPage();
    EXPECT_EQ(rightLabelLines[4].text, "VR (FLAPS 2)");
    EXPECT_EQ(rightLabelLines[5].text, "V2 (FLAPS 2)");
    EXPECT_EQ(rightLabelLines[6].text, "VREF (FLAPS FULL)");
    EXPECT_EQ(rightDataLines[3].text, "139");
    EXPECT_EQ(rightDataLines[5].text, "144");

    // Left keys and the first two right keys have no action here and must stay pending, unlike on
    // the flap and gear page, which uses up a key it has no action for.
    for (const int32_t key : {1, 6, 7, 8}) {
        clearPressed = 1;
        pendingLineKey = key;
        drawCurrentPage();
        EXPECT_EQ(pendingLineKey, key);
        EXPECT_EQ(clearPressed, 1);
        EXPECT_EQ(vspeedFlapSetting, 2);
    }
}

TEST_F(StatusPage, FirstSubPageKeepsTheColoursTheLastSubPageSet) {
    // A strobe that is off turns left row 1 amber, a colour the first sub-page would not otherwise
    // be given after the reset in SetUp. That makes a leftover colour visible.
    fakeHost.numbers["A:LIGHT STROBE,bool"] = 0;
    statusSubPage = 1;
    drawCurrentPage();
    EXPECT_EQ(leftDataLines[1].text, "STROBE OFF");
    EXPECT_TRUE(hasColour(leftDataLines[1], colourAmber));
    statusSubPage = 0;
    drawCurrentPage();
    EXPECT_EQ(leftLabelLines[1].text, "LATITUDE");
    EXPECT_TRUE(hasColour(leftDataLines[1], colourAmber));
    EXPECT_EQ(scratchpadLine, "");

    // The other sub-pages start from the default colours.
    statusSubPage = 2;
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "STATUS 3/3");
    EXPECT_TRUE(hasColour(leftDataLines[6], colourGreen));
}

} // namespace
