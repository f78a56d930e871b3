// [SECTION] Position texts
// [SECTION] Take-off and reference speeds
// [SECTION] Page
#include "pages/status_page.h"

#include <array>
#include <cmath>
#include <string>

#include "display/keyboard.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "pages/status_flaps_gear_page.h"
#include "pages/status_lights_page.h"
#include "platform/host_records.h"
#include "simlink/simvars.h"
#include "text/text_format.h"
#include "text/text_helpers.h"

namespace {

// [SECTION] Position texts ----------------------------------------------------------------------

// The whole degrees saturate as the radio texts' frequencies do: NaN gives 0 and a value beyond
// the 32-bit range its bound, so that no reading of the simulator makes the text undefined.
std::string formatDegreesMinutes(double value, char positive, char negative) {
    const double magnitude = std::fabs(value);
    const int32_t degrees = truncToInt32(magnitude);
    const double minutes = (magnitude - degrees) * 60;
    return formatText("%c%d %3.2f'", value >= 0 ? positive : negative, degrees, minutes);
}

// [SECTION] Take-off and reference speeds -------------------------------------------------------

// One speed line: baseSpd at baseWt (thousands of pounds), rising by diffSpd over diffWt.
struct SpeedLine {
    double baseSpd;
    double diffSpd;
};

constexpr double baseWt = 100;
constexpr double diffWt = 90;

// V1, VR and V2 for flap settings 1 to 3.
constexpr std::array<std::array<SpeedLine, 3>, 3> speedTable{{
    {{{105, 51}, {110, 53}, {116, 47}}},
    {{{110, 52}, {110, 52}, {118, 46}}},
    {{{104, 52}, {104, 52}, {113, 44}}},
}};

double speedByWeight(double weightLb, int32_t flapSetting, size_t speed) {
    // The table holds settings 1 to 3 only; any other value would read past it.
    const size_t row = flapSetting <= 1 ? 0 : flapSetting >= 3 ? 2 : static_cast<size_t>(1);
    const SpeedLine& line = speedTable[row][speed];
    return (weightLb / 1000 - baseWt) * (line.diffSpd / diffWt) + line.baseSpd;
}

// [SECTION] Page --------------------------------------------------------------------------------

// The clock token's value, truncated toward zero with the same saturation.
int32_t clockToken(int32_t token) {
    HostVariableRecord record{};
    record.token = token;
    refreshTokenVariable(record);
    return truncToInt32(record.value);
}

constexpr const char* totalWeightName = "A:TOTAL WEIGHT, pounds";

void drawPositionTimesWeightsAndSpeeds() {
    // The one second token serves both times.
    const int32_t utcHour = clockToken(6);
    const int32_t utcMinute = clockToken(7);
    const int32_t second = clockToken(5);
    const int32_t localHour = clockToken(3);
    const int32_t localMinute = clockToken(4);

    titleLine.text = formatText("STATUS %d/%d", statusSubPage + 1, statusLastSubPage + 1);

    leftLabelLines[1].text = "LATITUDE";
    leftDataLines[1].text = formatLatitude(getSimVarDouble("A:PLANE LATITUDE, degrees"));
    leftLabelLines[2].text = "LONGITUDE";
    leftDataLines[2].text = formatLongitude(getSimVarDouble("A:PLANE LONGITUDE, degrees"));
    leftLabelLines[3].text = "ALTITUDE FT";
    leftDataLines[3].text = formatText("%d", getSimVarInt("A:PLANE ALTITUDE, feet"));
    leftLabelLines[4].text = "AIRSPEED KIAS";
    leftDataLines[4].text = formatText("%d", getSimVarInt("A:AIRSPEED INDICATED, knots"));
    leftLabelLines[5].text = "UTC TIME";
    leftDataLines[5].text = formatText("%02d:%02d:%02d", utcHour, utcMinute, second);
    leftLabelLines[6].text = "LOCAL TIME";
    leftDataLines[6].text = formatText("%02d:%02d:%02d", localHour, localMinute, second);

    rightLabelLines[1].text = "ACFT WEIGHT";
    rightDataLines[1].text = formatText("%d LBS", getSimVarInt(totalWeightName));
    rightLabelLines[2].text = "FUEL WEIGHT";
    rightDataLines[2].text =
        formatText("%d LBS", getSimVarInt("A:FUEL TOTAL QUANTITY WEIGHT, pounds"));
    // "V1 (FLAPS %d)", "VR (FLAPS %d)" and "V2 (FLAPS %d)" share their flap setting.
    const std::string flaps = formatText("(FLAPS %d)", vspeedFlapSetting);
    rightLabelLines[3].text = "V1 " + flaps;
    rightDataLines[3].text =
        formatText("%1.0f", v1ByWeight(getSimVarDouble(totalWeightName), vspeedFlapSetting));
    rightLabelLines[4].text = "VR " + flaps;
    rightDataLines[4].text =
        formatText("%1.0f", vrByWeight(getSimVarDouble(totalWeightName), vspeedFlapSetting));
    rightLabelLines[5].text = "V2 " + flaps;
    rightDataLines[5].text =
        formatText("%1.0f", v2ByWeight(getSimVarDouble(totalWeightName), vspeedFlapSetting));
    rightLabelLines[6].text = "VREF (FLAPS FULL)";
    rightDataLines[6].text = formatText("%1.0f", vrefByWeight(getSimVarDouble(totalWeightName)));

    // R3 to R6 step the flap setting 1, 2, 3, 1; the other line keys stay pending for the next
    // page that handles them.
    if (pendingLineKey >= 9 && pendingLineKey <= 12) {
        vspeedFlapSetting = vspeedFlapSetting + 1 > 3 ? 1 : vspeedFlapSetting + 1;
        pendingLineKey = lineKeyNone;
    }
    // No colours and no scratchpad: the rows keep what the PERF key or the last sub-page gave
    // them.
}

} // namespace

std::string formatLatitude(double latitude) {
    return formatDegreesMinutes(latitude, 'N', 'S');
}

std::string formatLongitude(double longitude) {
    return formatDegreesMinutes(longitude, 'E', 'W');
}

double v1ByWeight(double weightLb, int32_t flapSetting) {
    return speedByWeight(weightLb, flapSetting, 0);
}

double vrByWeight(double weightLb, int32_t flapSetting) {
    return speedByWeight(weightLb, flapSetting, 1);
}

double v2ByWeight(double weightLb, int32_t flapSetting) {
    return speedByWeight(weightLb, flapSetting, 2);
}

double vrefByWeight(double weightLb) {
    return (weightLb / 1000 - 100) * 0.5 + 112;
}

void drawStatusPage() {
    // The lights and the flaps and gear sub-pages start from the default colours each frame.
    if (statusSubPage == 1) {
        resetLineColours();
        drawStatusLightsPage();
        return;
    }
    if (statusSubPage == 2) {
        resetLineColours();
        drawStatusFlapsGearPage();
        return;
    }
    drawPositionTimesWeightsAndSpeeds();
}
