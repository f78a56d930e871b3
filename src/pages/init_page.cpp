/*
 * Shows the start-up findings and the two cruise values, then takes the frame's input. CLR comes
 * before the line keys and also drops a pending one, so a key pending together with CLR enters
 * nothing. The values are drawn before an entry is stored, so a new speed or level appears one
 * frame later, while the scratchpad, drawn last, is already empty.
 */
#include "pages/init_page.h"

#include <string>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/screen.h"
#include "flightplan/records.h"
#include "text/text_format.h"
#include "text/text_helpers.h"

namespace {

// A value shown with its colour: magenta when start-up found nothing.
void showFound(DisplayLine& line, const std::string& text, const std::string& missing,
               int32_t foundColour) {
    line.text = text.empty() ? missing : text;
    line = colourLine(line, text.empty() ? colourMagenta : foundColour);
}

// "250" is stored as 250; "000" and "500" are out of range, so they empty the scratchpad and keep
// the old speed. An entry of another length stays in the scratchpad.
void enterCruiseSpeed() {
    // Exactly three digits; the entry is taken out of the scratchpad before the range check.
    if (scratchpadInput.size() != 3) {
        return;
    }
    const int32_t value = parseLeadingInt(scratchpadInput);
    scratchpadInput.clear();
    if (value > 0 && value < 500) {
        perfData.cruiseSpeed = value;
    }
}

// Takes one to three digits as a level and stores it times 100: "350" becomes 35000, which the
// page divides by 100 to show 350 again. "600" is out of range and leaves the stored value alone.
void enterCruiseLevel() {
    if (scratchpadInput.size() > 3) {
        return;
    }
    const int32_t value = parseLeadingInt(scratchpadInput);
    scratchpadInput.clear();
    if (value > 0 && value < 600) {
        perfData.cruiseAltitude = value * 100;
    }
}

} // namespace

void drawInitPage() {
    titleLine.text = perfData.aircraftModel;
    titleLine =
        colourLine(titleLine, perfData.aircraftModel == "UNKNOWN" ? colourMagenta : colourWhite);

    leftLabelLines[1].text = "ENG";
    leftDataLines[1].text = perfData.engineType;
    leftDataLines[1] = colourLine(leftDataLines[1],
                                  perfData.engineType == "UNKNOWN" ? colourMagenta : colourGreen);

    leftLabelLines[2].text = "NAV DATA BASE";
    showFound(leftDataLines[2], navDatabaseVersion, "NO NAV DATA", colourCyan);
    leftLabelLines[3].text = "FLIGHT PLNS";
    showFound(leftDataLines[3], storedRouteCountText, "NO FLT PLNS", colourCyan);

    leftLabelLines[6].text = "CRZ SPEED";
    leftDataLines[6].text = formatText("%d", perfData.cruiseSpeed);
    leftDataLines[6] = colourLine(leftDataLines[6], colourCyan);
    rightLabelLines[6].text = "CRZ LVL";
    rightDataLines[6].text = formatText("%d", perfData.cruiseAltitude / 100);
    rightDataLines[6] = colourLine(rightDataLines[6], colourCyan);

    if (clearPressed == 1) {
        scratchpadInput.clear();
        pendingLineKey = lineKeyNone;
        clearPressed = 0;
    }
    if (pendingLineKey == 6) {
        enterCruiseSpeed();
    } else if (pendingLineKey == 12) {
        enterCruiseLevel();
    }
    // Every line key is consumed here, whether or not it did anything.
    pendingLineKey = lineKeyNone;

    scratchpadLine = scratchpadWindow(scratchpadInput, scratchpadWidth);
}
