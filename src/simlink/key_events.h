// The key events the unit sends to the simulator, by numeric id.
#pragma once

#include <cstdint>

// Event ids for the eventId argument of sendKeyEvent, which hands them on to the host unchanged.
// The single constants stand in ascending numeric order, so a new id has one obvious place. All of
// them lie above 65535 and need the 32-bit type: cut to 16 bits, 65580 would become 44.
constexpr uint32_t apMasterToggleEvent = 65580;
constexpr uint32_t nav1ActiveSetEvent = 65708;
constexpr uint32_t nav2ActiveSetEvent = 65709;
constexpr uint32_t nav1ObsSetEvent = 65716;
constexpr uint32_t approachHoldToggleEvent = 65724;
constexpr uint32_t altitudeHoldToggleEvent = 65726;
constexpr uint32_t nav1HoldToggleEvent = 65729;
constexpr uint32_t apOffEvent = 65791;
constexpr uint32_t apOnEvent = 65792;
constexpr uint32_t headingHoldToggleEvent = 65798;
constexpr uint32_t headingHoldOnEvent = 65807;
constexpr uint32_t altitudeHoldOnEvent = 65808;
constexpr uint32_t nav1HoldOnEvent = 65811;
// The five autopilot mode-off events, in the order the unit sends them together.
constexpr uint32_t apModeOffEvents[] = {65815, 65819, 65813, 65814, 65816};
// The ascending order resumes here after the array, whose own ids are out of numeric order because
// their sequence is the order of sending.
constexpr uint32_t airspeedHoldToggleEvent = 65859;
constexpr uint32_t autothrottleArmToggleEvent = 65860;
constexpr uint32_t verticalSpeedSetEvent = 66036;
constexpr uint32_t airspeedHoldSetEvent = 66037;
constexpr uint32_t headingBugSetEvent = 66042;
constexpr uint32_t strobeSetEvent = 66054;
constexpr uint32_t landingLightsSetEvent = 66061;
constexpr uint32_t speedHoldOnEvent = 66093;
constexpr uint32_t speedHoldOffEvent = 66094;
constexpr uint32_t altitudeHoldSetEvent = 66124;
constexpr uint32_t beaconToggleEvent = 66239;
constexpr uint32_t taxiLightsToggleEvent = 66240;
constexpr uint32_t gpsDrivesNav1ToggleEvent = 66375;
constexpr uint32_t logoLightsToggleEvent = 66376;
constexpr uint32_t recognitionLightsToggleEvent = 66377;
constexpr uint32_t wingLightsToggleEvent = 66378;
constexpr uint32_t navLightsToggleEvent = 66379;
// These two ids are four apart, while nav1ActiveSetEvent and nav2ActiveSetEvent are neighbours, so
// the second radio's id cannot be had by adding one to the first's.
constexpr uint32_t nav1StandbySetEvent = 66447;
constexpr uint32_t nav2StandbySetEvent = 66451;
constexpr uint32_t adfStandbySetEvent = 66479;
constexpr uint32_t panelWindowEvent = 66506;
constexpr uint32_t adfSwapEvent = 66741;

// The panel-window ident of the MCDU's own window.
constexpr int32_t mcduPanelWindowId = 1000;
