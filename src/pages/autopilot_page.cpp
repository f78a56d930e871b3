// [SECTION] Lines
// [SECTION] Target entries
// [SECTION] Page
#include "pages/autopilot_page.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/screen.h"
#include "simlink/key_events.h"
#include "simlink/simvars.h"
#include "text/text_format.h"
#include "text/text_helpers.h"

namespace {

// [SECTION] Lines -------------------------------------------------------------------------------

// A mode is on only when the simulator reports exactly 1: its first text in green, otherwise its
// second text in amber.
void showMode(int32_t row, std::vector<DisplayLine>& labels, std::vector<DisplayLine>& data,
              const char* label, const char* variable, const char* onText, const char* offText) {
    labels[row].text = label;
    const bool on = getSimVarInt(variable) == 1;
    data[row].text = on ? onText : offText;
    data[row] = colourLine(std::move(data[row]), on ? colourGreen : colourAmber);
}

// A target value, in cyan.
void showTarget(int32_t row, std::vector<DisplayLine>& labels, std::vector<DisplayLine>& data,
                const char* label, std::string text) {
    labels[row].text = label;
    data[row].text = std::move(text);
    data[row] = colourLine(std::move(data[row]), colourCyan);
}

void drawLines() {
    showMode(1, leftLabelLines, leftDataLines, "AP MASTER", "A:AUTOPILOT MASTER, bool", "AP ON",
             "AP OFF");
    showMode(2, leftLabelLines, leftDataLines, "HDG HOLD", "A:AUTOPILOT HEADING LOCK, bool",
             "HDG HOLD ON", "HDG HOLD OFF");
    showTarget(3, leftLabelLines, leftDataLines, "HDG",
               formatText("%03.0f", getSimVarDouble("A:AUTOPILOT HEADING LOCK DIR, degrees")));
    showMode(4, leftLabelLines, leftDataLines, "LOC (NAV HOLD)", "A:AUTOPILOT NAV1 LOCK, bool",
             "LOC ON", "LOC OFF");
    showTarget(5, leftLabelLines, leftDataLines, "CRS",
               formatText("%03.0f", getSimVarDouble("A:NAV1 OBS, degrees")));
    showMode(6, leftLabelLines, leftDataLines, "NAV/GPS MODE", "A:GPS DRIVES NAV1, bool", "GPS",
             "NAV");

    showMode(1, rightLabelLines, rightDataLines, "ATHR", "A:AUTOPILOT THROTTLE ARM, bool",
             "ATHR ON", "ATHR OFF");
    showMode(2, rightLabelLines, rightDataLines, "SPD HOLD", "A:AUTOPILOT AIRSPEED HOLD, bool",
             "SPD HOLD ON", "SPD HOLD OFF");
    showTarget(3, rightLabelLines, rightDataLines, "SPD",
               formatText("%1.0f", getSimVarDouble("A:AUTOPILOT AIRSPEED HOLD VAR, knots")));
    showMode(4, rightLabelLines, rightDataLines, "ALT HOLD", "A:AUTOPILOT ALTITUDE LOCK, bool",
             "ALT HOLD ON", "ALT HOLD OFF");
    // The altitude variable is the simulator's own mixed-case spelling.
    const double altitude = getSimVarDouble("A:Autopilot altitude lock var, feet");
    const double verticalSpeed = getSimVarDouble("A:AUTOPILOT VERTICAL HOLD VAR, feet per minute");
    showTarget(5, rightLabelLines, rightDataLines, "ALT/VS",
               formatText("%1.0f/%1.0f", altitude, verticalSpeed));
    showMode(6, rightLabelLines, rightDataLines, "APR", "A:AUTOPILOT APPROACH HOLD, bool",
             "APR HOLD ON", "APR HOLD OFF");
}

// [SECTION] Target entries ----------------------------------------------------------------------

// HDG and CRS: exactly three digits, 0 to 360 degrees; a rejected entry stays. Three characters
// that are not all digits are no direction, though they read as 000: the "CLR" that ROUTE
// PROGRESS leaves in the scratchpad, or letters typed on F-PLAN.
void enterDirection(uint32_t eventId) {
    if (scratchpadInput.size() != 3 || !std::all_of(scratchpadInput.begin(), scratchpadInput.end(),
                                                    [](char c) { return c >= '0' && c <= '9'; })) {
        return;
    }
    const int32_t value = parseLeadingInt(scratchpadInput);
    if (value >= 0 && value <= 360) {
        sendKeyEvent(eventId, value);
        scratchpadInput.clear();
    }
}

// SPD: "250/" sends 250 and stays in the scratchpad; a three-character entry is taken out of it
// before the range check.
void enterSpeed() {
    const std::vector<std::string> parts = splitString(scratchpadInput, '/');
    int32_t speed = 0;
    if (parts.size() >= 2) {
        speed = parseLeadingInt(parts[0]);
    } else if (scratchpadInput.size() == 3) {
        speed = parseLeadingInt(parts[0]);
        scratchpadInput.clear();
    }
    if (speed > 0 && speed < 500) {
        sendKeyEvent(airspeedHoldSetEvent, speed);
    }
}

// ALT/VS: "ALT/VS" sets both and stays in the scratchpad, a vertical speed with a target below
// the aircraft going out as a descent; an altitude alone (four characters or more) is taken out
// of the scratchpad before the range check.
void enterAltitudeAndVerticalSpeed() {
    const std::vector<std::string> parts = splitString(scratchpadInput, '/');
    int32_t altitude = 0;
    int64_t verticalSpeed = 0;
    bool sendVerticalSpeed = false;
    if (parts.size() >= 2) {
        altitude = parseLeadingInt(parts[0]);
        verticalSpeed = parseLeadingInt(parts[1]);
        const int32_t planeAltitude = getSimVarInt("A:PLANE ALTITUDE, feet");
        if (verticalSpeed != 0) {
            sendVerticalSpeed = true;
            if (altitude < planeAltitude) {
                verticalSpeed = -verticalSpeed;
            }
        }
    } else if (scratchpadInput.size() >= 4) {
        altitude = parseLeadingInt(parts[0]);
        scratchpadInput.clear();
    }
    if (altitude > 0 && altitude < 60000) {
        sendKeyEvent(altitudeHoldSetEvent, altitude);
    }
    if (sendVerticalSpeed && verticalSpeed > -5000 && verticalSpeed < 5000) {
        sendKeyEvent(verticalSpeedSetEvent, static_cast<int32_t>(verticalSpeed));
    }
}

void actOnLineKey() {
    switch (pendingLineKey) {
    case 1:
        sendKeyEvent(apMasterToggleEvent, 0);
        break;
    case 2:
        sendKeyEvent(headingHoldToggleEvent, 0);
        break;
    case 3:
        enterDirection(headingBugSetEvent);
        break;
    case 4:
        sendKeyEvent(nav1HoldToggleEvent, 0);
        break;
    case 5:
        enterDirection(nav1ObsSetEvent);
        break;
    case 6:
        sendKeyEvent(gpsDrivesNav1ToggleEvent, 0);
        break;
    case 7:
        sendKeyEvent(autothrottleArmToggleEvent, 0);
        break;
    case 8:
        sendKeyEvent(airspeedHoldToggleEvent, 0);
        break;
    case 9:
        enterSpeed();
        break;
    case 10:
        sendKeyEvent(altitudeHoldToggleEvent, 0);
        break;
    case 11:
        enterAltitudeAndVerticalSpeed();
        break;
    case 12:
        sendKeyEvent(approachHoldToggleEvent, 0);
        break;
    default:
        break;
    }
    // Every line key is consumed on this page.
    pendingLineKey = lineKeyNone;
}

} // namespace

// [SECTION] Page --------------------------------------------------------------------------------

void drawAutopilotPage() {
    titleLine.text = "AUTOPILOT";
    drawLines();
    actOnLineKey();
    // CLR comes after the key, so a key and CLR in one frame act on the text before it goes.
    if (clearPressed == 1) {
        scratchpadInput.clear();
        pendingLineKey = lineKeyNone;
        clearPressed = 0;
    }
    scratchpadLine = scratchpadWindow(scratchpadInput, scratchpadWidth);
}
