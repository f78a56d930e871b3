// The levers of interactive mode and the slats, flaps and gear legs that follow them.
#include <gtest/gtest.h>

#include "cockpit_controls.h"
#include "sim_state.h"

namespace {

// Resets the simulator state before each test, so the expected values count from flaps up, gear
// down and idle thrust.
class CockpitControls : public ::testing::Test {
protected:
    void SetUp() override { resetSimState(); }
};

TEST_F(CockpitControls, FlapLeverStopsAtItsEndNotches) {
    moveFlapLever(-1);
    EXPECT_EQ(simNumber("A:FLAPS HANDLE INDEX,number"), 0);
    // Six steps are more than the four notches above 0, so the surplus ones must leave the lever
    // at 4.
    for (int i = 0; i < 6; ++i) {
        moveFlapLever(1);
    }
    // Spelled with other capitals and a blank after the comma, the name must still reach the same
    // variable.
    EXPECT_EQ(simNumber("A:Flaps handle index, number"), 4);
    EXPECT_EQ(leverPositions().flapNotch, 4);
}

TEST_F(CockpitControls, SurfacesTravelTowardsTheNotchAndStopThere) {
    moveFlapLever(1); // notch 1: slats 18, flaps 10
    // Times are in milliseconds: 2 s at 3 degrees per second gives 6 on both surfaces.
    moveSurfaces(0, 2000);
    EXPECT_DOUBLE_EQ(simNumber("A:LEADING EDGE FLAPS LEFT ANGLE,degree"), 6.0);
    EXPECT_DOUBLE_EQ(simNumber("A:TRAILING EDGE FLAPS RIGHT ANGLE,degree"), 6.0);
    // Eight more seconds could add 24 degrees, so each surface must stop at its own target.
    moveSurfaces(2000, 10000);
    EXPECT_DOUBLE_EQ(simNumber("A:LEADING EDGE FLAPS RIGHT ANGLE,degree"), 18.0);
    EXPECT_DOUBLE_EQ(simNumber("A:TRAILING EDGE FLAPS LEFT ANGLE,degree"), 10.0);
    moveFlapLever(-1);
    moveSurfaces(10000, 11000);
    EXPECT_DOUBLE_EQ(simNumber("A:LEADING EDGE FLAPS LEFT ANGLE,degree"), 15.0);
    EXPECT_DOUBLE_EQ(simNumber("A:TRAILING EDGE FLAPS LEFT ANGLE,degree"), 7.0);
}

TEST_F(CockpitControls, GearLegsFollowTheLeverInEightSeconds) {
    EXPECT_TRUE(leverPositions().gearDown);
    moveGearLever();
    EXPECT_EQ(simNumber("A:GEAR HANDLE POSITION,percent"), 0);
    moveSurfaces(0, 4000);
    EXPECT_DOUBLE_EQ(simNumber("A:GEAR LEFT POSITION,percent"), 50.0);
    EXPECT_DOUBLE_EQ(simNumber("A:GEAR CENTER POSITION,percent"), 50.0);
    // Five seconds at 12.5 percent per second would pass the remaining 50, so the leg must stop at
    // 0.
    moveSurfaces(4000, 9000);
    EXPECT_DOUBLE_EQ(simNumber("A:GEAR RIGHT POSITION,percent"), 0.0);
    moveGearLever();
    EXPECT_EQ(simNumber("A:GEAR HANDLE POSITION,percent"), 100);
    moveSurfaces(9000, 17000);
    EXPECT_DOUBLE_EQ(simNumber("A:Gear left position,percent"), 100.0);
}

TEST_F(CockpitControls, ThrustLeversMoveTogetherBetweenIdleAndFull) {
    moveThrustLevers(-thrustLeverStepPercent);
    EXPECT_EQ(leverPositions().thrust1, 0);
    // Unequal levers show that each adds the step to its own position: 0 becomes 10, while 95 is
    // held at 100.
    setSimVariable("A:General Eng Throttle Lever Position:2,percent", numberValue(95));
    moveThrustLevers(thrustLeverStepPercent);
    EXPECT_EQ(simNumber("A:General Eng Throttle Lever Position:1,percent"), 10);
    EXPECT_EQ(simNumber("A:General Eng Throttle Lever Position:2,percent"), 100);
}

} // namespace
