// STATUS 2/3: the eight exterior lights, switched one by one with their line keys, and four
// lighting presets that bring all of them to a fixed state at once.
#pragma once

// The wanted state of each light, in the order syncLights takes them.
struct LightStates {
    bool strobe;
    bool beacon;
    bool wing;
    bool nav;
    bool recognition;
    bool landing;
    bool taxi;
    bool logo;
};

constexpr LightStates lightPresetTaxi{false, true, false, true, false, false, true, true};
constexpr LightStates lightPresetTakeoffLanding{true, true, false, true, true, true, false, true};
constexpr LightStates lightPresetCruise{true, true, true, true, true, false, false, false};
// Climb and descent light the aircraft as in the cruise.
constexpr LightStates lightPresetClimbDescent = lightPresetCruise;

void drawStatusLightsPage();

// Sends the key events that bring the lights to the wanted states: the strobe and landing lights
// are set (always sent), the other six toggled only where they differ.
void syncLights(bool strobe, bool beacon, bool wing, bool nav, bool recognition, bool landing,
                bool taxi, bool logo);
