#include "pages/status_lights_page.h"

#include <cstdint>
#include <utility>

#include "display/keyboard.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "simlink/key_events.h"
#include "simlink/simvars.h"
#include "text/text_format.h"

namespace {

constexpr const char* strobeName = "A:LIGHT STROBE,bool";
constexpr const char* beaconName = "A:LIGHT BEACON,bool";
constexpr const char* wingName = "A:LIGHT WING,bool";
constexpr const char* navName = "A:LIGHT NAV,bool";
constexpr const char* recognitionName = "A:LIGHT RECOGNITION,bool";
constexpr const char* landingName = "A:LIGHT LANDING:1,bool";
constexpr const char* taxiName = "A:LIGHT TAXI,bool";
constexpr const char* logoName = "A:LIGHT LOGO,bool";

// A light row: its on text in green, or its off text in amber.
void showLight(DisplayLine& label, DisplayLine& data, const char* labelText, const char* variable,
               const char* onText, const char* offText) {
    label.text = labelText;
    const bool on = getSimVarBool(variable);
    data.text = on ? onText : offText;
    data = colourLine(std::move(data), on ? colourGreen : colourAmber);
}

void showPreset(DisplayLine& label, DisplayLine& data, const char* labelText,
                const char* dataText) {
    label.text = labelText;
    data.text = dataText;
    data = colourLine(std::move(data), colourCyan);
}

void toggleWhereDifferent(const char* variable, bool wanted, uint32_t toggleEvent) {
    if (getSimVarBool(variable) != wanted) {
        sendKeyEvent(toggleEvent, 0);
    }
}

void applyPreset(const LightStates& wanted) {
    syncLights(wanted.strobe, wanted.beacon, wanted.wing, wanted.nav, wanted.recognition,
               wanted.landing, wanted.taxi, wanted.logo);
}

// The strobe and landing keys set the light to the opposite of what the simulator reports: 1
// minus the reported integer, worked out in 32 bits with wrap-around, so that any value the
// simulator reports (the integer minimum too) gives a defined one.
int32_t switchedOver(const char* variable) {
    return static_cast<int32_t>(1u - static_cast<uint32_t>(getSimVarInt(variable)));
}

void actOnLineKey() {
    switch (pendingLineKey) {
    case 1:
        sendKeyEvent(strobeSetEvent, switchedOver(strobeName));
        break;
    case 2:
        sendKeyEvent(beaconToggleEvent, 0);
        break;
    case 3:
        sendKeyEvent(wingLightsToggleEvent, 0);
        break;
    case 4:
        sendKeyEvent(navLightsToggleEvent, 0);
        break;
    case 5:
        applyPreset(lightPresetTaxi);
        break;
    case 6:
        applyPreset(lightPresetTakeoffLanding);
        break;
    case 7:
        sendKeyEvent(recognitionLightsToggleEvent, 0);
        break;
    case 8:
        sendKeyEvent(landingLightsSetEvent, switchedOver(landingName));
        break;
    case 9:
        sendKeyEvent(taxiLightsToggleEvent, 0);
        break;
    case 10:
        sendKeyEvent(logoLightsToggleEvent, 0);
        break;
    case 11:
        applyPreset(lightPresetCruise);
        break;
    case 12:
        applyPreset(lightPresetClimbDescent);
        break;
    default:
        break;
    }
    // Every line key is consumed here, so each acts once.
    pendingLineKey = lineKeyNone;
}

} // namespace

void syncLights(bool strobe, bool beacon, bool wing, bool nav, bool recognition, bool landing,
                bool taxi, bool logo) {
    sendKeyEvent(strobeSetEvent, strobe ? 1 : 0);
    toggleWhereDifferent(beaconName, beacon, beaconToggleEvent);
    toggleWhereDifferent(wingName, wing, wingLightsToggleEvent);
    toggleWhereDifferent(navName, nav, navLightsToggleEvent);
    toggleWhereDifferent(recognitionName, recognition, recognitionLightsToggleEvent);
    sendKeyEvent(landingLightsSetEvent, landing ? 1 : 0);
    toggleWhereDifferent(taxiName, taxi, taxiLightsToggleEvent);
    toggleWhereDifferent(logoName, logo, logoLightsToggleEvent);
}

void drawStatusLightsPage() {
    titleLine.text = formatText("STATUS %d/%d", statusSubPage + 1, statusLastSubPage + 1);

    showLight(leftLabelLines[1], leftDataLines[1], "STROBE LIGHTS", strobeName, "STROBE ON",
              "STROBE OFF");
    showLight(leftLabelLines[2], leftDataLines[2], "BEACON LIGHTS", beaconName, "BEACON ON",
              "BEACON OFF");
    showLight(leftLabelLines[3], leftDataLines[3], "WING LIGHTS", wingName, "WING LT ON",
              "WING LT OFF");
    showLight(leftLabelLines[4], leftDataLines[4], "NAV/LOGO LIGHTS", navName, "NAV LT ON",
              "NAV LT OFF");
    showPreset(leftLabelLines[5], leftDataLines[5], "CONFIG TAXI", ">TAXI");
    showPreset(leftLabelLines[6], leftDataLines[6], "CONFIG T/O LANDING", ">T/O LDG");

    showLight(rightLabelLines[1], rightDataLines[1], "RECOG LIGHTS", recognitionName, "RECOG ON",
              "RECOG OFF");
    // The landing lights' off text has two blanks before "OFF".
    showLight(rightLabelLines[2], rightDataLines[2], "LANDING LIGHTS", landingName, "LAND LT ON",
              "LAND LT  OFF");
    showLight(rightLabelLines[3], rightDataLines[3], "TAXI LIGHTS", taxiName, "TAXI LT ON",
              "TAXI LT OFF");
    showLight(rightLabelLines[4], rightDataLines[4], "LOGO LIGHTS", logoName, "LOGO LT ON",
              "LOGO LT OFF");
    showPreset(rightLabelLines[5], rightDataLines[5], "CONFIG CRUISE", "CRUISE<");
    // 20 characters: the label element shows the first 18.
    showPreset(rightLabelLines[6], rightDataLines[6], "CONFIG CLIMB/DESCENT", "CLB/DESC<");

    actOnLineKey();
    // The new light states show from the next frame on, when the simulator reports them. The
    // CLR flag stays and the scratchpad is left empty.
}
