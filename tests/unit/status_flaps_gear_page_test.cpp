// STATUS 3/3: the position thresholds, the flap and gear agreement and the gear colours.
#include <gtest/gtest.h>

#include <cmath>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/startup.h"
#include "pages/status_flaps_gear_page.h"
#include "support/colour_checks.h"
#include "support/fresh_unit.h"

namespace {

// A value on a limit belongs to the next position: 8.99 gives 0 and 9.0 gives 1. NAN fails every
// "less than" test and so falls through to the last position, 4. The slats go from 2 straight to
// 4, because one slat position serves both FLAPS 2 and FLAPS 3.
TEST(StatusFlapPositions, ThresholdsAreStrictlyBelow) {
    const std::pair<double, int32_t> slats[] = {
        {0.0, 0},   {8.99, 0}, {9.0, 1},  {19.99, 1}, {20.0, 2},
        {24.49, 2}, {24.5, 4}, {40.0, 4}, {-5.0, 0},  {NAN, 4},
    };
    for (const auto& [angle, index] : slats) {
        EXPECT_EQ(slatIndex(angle), index) << angle;
    }
    // Unlike the slats, the flaps do have a position 3, from 17.5 up to but not including 30
    // degrees. The two functions therefore cannot share one table of limits.
    const std::pair<double, int32_t> flaps[] = {
        {4.99, 0}, {5.0, 1}, {12.5, 2}, {17.49, 2}, {17.5, 3}, {29.99, 3}, {30.0, 4}, {NAN, 4},
    };
    for (const auto& [angle, index] : flaps) {
        EXPECT_EQ(flapIndex(angle), index) << angle;
    }
}

class StatusFlapsGearPage : public FreshUnit {
protected:
    // The base set-up runs first so that it cannot undo what follows. initAircraftIdentity must
    // run before any drawing because it fills the label tables for the flap and gear texts.
    // Sub-page 2 counts from zero and is the page titled 3/3. The start state is flaps up and gear
    // down, with both handles matching.
    void SetUp() override {
        FreshUnit::SetUp();
        initAircraftIdentity();
        currentPage = pageStatus;
        statusSubPage = 2;
        setSurfaces(0, 0, 0, 0, 0);
        setGear(100, 100, 100, 100);
    }
    // The first four values are angles in degrees, but the handle is a position number. The keys
    // must equal the names the page asks the host for, down to the unit and the spacing.
    void setSurfaces(double leftSlat, double rightSlat, double leftFlap, double rightFlap,
                     double handle) {
        fakeHost.numbers["A:LEADING EDGE FLAPS LEFT ANGLE,degree"] = leftSlat;
        fakeHost.numbers["A:LEADING EDGE FLAPS RIGHT ANGLE,degree"] = rightSlat;
        fakeHost.numbers["A:TRAILING EDGE FLAPS LEFT ANGLE,degree"] = leftFlap;
        fakeHost.numbers["A:TRAILING EDGE FLAPS RIGHT ANGLE,degree"] = rightFlap;
        fakeHost.numbers["A:FLAPS HANDLE INDEX,number"] = handle;
    }
    // 100 percent is fully down and 0 is fully up, for the three legs and for the handle alike.
    void setGear(double left, double right, double centre, double handle) {
        fakeHost.numbers["A:GEAR LEFT POSITION,percent"] = left;
        fakeHost.numbers["A:GEAR RIGHT POSITION,percent"] = right;
        fakeHost.numbers["A:GEAR CENTER POSITION,percent"] = centre;
        fakeHost.numbers["A:GEAR HANDLE POSITION,percent"] = handle;
    }
};

TEST_F(StatusFlapsGearPage, RetractedFlapsAndGearDownAgree) {
    // A line key and the clear key are both set before drawing. This page has no action for the
    // line key but still uses it up, and it leaves clearPressed as it was.
    pendingLineKey = 4;
    clearPressed = 1;
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "STATUS 3/3");
    // These five cells are the left and right slats, the left and right flaps, and the handle,
    // which has row 3 to itself beside the agreement text.
    for (const DisplayLine* line : {&leftDataLines[1], &rightDataLines[1], &leftDataLines[2],
                                    &rightDataLines[2], &leftDataLines[3]}) {
        EXPECT_EQ(line->text, "FLAPS UP");
        EXPECT_TRUE(hasColour(*line, colourCyan));
    }
    EXPECT_EQ(rightDataLines[3].text, "OK");
    EXPECT_TRUE(hasColour(rightDataLines[3], colourGreen));
    for (const DisplayLine* line :
         {&leftDataLines[4], &rightDataLines[4], &leftDataLines[5], &rightDataLines[5]}) {
        EXPECT_EQ(line->text, "GEAR DN");
        EXPECT_TRUE(hasColour(*line, colourGreen));
    }
    EXPECT_EQ(rightDataLines[6].text, "OK");
    EXPECT_EQ(leftLabelLines[6].text, "");
    EXPECT_EQ(pendingLineKey, lineKeyNone);
    EXPECT_EQ(clearPressed, 1);
}

TEST_F(StatusFlapsGearPage, FlapAgreementAveragesTheSurfacesAgainstTheHandle) {
    struct Case {
        double leftSlat, rightSlat, leftFlap, rightFlap, handle;
        const char* slatText;
        const char* handleText;
        const char* agreement;
    };
    // The agreement works on positions, not degrees. Slats at 22 and flaps at 20 are positions 2,
    // 2, 3, 3, an average of 2.5, which agrees with handle 3; flaps at 15 bring the average to 2,
    // which does not. The fourth case gives 1, 2, 3, 2, so it averages 2 and agrees although the
    // surfaces differ. Handle values outside 0 to 4 use the nearest end: 7 reads FLAPS FULL and -1
    // reads FLAPS UP.
    const Case cases[] = {
        {22, 22, 20, 20, 3, "FLAPS 2-3", "FLAPS 3", "OK"},
        {22, 22, 15, 15, 2, "FLAPS 2-3", "FLAPS 2", "OK"},
        {22, 22, 15, 15, 3, "FLAPS 2-3", "FLAPS 3", "FLAPS DISAGR"},
        {10, 22, 20, 15, 2, "FLAPS 1", "FLAPS 2", "OK"},
        {27, 27, 40, 40, 4, "FLAPS FULL", "FLAPS FULL", "OK"},
        {27, 27, 40, 40, 7, "FLAPS FULL", "FLAPS FULL", "OK"},
        {0, 0, 0, 0, -1, "FLAPS UP", "FLAPS UP", "OK"},
        {18, 18, 10, 10, 0, "FLAPS 1", "FLAPS UP", "FLAPS DISAGR"},
    };
    for (const Case& c : cases) {
        setSurfaces(c.leftSlat, c.rightSlat, c.leftFlap, c.rightFlap, c.handle);
        drawCurrentPage();
        EXPECT_EQ(leftDataLines[1].text, c.slatText) << c.handle;
        EXPECT_EQ(leftDataLines[3].text, c.handleText) << c.handle;
        EXPECT_EQ(rightDataLines[3].text, c.agreement) << c.leftSlat << " " << c.handle;
        // The agreement is turned into a std::string because comparing two const char pointers
        // would compare addresses, not text.
        EXPECT_TRUE(hasColour(rightDataLines[3],
                              std::string(c.agreement) == "OK" ? colourGreen : colourMagenta));
    }
}

TEST_F(StatusFlapsGearPage, GearRowsByPositionAndTheirAgreement) {
    struct Case {
        double left;
        const char* text;
        int32_t colour;
        const char* agreement;
    };
    // Only the left leg moves; the other legs and the handle stay down. 99.0 already counts as
    // down, while 1.0 still counts as in transit and only less than that as up. NAN fails both
    // comparisons and therefore reads as down and agreeing.
    const Case cases[] = {
        {100, "GEAR DN", colourGreen, "OK"},
        {99.0, "GEAR DN", colourGreen, "OK"},
        {98.9, "GEAR TRANS", colourAmber, "GEAR DISAGR"},
        {1.0, "GEAR TRANS", colourAmber, "GEAR DISAGR"},
        {0.5, "GEAR UP", colourCyan, "GEAR DISAGR"},
        {NAN, "GEAR DN", colourGreen, "OK"},
    };
    for (const Case& c : cases) {
        setGear(c.left, 100, 100, 100);
        drawCurrentPage();
        EXPECT_EQ(leftDataLines[4].text, c.text) << c.left;
        EXPECT_TRUE(hasColour(leftDataLines[4], c.colour)) << c.left;
        EXPECT_EQ(rightDataLines[6].text, c.agreement) << c.left;
    }
    // The handle up while the legs are still down disagrees; all up agrees.
    setGear(100, 100, 100, 0);
    drawCurrentPage();
    // This cell follows the handle, not a leg, so it changes to GEAR UP at once while the three
    // legs still report 100.
    EXPECT_EQ(rightDataLines[5].text, "GEAR UP");
    EXPECT_EQ(rightDataLines[6].text, "GEAR DISAGR");
    EXPECT_TRUE(hasColour(rightDataLines[6], colourMagenta));
    setGear(0, 0, 0, 0);
    drawCurrentPage();
    EXPECT_EQ(rightDataLines[6].text, "OK");
}

} // namespace
