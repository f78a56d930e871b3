#include "pages/autopilot_presets_page.h"

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/screen.h"
#include "simlink/key_events.h"
#include "simlink/simvars.h"

namespace {

// Each condition is read at the moment a preset tests it, after the events sent before it.
// "Armed" is a reading of exactly 1 and "not armed" one of exactly 0.
bool autothrottleArmed() {
    return getSimVarInt("A:AUTOPILOT THROTTLE ARM, bool") == 1;
}

bool autothrottleNotArmed() {
    return getSimVarInt("A:AUTOPILOT THROTTLE ARM, bool") == 0;
}

bool gpsDoesNotSteer() {
    return getSimVarInt("A:GPS DRIVES NAV1, bool") == 0;
}

void send(uint32_t eventId) {
    sendKeyEvent(eventId, 0);
}

void disengageAutopilot() {
    for (const uint32_t eventId : apModeOffEvents) {
        send(eventId);
    }
    send(apOffEvent);
}

void engageAutothrottle() {
    if (autothrottleNotArmed()) {
        send(autothrottleArmToggleEvent);
    }
}

void engageGpsSteering() {
    send(apOnEvent);
    send(altitudeHoldOnEvent);
    send(nav1HoldOnEvent);
    if (gpsDoesNotSteer()) {
        send(gpsDrivesNav1ToggleEvent);
    }
}

void engageManual() {
    send(apOnEvent);
    send(headingHoldOnEvent);
    send(altitudeHoldOnEvent);
}

// Runs the preset of the line key; false for a key without one.
bool runPreset(int32_t key) {
    switch (key) {
    case 1: // ALL DISENG
        disengageAutopilot();
        send(speedHoldOffEvent);
        if (autothrottleArmed()) {
            send(autothrottleArmToggleEvent);
        }
        return true;
    case 2: // AP DISENG
        disengageAutopilot();
        return true;
    case 3: // ATHR DISENG
        send(speedHoldOffEvent);
        if (autothrottleArmed()) {
            sendKeyEvent(autothrottleArmToggleEvent, 1);
        }
        return true;
    case 7: // ALL ENGAGE
        send(apOnEvent);
        engageAutothrottle();
        return true;
    case 8: // AP MAN
        engageManual();
        return true;
    case 9: // AP MAN SPD
        engageManual();
        engageAutothrottle();
        send(speedHoldOnEvent);
        return true;
    case 10: // AP GPS
        engageGpsSteering();
        return true;
    case 11: // AP GPS SPD
        engageGpsSteering();
        engageAutothrottle();
        send(speedHoldOnEvent);
        return true;
    default:
        return false;
    }
}

} // namespace

void drawAutopilotPresetsPage() {
    titleLine.text = "AUTOPILOT PRESETS";
    leftLabelLines[1].text = "AP/ATHR OFF";
    leftDataLines[1].text = ">ALL DISENG";
    leftLabelLines[2].text = "AP OFF";
    leftDataLines[2].text = ">AP DISENG";
    leftLabelLines[3].text = "ATHR OFF";
    leftDataLines[3].text = ">ATHR DISENG";
    rightLabelLines[1].text = "AP/ATHR ON";
    rightDataLines[1].text = "ALL ENGAGE<";
    rightLabelLines[2].text = "AP/HDG/ALT";
    rightDataLines[2].text = "AP MAN<";
    // The labels of R3 and R5 are longer than a label element; it shows their first 18
    // characters.
    rightLabelLines[3].text = "AP/ATHR/HDG/ALT/SPD";
    rightDataLines[3].text = "AP MAN SPD<";
    rightLabelLines[4].text = "AP/LOC/GPS/ALT";
    rightDataLines[4].text = "AP GPS<";
    rightLabelLines[5].text = "AP/ATHR/LOC/ALT/SPD";
    rightDataLines[5].text = "AP GPS SPD<";

    // A preset shows the AUTOPILOT page from the next frame on; every line key is consumed. The
    // page sets no colours and leaves the scratchpad input alone (and shows none of it).
    if (runPreset(pendingLineKey)) {
        currentPage = pageAutopilot;
    }
    pendingLineKey = lineKeyNone;
}
