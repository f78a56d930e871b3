#include "sim_state.h"
#include "variable_names.h"

#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

SimState simState;

namespace {

// Names of the simulator's variables as the bench stores them (any spelling the gauge uses
// normalises to the same key).

// Variables that the simulator answers under more than one name.
const std::vector<std::pair<std::string, std::string>> sameVariables = {
    {"a:light landing:1,bool", "a:light landing,bool"},
};

// 10:30:00 zulu at bench clock 0; Frankfurt in summer is two hours ahead.
constexpr double benchZuluStartSeconds = 10.0 * 3600.0 + 30.0 * 60.0;
constexpr int32_t benchLocalOffsetSeconds = 2 * 3600;
constexpr double secondsPerDay = 86400.0;

struct DefaultVariable {
    const char* name;
    double number;
    const char* text; // non-null for a text variable
};

// The aircraft parked at a Frankfurt gate: engines off, avionics on, lights and autopilot off.
const DefaultVariable defaultVariables[] = {
    {"A:TITLE, String", 0, "KVVosk_kv_A320_CFM56"},
    {"A:PLANE LATITUDE, degrees", 50.0333, nullptr},
    {"A:PLANE LONGITUDE, degrees", 8.5706, nullptr},
    {"A:GPS POSITION LAT, degrees", 50.0333, nullptr},
    {"A:GPS POSITION LON, degrees", 8.5706, nullptr},
    {"A:PLANE ALTITUDE, feet", 364, nullptr},
    {"A:PLANE HEADING DEGREES TRUE, degrees", 249, nullptr},
    {"A:AIRSPEED INDICATED, knots", 0, nullptr},
    {"A:FUEL TOTAL QUANTITY WEIGHT, pounds", 12000, nullptr},
    {"A:TOTAL WEIGHT, pounds", 130000, nullptr},
    {"A:Kohlsman setting hg,inHg", 29.92, nullptr},
    {"A:AVIONICS MASTER SWITCH, bool", 1, nullptr},
    {"A:BRAKE PARKING INDICATOR, bool", 1, nullptr},
    {"A:BRAKE LEFT POSITION, percent", 0, nullptr},
    {"A:BRAKE RIGHT POSITION, percent", 0, nullptr},
    {"A:AUTO BRAKE SWITCH CB, enum", 1, nullptr}, // the knob at its off position
    {"A:SPOILERS ARMED, bool", 0, nullptr},
    {"A:SPOILERS HANDLE POSITION,percent", 0, nullptr},
    {"A:FLAPS HANDLE INDEX,number", 0, nullptr},
    {"A:LEADING EDGE FLAPS LEFT ANGLE,degree", 0, nullptr},
    {"A:LEADING EDGE FLAPS RIGHT ANGLE,degree", 0, nullptr},
    {"A:TRAILING EDGE FLAPS LEFT ANGLE,degree", 0, nullptr},
    {"A:TRAILING EDGE FLAPS RIGHT ANGLE,degree", 0, nullptr},
    {"A:GEAR HANDLE POSITION,percent", 100, nullptr},
    {"A:GEAR CENTER POSITION,percent", 100, nullptr},
    {"A:GEAR LEFT POSITION,percent", 100, nullptr},
    {"A:GEAR RIGHT POSITION,percent", 100, nullptr},
    {"A:ENG ANTI ICE:1,bool", 0, nullptr},
    {"A:ENG ANTI ICE:2,bool", 0, nullptr},
    {"A:Structural Deice Switch,bool", 0, nullptr},
    {"A:Turb Eng Master Starter Switch:1, bool", 0, nullptr},
    {"A:Turb Eng Master Starter Switch:2, bool", 0, nullptr},
    {"A:Turb eng1 N1, percent", 0, nullptr},
    {"A:Turb eng2 N1, percent", 0, nullptr},
    {"A:General Eng Throttle Lever Position:1,percent", 0, nullptr},
    {"A:General Eng Throttle Lever Position:2,percent", 0, nullptr},
    {"A:LIGHT BEACON, bool", 0, nullptr},
    {"A:LIGHT LANDING, bool", 0, nullptr},
    {"A:LIGHT STROBE, bool", 0, nullptr},
    {"A:LIGHT LOGO,bool", 0, nullptr},
    {"A:LIGHT NAV,bool", 0, nullptr},
    {"A:LIGHT RECOGNITION,bool", 0, nullptr},
    {"A:LIGHT TAXI,bool", 0, nullptr},
    {"A:LIGHT WING,bool", 0, nullptr},
    {"A:AUTOPILOT MASTER, bool", 0, nullptr},
    {"A:AUTOPILOT FLIGHT DIRECTOR ACTIVE, bool", 0, nullptr},
    {"A:AUTOPILOT HEADING LOCK, bool", 0, nullptr},
    {"A:AUTOPILOT NAV1 LOCK, bool", 0, nullptr},
    {"A:AUTOPILOT APPROACH HOLD, bool", 0, nullptr},
    {"A:AUTOPILOT ALTITUDE LOCK, bool", 0, nullptr},
    {"A:AUTOPILOT AIRSPEED HOLD, bool", 0, nullptr},
    {"A:AUTOPILOT THROTTLE ARM, bool", 0, nullptr},
    {"A:GPS DRIVES NAV1, bool", 0, nullptr},
    {"A:AUTOPILOT HEADING LOCK DIR, degrees", 249, nullptr},
    {"A:AUTOPILOT AIRSPEED HOLD VAR, knots", 250, nullptr},
    {"A:Autopilot altitude lock var, feet", 5000, nullptr},
    {"A:AUTOPILOT VERTICAL HOLD VAR, feet per minute", 0, nullptr},
    {"A:NAV1 OBS, degrees", 249, nullptr},
    {nav1ActiveName, 114.20, nullptr},
    {nav1StandbyName, 110.70, nullptr},
    {nav2ActiveName, 116.70, nullptr},
    {nav2StandbyName, 112.30, nullptr},
    {adfActiveName, 350.0, nullptr},
    {adfStandbyName, 400.0, nullptr},
};

// What a key event does to the simulated aircraft.
enum class KeyEffect {
    none,       // logged only (panel windows and modes the bench does not simulate)
    toggle,     // the bool variable flips
    switchOn,   // the bool variable becomes 1
    switchOff,  // the bool variable becomes 0
    setBool,    // the bool variable becomes 1 for a non-zero value, else 0
    setNumber,  // the variable takes the value (signed)
    setHeading, // the variable takes the value in degrees, 0 to 359
    setNavBcd,  // the MHz variable takes the four-digit BCD frequency
    setAdfBcd,  // the kHz variable takes the five-digit BCD frequency
    swapAdf,    // ADF1 active and standby exchange their frequencies
};

struct KeyEventRule {
    uint32_t eventId;
    KeyEffect effect;
    const char* variable;
};

const KeyEventRule keyEventRules[] = {
    {65580, KeyEffect::toggle, "A:AUTOPILOT MASTER, bool"},
    {65708, KeyEffect::setNavBcd, nav1ActiveName},
    {65709, KeyEffect::setNavBcd, nav2ActiveName},
    {65716, KeyEffect::setHeading, "A:NAV1 OBS, degrees"},
    {65724, KeyEffect::toggle, "A:AUTOPILOT APPROACH HOLD, bool"},
    {65726, KeyEffect::toggle, "A:AUTOPILOT ALTITUDE LOCK, bool"},
    {65729, KeyEffect::toggle, "A:AUTOPILOT NAV1 LOCK, bool"},
    {65791, KeyEffect::switchOff, "A:AUTOPILOT MASTER, bool"},
    {65792, KeyEffect::switchOn, "A:AUTOPILOT MASTER, bool"},
    {65798, KeyEffect::toggle, "A:AUTOPILOT HEADING LOCK, bool"},
    {65807, KeyEffect::switchOn, "A:AUTOPILOT HEADING LOCK, bool"},
    {65808, KeyEffect::switchOn, "A:AUTOPILOT ALTITUDE LOCK, bool"},
    {65811, KeyEffect::switchOn, "A:AUTOPILOT NAV1 LOCK, bool"},
    // The five mode-off events the unit sends together when it disengages the autopilot; the
    // bench gives four of them one hold mode each, the fifth holds a mode it does not simulate.
    {65813, KeyEffect::switchOff, "A:AUTOPILOT HEADING LOCK, bool"},
    {65814, KeyEffect::switchOff, "A:AUTOPILOT ALTITUDE LOCK, bool"},
    {65815, KeyEffect::switchOff, "A:AUTOPILOT NAV1 LOCK, bool"},
    {65816, KeyEffect::switchOff, "A:AUTOPILOT APPROACH HOLD, bool"},
    {65819, KeyEffect::none, nullptr},
    {65859, KeyEffect::toggle, "A:AUTOPILOT AIRSPEED HOLD, bool"},
    {65860, KeyEffect::toggle, "A:AUTOPILOT THROTTLE ARM, bool"},
    {66036, KeyEffect::setNumber, "A:AUTOPILOT VERTICAL HOLD VAR, feet per minute"},
    {66037, KeyEffect::setNumber, "A:AUTOPILOT AIRSPEED HOLD VAR, knots"},
    {66042, KeyEffect::setHeading, "A:AUTOPILOT HEADING LOCK DIR, degrees"},
    {66054, KeyEffect::setBool, "A:LIGHT STROBE, bool"},
    {66061, KeyEffect::setBool, "A:LIGHT LANDING, bool"},
    {66093, KeyEffect::switchOn, "A:AUTOPILOT AIRSPEED HOLD, bool"},
    {66094, KeyEffect::switchOff, "A:AUTOPILOT AIRSPEED HOLD, bool"},
    {66124, KeyEffect::setNumber, "A:Autopilot altitude lock var, feet"},
    {66239, KeyEffect::toggle, "A:LIGHT BEACON, bool"},
    {66240, KeyEffect::toggle, "A:LIGHT TAXI, bool"},
    {66375, KeyEffect::toggle, "A:GPS DRIVES NAV1, bool"},
    {66376, KeyEffect::toggle, "A:LIGHT LOGO, bool"},
    {66377, KeyEffect::toggle, "A:LIGHT RECOGNITION, bool"},
    {66378, KeyEffect::toggle, "A:LIGHT WING, bool"},
    {66379, KeyEffect::toggle, "A:LIGHT NAV, bool"},
    {66447, KeyEffect::setNavBcd, nav1StandbyName},
    {66451, KeyEffect::setNavBcd, nav2StandbyName},
    {66479, KeyEffect::setAdfBcd, adfStandbyName},
    {66506, KeyEffect::none, nullptr},
    {66741, KeyEffect::swapAdf, nullptr},
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

double zuluSeconds(uint64_t clockMs) {
    const double seconds = simState.zuluStartSeconds + static_cast<double>(clockMs) / 1000.0;
    return std::fmod(seconds, secondsPerDay);
}

// The BCD digits of a nibble run, most significant first; nothing when one is not a digit.
std::optional<uint32_t> bcdDigits(uint32_t value, int nibbles) {
    uint32_t number = 0;
    for (int i = nibbles - 1; i >= 0; --i) {
        const uint32_t digit = (value >> (4 * i)) & 0xF;
        if (digit > 9) {
            return std::nullopt;
        }
        number = number * 10 + digit;
    }
    return number;
}

bool variableIsOn(const std::string& name) {
    return simNumber(name) != 0.0;
}

} // namespace

SimValue numberValue(double number) {
    SimValue value;
    value.number = number;
    return value;
}

SimValue textValue(const std::string& text) {
    SimValue value;
    value.isText = true;
    value.text = text;
    return value;
}

std::string normaliseVariableName(const std::string& name) {
    std::string key;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (isBlank(c)) {
            // One blank stands for a run, and none next to a comma or at either end.
            size_t next = i;
            while (next < name.size() && isBlank(name[next])) {
                ++next;
            }
            const bool atEnd = next == name.size();
            const bool nextToComma =
                (next < name.size() && name[next] == ',') || (!key.empty() && key.back() == ',');
            if (!key.empty() && !atEnd && !nextToComma) {
                key += ' ';
            }
            i = next - 1;
            continue;
        }
        key += lowerAscii(c);
    }
    for (const auto& [alias, canonical] : sameVariables) {
        if (key == alias) {
            return canonical;
        }
    }
    return key;
}

namespace {

const std::string& zuluTimeKey() {
    static const std::string key = normaliseVariableName(zuluTimeName);
    return key;
}

// Counts every change of the variables (each goes through the functions below), so that a value
// the evaluator found for a name is looked up again only after a change.
uint64_t variablesGeneration = 1;

} // namespace

void resetSimState() {
    ++variablesGeneration;
    simState = SimState{};
    for (const DefaultVariable& variable : defaultVariables) {
        simState.variables[normaliseVariableName(variable.name)] =
            variable.text != nullptr ? textValue(variable.text) : numberValue(variable.number);
    }
    simState.zuluStartSeconds = benchZuluStartSeconds;
    simState.zuluTimeAnswered = true;
    simState.localOffsetSeconds = benchLocalOffsetSeconds;
}

std::vector<std::string> knownVariableNames() {
    std::vector<std::string> names{zuluTimeName};
    for (const DefaultVariable& variable : defaultVariables) {
        names.push_back(variable.name);
    }
    return names;
}

bool variableKnown(const std::string& name) {
    const std::string key = normaliseVariableName(name);
    for (const std::string& known : knownVariableNames()) {
        if (normaliseVariableName(known) == key) {
            return true;
        }
    }
    return false;
}

void setSimVariable(const std::string& name, const SimValue& value, uint64_t clockMs) {
    const std::string key = normaliseVariableName(name);
    if (key == zuluTimeKey()) {
        // The zulu time is the clock's: setting it sets the time of day the clock runs on from,
        // so the clock tokens follow it too.
        if (value.isText) {
            return;
        }
        // A value that is no time at all (NaN, an infinity) is held at the start of the day, as
        // the cockpit levers take a reading that is not finite as 0: the clock and its tokens
        // stay a time of day.
        const double zulu = std::isfinite(value.number) ? value.number : 0.0;
        const double start = std::fmod(zulu - static_cast<double>(clockMs) / 1000.0, secondsPerDay);
        simState.zuluStartSeconds = start < 0 ? start + secondsPerDay : start;
        simState.zuluTimeAnswered = true;
        return;
    }
    ++variablesGeneration;
    simState.variables[key] = value;
}

void unsetSimVariable(const std::string& name) {
    const std::string key = normaliseVariableName(name);
    if (key == zuluTimeKey()) {
        simState.zuluTimeAnswered = false;
        return;
    }
    ++variablesGeneration;
    simState.variables.erase(key);
}

namespace {

// A name as the gauge spells it, with its key worked out once and its stored value found again
// only after the variables have changed: the pages ask for the same few dozen names at every
// frame, and the evaluator answers them without building or copying the key again. Bounded like
// the keys of normaliseVariableName.
struct RememberedName {
    std::string key;
    bool isZuluTime = false;
    // The stored value as found in the variables' generation given; null when there is none.
    const SimValue* value = nullptr;
    uint64_t generation = 0;
};

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

RememberedName& rememberedName(std::string_view name) {
    static std::unordered_map<std::string, RememberedName, NameHash, std::equal_to<>> names;
    auto found = names.find(name);
    if (found == names.end()) {
        if (names.size() > 4096) {
            names.clear();
        }
        const std::string spelled(name);
        RememberedName remembered;
        remembered.key = normaliseVariableName(spelled);
        remembered.isZuluTime = remembered.key == zuluTimeKey();
        found = names.emplace(spelled, std::move(remembered)).first;
    }
    return found->second;
}

} // namespace

std::optional<SimValue> findSimVariable(std::string_view name, uint64_t clockMs) {
    RememberedName& remembered = rememberedName(name);
    if (remembered.isZuluTime) {
        if (!simState.zuluTimeAnswered) {
            return std::nullopt;
        }
        return numberValue(zuluSeconds(clockMs));
    }
    if (remembered.generation != variablesGeneration) {
        const auto found = simState.variables.find(remembered.key);
        remembered.value = found == simState.variables.end() ? nullptr : &found->second;
        remembered.generation = variablesGeneration;
    }
    if (remembered.value == nullptr) {
        return std::nullopt;
    }
    return *remembered.value;
}

double simNumber(const std::string& name, double fallback) {
    const auto found = simState.variables.find(normaliseVariableName(name));
    if (found == simState.variables.end() || found->second.isText) {
        return fallback;
    }
    return found->second.number;
}

double clockTokenValue(int32_t token, uint64_t clockMs) {
    const int64_t zulu = static_cast<int64_t>(std::floor(zuluSeconds(clockMs)));
    const int64_t local = ((zulu + simState.localOffsetSeconds) % 86400 + 86400) % 86400;
    switch (token) {
    case 3:
        return static_cast<double>(local / 3600);
    case 4:
        return static_cast<double>(local / 60 % 60);
    case 5:
        return static_cast<double>(zulu % 60);
    case 6:
        return static_cast<double>(zulu / 3600);
    case 7:
        return static_cast<double>(zulu / 60 % 60);
    default:
        return 0.0;
    }
}

void setGpsWaypointCounter(uint32_t counter) {
    for (int i = 0; i < 4; ++i) {
        simState.gpsData[76 + i] = static_cast<unsigned char>(counter >> (8 * i));
    }
}

uint32_t gpsWaypointCounter() {
    uint32_t counter = 0;
    for (int i = 3; i >= 0; --i) {
        counter = (counter << 8) | simState.gpsData[76 + i];
    }
    return counter;
}

std::optional<double> decodeNavBcd(uint32_t value) {
    if (value > 0xFFFF) {
        return std::nullopt;
    }
    const auto digits = bcdDigits(value, 4);
    if (!digits) {
        return std::nullopt;
    }
    return (10000.0 + *digits) / 100.0;
}

std::optional<double> decodeAdfBcd(uint32_t value) {
    const auto digits = bcdDigits(value >> 12, 5);
    if (!digits) {
        return std::nullopt;
    }
    return *digits / 10.0;
}

bool applyKeyEvent(uint32_t eventId, int32_t value) {
    const KeyEventRule* rule = nullptr;
    for (const KeyEventRule& candidate : keyEventRules) {
        if (candidate.eventId == eventId) {
            rule = &candidate;
            break;
        }
    }
    if (rule == nullptr) {
        return false;
    }
    const std::string variable = rule->variable != nullptr ? rule->variable : "";
    switch (rule->effect) {
    case KeyEffect::none:
        return false;
    case KeyEffect::toggle:
        setSimVariable(variable, numberValue(variableIsOn(variable) ? 0 : 1));
        return true;
    case KeyEffect::switchOn:
        setSimVariable(variable, numberValue(1));
        return true;
    case KeyEffect::switchOff:
        setSimVariable(variable, numberValue(0));
        return true;
    case KeyEffect::setBool:
        setSimVariable(variable, numberValue(value != 0 ? 1 : 0));
        return true;
    case KeyEffect::setNumber:
        setSimVariable(variable, numberValue(value));
        return true;
    case KeyEffect::setHeading:
        setSimVariable(variable, numberValue(((value % 360) + 360) % 360));
        return true;
    case KeyEffect::setNavBcd: {
        const auto mhz = decodeNavBcd(static_cast<uint32_t>(value));
        if (!mhz) {
            return false;
        }
        setSimVariable(variable, numberValue(*mhz));
        return true;
    }
    case KeyEffect::setAdfBcd: {
        const auto khz = decodeAdfBcd(static_cast<uint32_t>(value));
        if (!khz) {
            return false;
        }
        setSimVariable(variable, numberValue(*khz));
        return true;
    }
    case KeyEffect::swapAdf: {
        const double active = simNumber(adfActiveName);
        setSimVariable(adfActiveName, numberValue(simNumber(adfStandbyName)));
        setSimVariable(adfStandbyName, numberValue(active));
        return true;
    }
    }
    return false;
}

// ---- The aircraft's panel windows ------------------------------------------------------------

namespace {

struct PanelWindow {
    int32_t ident;
    const char* title;
};

// The simulated aircraft's panel windows, with their titles in its panel configuration.
const PanelWindow panelWindows[] = {
    {0, "Main Panel"},
    {10, "Throttle Quadrant"},
    {50, "Radio Stack"},
    {200, "Glass Cockpit"},
    {225, "GPS"},
    {250, "Overhead Panel"},
    {260, "Landing Gear Panel"},
    {270, "Clock"},
    {500, "PFD"},
    {501, "MFD"},
    {502, "Upper ECAM"},
    {503, "Lower ECAM"},
    {1000, "MCDU"},
};

} // namespace

std::optional<std::string> panelWindowTitle(int32_t ident) {
    for (const PanelWindow& window : panelWindows) {
        if (window.ident == ident) {
            return std::string(window.title);
        }
    }
    return std::nullopt;
}

std::string keyEventNote(uint32_t eventId, int32_t value) {
    if (eventId != panelWindowKeyEvent) {
        return "";
    }
    const auto title = panelWindowTitle(value);
    return title ? "(panel window \"" + *title + "\")" : "(no panel window)";
}
