// The levers the pilot moves in interactive mode: the flap lever, the gear lever and the two
// thrust levers. A lever takes its new position at once; the slats, the flaps and the three gear
// legs then travel towards what it commands on the simulated clock, as the aircraft's hydraulics
// would move them, so the unit sees them in transit for a few seconds.
#pragma once

#include <array>
#include <cstdint>

// The slat and flap angles, in degrees, that each notch of the flap lever commands: 0 up, then
// 1, 2, 3 and 4 full.
struct FlapNotch {
    double slatAngle;
    double flapAngle;
};
constexpr std::array<FlapNotch, 5> flapNotches{{{0, 0}, {18, 10}, {22, 15}, {22, 20}, {27, 35}}};

constexpr double slatDegreesPerSecond = 3.0;
constexpr double flapDegreesPerSecond = 3.0;
// From up to down (0 to 100 percent) in eight seconds.
constexpr double gearPercentPerSecond = 12.5;
constexpr double thrustLeverStepPercent = 10.0;

// One notch: +1 extends, -1 retracts; the lever stops at 0 and at 4.
void moveFlapLever(int32_t step);
// The gear lever goes up when it is down, down otherwise.
void moveGearLever();
// Both thrust levers by the step, each kept between 0 and 100 percent.
void moveThrustLevers(double stepPercent);

// The slats, flaps and gear legs travel towards their levers over a stretch of the bench clock.
void moveSurfaces(uint64_t fromMs, uint64_t toMs);

// The levers as the pilot left them, for the interactive legend.
struct LeverPositions {
    int32_t flapNotch = 0;
    bool gearDown = true;
    double thrust1 = 0.0;
    double thrust2 = 0.0;
};
LeverPositions leverPositions();
