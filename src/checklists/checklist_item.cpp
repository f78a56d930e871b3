// [SECTION] Phase names and item texts
// [SECTION] Automatic checks
// [SECTION] ChecklistItem
#include "checklists/checklist_item.h"

#include <array>

#include "simlink/simvars.h"

namespace {

// [SECTION] Phase names and item texts ----------------------------------------------------------

constexpr std::array<const char*, checklistPhaseCount> phaseNames = {
    "PUSHBACK", "BEFORE START", "ENGINE START", "AFTER START", "BEFORE T/O",
    "T/O",      "AFTER T/O",    "CLIMB",        "CRUISE",      "DESCENT",
    "APPROACH", "LANDING",      "LANDING ROLL", "TAXI IN",     "PARKING",
};

// One row of the text table. The row's position is the kind number that checkHolds switches on and
// that the phase lists name, so a row inserted in the middle means renumbering both.
struct ItemTexts {
    const char* name;      // at most 18 characters, the label width
    const char* action;    // at most 12, the data width
    const char* condition; // at most 12
};

// Names repeat, so the index and not the name identifies a kind: "AUTOPILOT" is kind 5 (set and
// off), 21 (engage), 30 (as desired) and 46 (disengaged). A row too few would still compile and
// leave null pointers at the end, which the text methods cannot turn into strings.
constexpr std::array<ItemTexts, checklistItemKindCount> itemTexts = {{
    {"PUSHBACK", "REQUEST", ""},
    {"PARKING BRAKE", "SET", ""},
    {"ENGINES", "START", ""},
    {"DE-ICE", "AS REQUIRED", ""},
    {"FLIGHT CONTROLS", "CHECK", ""},
    {"AUTOPILOT", "SET AND OFF", ""},
    {"INSTRUMENTS", "CHECKED", ""},
    {"AVIONICS SWITCH", "ON", ""},
    {"AVIONICS", "SET", ""},
    {"TRIM", "SET", ""},
    {"BEACON LIGHT SW", "ON", ""},
    {"FLAPS", "SET FOR T/O", ""},
    {"FLIGHT DIRECTOR", "ON", ""},
    {"AUTOTHROTTLE", "ARM", ""},
    {"BRAKES", "RELEASE", ""},
    {"STROBE LIGHTS", "ON", ""},
    {"TRANSPONDER", "ALT", ""},
    {"THRUST LEVERS", "100% N1", ""},
    {"LANDING GEAR", "UP", ""},
    {"AP HDG SEL SWITCH", "ON IF DESIRD", ""},
    {"AIRSPEED", "", ""},
    {"AUTOPILOT", "ENGAGE", ""},
    {"FLAPS", "RETRACT", "@ 1000' MSL"},
    {"AUTOTHROTTLE", "OFF", ""},
    {"LANDING LIGHTS", "OFF", "> 10000' MSL"},
    {"ALTIMETER", "29.92", "> 18000' MSL"},
    {"THRUST LEVERS", "AS DESIRED", ""},
    {"TRIM", "AS NECESSARY", ""},
    {"AIRSPEEDS", "COMPUTED/SET", ""},
    {"AUTOBRAKE", "AS DESIRED", ""},
    {"AUTOPILOT", "AS DESIRED", ""},
    {"ALTIMETER", "LOCAL", "< 18000' MSL"},
    {"AIRSPEED", "<250 KIAS", "< 10000' MSL"},
    {"LANDING LIGHTS", "ON", "< 10000' MSL"},
    {"APPROACH PROCEDURE", "REVIEW", ""},
    {"AIRSPEED", "AS DESIRED", ""},
    {"FLAPS", "AS DESIRED", ""},
    {"LANDING GEAR", "DOWN/CONF", ""},
    {"SPEEDBRAKE", "ARMED", ""},
    {"THRUST LEVERS", "CLOSED", ""},
    {"AUTOTHROTTLE", "CHCK OFF", ""},
    {"SPEEDBRAKE LEVER", "CHCK FULL UP", ""},
    {"THRUST LEVERS", "REVERSE", ""},
    {"THRUST LEVERS", "IDLE", "@ 60 KIAS"},
    {"AUTOBRAKE", "OFF", ""},
    {"BRAKE", "AS NECESSARY", ""},
    {"AUTOPILOT", "DISENGAGED", ""},
    {"SPEEDBRAKE LEVER", "DOWN", ""},
    {"LIGHTS", "AS DESIRED", ""},
    {"FLAP LEVER", "UP", ""},
    {"TRANSPONDER", "STBY", ""},
    {"ENGINE MASTER SW", "OFF", ""},
    {"DE-ICE", "OFF", ""},
    {"FLIGHT DIRECTOR", "OFF", ""},
}};

// Guards the table lookups and also checkHolds, whose default branch would accept an unknown
// number.
bool kindKnown(int32_t kind) {
    return kind >= 0 && kind < checklistItemKindCount;
}

// [SECTION] Automatic checks --------------------------------------------------------------------
// The variables are spelled as the simulator is asked for them; several differ from their
// neighbours in letter case and blanks, and are handed over exactly so.

const std::string parkingBrake = "A:BRAKE PARKING INDICATOR, bool";
const std::string engine1N1 = "A:Turb eng1 N1, percent";
const std::string engine2N1 = "A:Turb eng2 N1, percent";
const std::string autopilotMaster = "A:AUTOPILOT MASTER, bool";
const std::string avionicsMaster = "A:AVIONICS MASTER SWITCH, bool";
const std::string beaconLight = "A:LIGHT BEACON, bool";
const std::string trailingEdgeFlaps = "A:TRAILING EDGE FLAPS LEFT ANGLE,degree";
const std::string flightDirector = "A:AUTOPILOT FLIGHT DIRECTOR ACTIVE, bool";
const std::string autothrottleArm = "A:AUTOPILOT THROTTLE ARM, bool";
const std::string leftBrake = "A:BRAKE LEFT POSITION, percent";
const std::string rightBrake = "A:BRAKE RIGHT POSITION, percent";
const std::string strobeLight = "A:LIGHT STROBE, bool";
const std::string throttle1 = "A:General Eng Throttle Lever Position:1,percent";
const std::string throttle2 = "A:General Eng Throttle Lever Position:2,percent";
const std::string leftGear = "A:Gear left position,percent";
const std::string rightGear = "A:Gear right position,percent";
const std::string landingLight = "A:LIGHT LANDING, bool";
const std::string altitude = "A:PLANE ALTITUDE, feet";
const std::string altimeterSetting = "A:Kohlsman setting hg,inHg";
const std::string indicatedAirspeed = "A:AIRSPEED INDICATED, knots";
const std::string spoilersArmed = "A:SPOILERS ARMED, bool";
const std::string spoilersHandle = "A:SPOILERS HANDLE POSITION,percent";
const std::string autoBrakeSwitch = "A:AUTO BRAKE SWITCH CB, enum";
const std::string flapsHandleIndex = "A:Flaps handle index, number";
const std::string engine1MasterStarter = "A:Turb Eng Master Starter Switch:1, bool";
const std::string engine2MasterStarter = "A:Turb Eng Master Starter Switch:2, bool";
const std::string structuralDeice = "A:Structural Deice Switch,bool";
const std::string engine1AntiIce = "A:ENG ANTI ICE:1,bool";
const std::string engine2AntiIce = "A:ENG ANTI ICE:2,bool";

// The auto-brake switch position that means off.
constexpr int32_t autoBrakeOff = 1;

// The kind's check, read afresh from the simulator; the conditions of a kind are tried from left
// to right and the reading stops at the first that fails. Kinds without a check always hold.
bool checkHolds(int32_t kind) {
    switch (kind) {
    case 1:
        return getSimVarInt(parkingBrake) >= 1;
    case 2:
        return getSimVarInt(engine1N1) >= 20 && getSimVarInt(engine2N1) >= 20;
    case 5:
    case 46:
        return getSimVarInt(autopilotMaster) == 0;
    case 7:
        return getSimVarInt(avionicsMaster) == 1;
    case 10:
        return getSimVarInt(beaconLight) == 1;
    case 11:
        return getSimVarDouble(trailingEdgeFlaps) > 5.0;
    case 12:
        return getSimVarInt(flightDirector) == 1;
    case 13:
        return getSimVarInt(autothrottleArm) == 1;
    case 14: {
        const double left = getSimVarDouble(leftBrake);
        return left + getSimVarDouble(rightBrake) < 2.0;
    }
    case 15:
        return getSimVarInt(strobeLight) == 1;
    case 17:
        return getSimVarDouble(throttle1) > 95.0 && getSimVarDouble(throttle2) > 95.0;
    case 18:
        return getSimVarDouble(leftGear) < 5.0 && getSimVarDouble(rightGear) < 5.0;
    case 21:
        return getSimVarInt(autopilotMaster) == 1;
    case 22:
        return getSimVarDouble(trailingEdgeFlaps) < 2.0;
    case 23:
    case 40:
        return getSimVarInt(autothrottleArm) == 0;
    case 24:
        return getSimVarInt(landingLight) == 0 && getSimVarDouble(altitude) >= 10000.0;
    case 25:
        // The setting is read once for each end of the band around 29.92.
        return getSimVarDouble(altimeterSetting) > 29.915 &&
               getSimVarDouble(altimeterSetting) < 29.925 && getSimVarDouble(altitude) >= 18000.0;
    case 31:
        return getSimVarDouble(altitude) <= 18000.0;
    case 32:
        // Below the speed limit and below the altitude it applies to, both limits included, as
        // the other "<" conditions are read.
        return getSimVarInt(indicatedAirspeed) <= 250 && getSimVarDouble(altitude) <= 10000.0;
    case 33:
        return getSimVarInt(landingLight) == 1 && getSimVarDouble(altitude) <= 10000.0;
    case 37:
        return getSimVarDouble(leftGear) > 95.0 && getSimVarDouble(rightGear) > 95.0;
    case 38:
        return getSimVarInt(spoilersArmed) == 1;
    case 39:
        return getSimVarDouble(throttle1) < 5.0 && getSimVarDouble(throttle2) < 5.0;
    case 41:
        return getSimVarInt(spoilersHandle) > 95;
    case 42:
        return getSimVarDouble(throttle1) < 0.0 && getSimVarDouble(throttle2) < 0.0;
    case 43:
        return getSimVarDouble(throttle1) == 0.0 && getSimVarDouble(throttle2) == 0.0;
    case 44:
        return getSimVarInt(autoBrakeSwitch) == autoBrakeOff;
    case 47:
        return getSimVarInt(spoilersHandle) < 5;
    case 49:
        return getSimVarInt(flapsHandleIndex) < 1;
    case 51:
        return getSimVarInt(engine1MasterStarter) == 0 && getSimVarInt(engine2MasterStarter) == 0;
    case 52: {
        // All three switches are read, in this order, and each must be off: readings that only
        // add up to 0 (-1, 1 and 0) are switches that are on.
        const int32_t structural = getSimVarInt(structuralDeice);
        const int32_t engine1 = getSimVarInt(engine1AntiIce);
        const int32_t engine2 = getSimVarInt(engine2AntiIce);
        return structural == 0 && engine1 == 0 && engine2 == 0;
    }
    case 53:
        return getSimVarInt(flightDirector) == 0;
    default:
        return true;
    }
}

} // namespace

// [SECTION] ChecklistItem -----------------------------------------------------------------------

ChecklistItem::ChecklistItem(int32_t phase, int32_t item) : phase(phase), item(item) {}

std::string ChecklistItem::phaseName() const {
    // The range test comes first, so the array is never indexed outside: phase 14 gives "PARKING",
    // while 15 and -1 give "".
    return phase >= 0 && phase < checklistPhaseCount ? phaseNames[phase] : "";
}

std::string ChecklistItem::itemName() const {
    return kindKnown(item) ? itemTexts[item].name : "";
}

std::string ChecklistItem::itemAction() const {
    return kindKnown(item) ? itemTexts[item].action : "";
}

std::string ChecklistItem::itemCondition() const {
    // An empty result does not prove an unknown kind, as many rows, such as kind 1, have no
    // condition.
    return kindKnown(item) ? itemTexts[item].condition : "";
}

void ChecklistItem::setTicked(bool value) {
    // Stored without a check: a tick on an item whose check fails stays until the next autoCheck
    // or isDone.
    ticked = value;
}

bool ChecklistItem::autoCheck() {
    // Must come before checkHolds, which would return true for a number outside the table.
    if (!kindKnown(item)) {
        return false;
    }
    if (!checkHolds(item)) {
        ticked = false;
        return false;
    }
    // The tick is not set here; true only means that one may stand.
    return true;
}

bool ChecklistItem::isDone() {
    // Ticked kind 1 with the parking brake released: the check fails, the tick goes and the result
    // is false. Setting the brake again does not bring the tick back, so the item stays undone
    // until setTicked is called. An unticked item costs the same simulator readings as a ticked
    // one.
    const bool wasTicked = ticked;
    const bool holds = autoCheck();
    return wasTicked && holds;
}
