/*
 * Turns lever movements into simulator variables and lets the surfaces follow at a limited rate.
 * The variables are the only state: each call reads the handles back, so a handle changed
 * elsewhere is obeyed too. Moving a lever writes only its handle; the slats, flaps and gear legs
 * change when moveSurfaces is called for a stretch of the clock.
 */
#include "cockpit_controls.h"

#include <algorithm>
#include <cmath>

#include "sim_state.h"

namespace {

constexpr const char* flapHandleName = "A:FLAPS HANDLE INDEX,number";
constexpr const char* gearHandleName = "A:GEAR HANDLE POSITION,percent";
constexpr const char* slatNames[] = {"A:LEADING EDGE FLAPS LEFT ANGLE,degree",
                                     "A:LEADING EDGE FLAPS RIGHT ANGLE,degree"};
constexpr const char* flapNames[] = {"A:TRAILING EDGE FLAPS LEFT ANGLE,degree",
                                     "A:TRAILING EDGE FLAPS RIGHT ANGLE,degree"};
constexpr const char* gearLegNames[] = {"A:GEAR LEFT POSITION,percent",
                                        "A:GEAR RIGHT POSITION,percent",
                                        "A:GEAR CENTER POSITION,percent"};
constexpr const char* thrustLeverNames[] = {"A:General Eng Throttle Lever Position:1,percent",
                                            "A:General Eng Throttle Lever Position:2,percent"};

// The fraction is cut off and the result held within 0 to 4, so it can index flapNotches. A handle
// that is not finite reads as notch 0.
int32_t flapNotch() {
    const double handle = simNumber(flapHandleName);
    return std::isfinite(handle) ? std::clamp(static_cast<int32_t>(handle), 0, 4) : 0;
}

// The variable moves towards the target by at most the step.
void travel(const char* name, double target, double maxStep) {
    const double now = simNumber(name);
    double next = target;
    // A position that is not finite has no distance to travel from, so it goes straight to the
    // target.
    if (std::isfinite(now) && std::fabs(target - now) > maxStep) {
        next = now + (target > now ? maxStep : -maxStep);
    }
    // A surface already at its target is not written again.
    if (next != now) {
        setSimVariable(name, numberValue(next));
    }
}

} // namespace

void moveFlapLever(int32_t step) {
    setSimVariable(flapHandleName, numberValue(std::clamp(flapNotch() + step, 0, 4)));
}

void moveGearLever() {
    const bool down = simNumber(gearHandleName) >= 50.0;
    setSimVariable(gearHandleName, numberValue(down ? 0.0 : 100.0));
}

void moveThrustLevers(double stepPercent) {
    for (const char* name : thrustLeverNames) {
        setSimVariable(name, numberValue(std::clamp(simNumber(name) + stepPercent, 0.0, 100.0)));
    }
}

void moveSurfaces(uint64_t fromMs, uint64_t toMs) {
    if (toMs <= fromMs) {
        return;
    }
    const double seconds = static_cast<double>(toMs - fromMs) / 1000.0;
    // From notch 0 to notch 1 the slats need 18 degrees at 3 per second, so a stretch of 1000 ms
    // brings them to 3 and six such stretches finish the move.
    const FlapNotch& commanded = flapNotches[static_cast<size_t>(flapNotch())];
    for (const char* name : slatNames) {
        travel(name, commanded.slatAngle, slatDegreesPerSecond * seconds);
    }
    for (const char* name : flapNames) {
        travel(name, commanded.flapAngle, flapDegreesPerSecond * seconds);
    }
    // The legs head for one end or the other, split at 50 percent as in moveGearLever, even if the
    // handle stands between.
    const double gearTarget = simNumber(gearHandleName) >= 50.0 ? 100.0 : 0.0;
    for (const char* name : gearLegNames) {
        travel(name, gearTarget, gearPercentPerSecond * seconds);
    }
}

LeverPositions leverPositions() {
    LeverPositions levers;
    levers.flapNotch = flapNotch();
    levers.gearDown = simNumber(gearHandleName) >= 50.0;
    levers.thrust1 = simNumber(thrustLeverNames[0]);
    levers.thrust2 = simNumber(thrustLeverNames[1]);
    return levers;
}
