/*
 * Draws one frame of flap and gear status: each simulator reading is turned into a small position
 * index, which both picks the name shown and feeds the agreement checks. Slat and flap angles go
 * through threshold functions, gear percentages through a similar one that also picks the colour.
 * The label arrays must be filled before the first draw, since names are looked up in them by
 * index.
 */
#include "pages/status_flaps_gear_page.h"

#include <string>
#include <utility>

#include "display/keyboard.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "simlink/simvars.h"
#include "text/text_format.h"

namespace {

struct GearRow {
    int32_t index;
    int32_t colour;
};

// A gear position in percent: down and locked from 99.0 (green), in transit (amber), up below
// 1.0 (cyan). A position that is not a number counts as down.
GearRow gearRow(double position) {
    // Starts from down, and each passed test overrides the last: 50.0 stops at index 1, 0.5 goes
    // on to index 0. NaN fails both tests and keeps index 2.
    GearRow row{2, colourGreen};
    if (position < 99.0) {
        row = {1, colourAmber};
        if (position < 1.0) {
            row = {0, colourCyan};
        }
    }
    return row;
}

// Returns the index as well as drawing the row, so the gear agreement check compares positions
// without reading the simulator again.
int32_t showGear(DisplayLine& label, DisplayLine& data, const char* labelText, double position) {
    label.text = labelText;
    const GearRow row = gearRow(position);
    data.text = gearLabels[static_cast<size_t>(row.index)];
    // The text must be set before this call, because the line is handed over and replaced by the
    // result.
    data = colourLine(std::move(data), row.colour);
    return row.index;
}

void showPosition(DisplayLine& label, DisplayLine& data, const char* labelText,
                  const std::string& position) {
    label.text = labelText;
    data.text = position;
    data = colourLine(std::move(data), colourCyan);
}

void showAgreement(DisplayLine& data, bool agree, const char* disagreeText) {
    data.text = agree ? "OK" : disagreeText;
    data = colourLine(std::move(data), agree ? colourGreen : colourMagenta);
}

} // namespace

// The limits run downwards and the last one passed wins: 22.0 gives 2, 10.0 gives 1. Index 3 is
// never returned.
int32_t slatIndex(double angle) {
    int32_t index = 4;
    if (angle < 24.5) {
        index = 2;
    }
    if (angle < 20.0) {
        index = 1;
    }
    if (angle < 9.0) {
        index = 0;
    }
    return index;
}

int32_t flapIndex(double angle) {
    int32_t index = 4;
    if (angle < 30.0) {
        index = 3;
    }
    if (angle < 17.5) {
        index = 2;
    }
    if (angle < 12.5) {
        index = 1;
    }
    if (angle < 5.0) {
        index = 0;
    }
    return index;
}

void drawStatusFlapsGearPage() {
    titleLine.text = formatText("STATUS %d/%d", statusSubPage + 1, statusLastSubPage + 1);

    const int32_t leftSlat = slatIndex(getSimVarDouble("A:LEADING EDGE FLAPS LEFT ANGLE,degree"));
    const int32_t rightSlat = slatIndex(getSimVarDouble("A:LEADING EDGE FLAPS RIGHT ANGLE,degree"));
    const int32_t leftFlap = flapIndex(getSimVarDouble("A:TRAILING EDGE FLAPS LEFT ANGLE,degree"));
    const int32_t rightFlap =
        flapIndex(getSimVarDouble("A:TRAILING EDGE FLAPS RIGHT ANGLE,degree"));
    int32_t handle = getSimVarInt("A:FLAPS HANDLE INDEX,number");
    // The handle indexes a five-entry label array, so 6 becomes 4 and -1 becomes 0.
    handle = handle > 4 ? 4 : handle < 0 ? 0 : handle;

    showPosition(leftLabelLines[1], leftDataLines[1], "LEADING E LEFT",
                 leFlapLabels[static_cast<size_t>(leftSlat)]);
    showPosition(rightLabelLines[1], rightDataLines[1], "LEADING E RIGHT",
                 leFlapLabels[static_cast<size_t>(rightSlat)]);
    showPosition(leftLabelLines[2], leftDataLines[2], "TRAILING E L",
                 teFlapLabels[static_cast<size_t>(leftFlap)]);
    showPosition(rightLabelLines[2], rightDataLines[2], "TRAILING E R",
                 teFlapLabels[static_cast<size_t>(rightFlap)]);
    showPosition(leftLabelLines[3], leftDataLines[3], "FLAP HANDLE",
                 teFlapLabels[static_cast<size_t>(handle)]);

    // The surfaces agree when their indexes average the handle's. At handle 3 the slats' "FLAPS
    // 2-3" (index 2) counts as 3.
    const int32_t adjust = handle == 3 ? 1 : 0;
    // With handle 3, slats at 2 and flaps at 3, the sum is 3+3+3+3+3 = 15, and 15 / 5.0 equals 3.
    // Dividing by 5.0 keeps the fraction; in whole numbers a sum of 11 would pass for handle 2.
    const int32_t sum = leftSlat + adjust + rightSlat + adjust + leftFlap + rightFlap + handle;
    showAgreement(rightDataLines[3], static_cast<double>(handle) == sum / 5.0, "FLAPS DISAGR");

    const int32_t leftGear = showGear(leftLabelLines[4], leftDataLines[4], "GEAR LEFT",
                                      getSimVarDouble("A:GEAR LEFT POSITION,percent"));
    const int32_t rightGear = showGear(rightLabelLines[4], rightDataLines[4], "GEAR RIGHT",
                                       getSimVarDouble("A:GEAR RIGHT POSITION,percent"));
    const int32_t centreGear = showGear(leftLabelLines[5], leftDataLines[5], "GEAR CENTER",
                                        getSimVarDouble("A:GEAR CENTER POSITION,percent"));
    const int32_t gearHandle = showGear(rightLabelLines[5], rightDataLines[5], "GEAR HANDLE",
                                        getSimVarDouble("A:GEAR HANDLE POSITION,percent"));
    // A leg at 50 percent has index 1, so with the handle at 100 (index 2) the row reads GEAR
    // DISAGR until that leg reaches 99.0.
    showAgreement(rightDataLines[6],
                  leftGear == rightGear && rightGear == centreGear && centreGear == gearHandle,
                  "GEAR DISAGR");

    // Every line key is consumed without effect; the CLR flag stays and the scratchpad is left
    // empty.
    pendingLineKey = lineKeyNone;
}
