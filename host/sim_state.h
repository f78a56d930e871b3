// The simulated aircraft the bench host stands in for: its variables by name, the clock, the GPS
// data block, and what each key event does to it. The gauge reaches all of this only through the
// host's panel services (calculator evaluator, key-event trigger, named and token variables).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One simulator variable: a number or a text.
struct SimValue {
    bool isText = false;
    double number = 0.0;
    std::string text;
};

SimValue numberValue(double number);
SimValue textValue(const std::string& text);

// The key under which a variable is stored: letter case, blanks at both ends, blanks around the
// comma and runs of blanks do not matter, and a few names that the simulator treats as one
// variable ("A:LIGHT LANDING:1,bool" and "A:LIGHT LANDING, bool") share one key.
std::string normaliseVariableName(const std::string& name);

// One point of the plan loaded into the simulated GPS: its ident and its position in signed
// decimal degrees (north and east positive) and feet.
struct GpsPoint {
    std::string ident;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
};

struct SimState {
    // By normalised name; changed only through the functions below, which the bench's lookups
    // rely on.
    std::map<std::string, SimValue> variables;
    // Seconds of the simulated zulu day at bench clock 0, and the local time's offset to zulu.
    double zuluStartSeconds = 0.0;
    bool zuluTimeAnswered = true;
    int32_t localOffsetSeconds = 0;
    std::array<unsigned char, 128> gpsData{};
    // The plan the GPS flies, in file order; the waypoint counter in gpsData is the index of the
    // point it flies towards. Empty until a plan is loaded.
    std::vector<GpsPoint> gpsPlan;
};

extern SimState simState;

// The aircraft parked at Frankfurt, as at the start of every bench session.
void resetSimState();

// Setting "P:ZULU TIME, Seconds" sets the clock's time of day at the bench clock's clockMs.
void setSimVariable(const std::string& name, const SimValue& value, uint64_t clockMs = 0);
void unsetSimVariable(const std::string& name);
// The variable as the simulator answers it at the bench clock's time; nothing when unknown.
std::optional<SimValue> findSimVariable(std::string_view name, uint64_t clockMs);

double simNumber(const std::string& name, double fallback = 0.0);

// The variables the simulated aircraft has of itself (as named in its defaults), and whether a
// name is one of them (in any of the spellings the normalised key allows).
std::vector<std::string> knownVariableNames();
bool variableKnown(const std::string& name);

// The value of a clock token variable (3 local hour, 4 local minute, 5 second, 6 zulu hour,
// 7 zulu minute); 0 for any other token.
double clockTokenValue(int32_t token, uint64_t clockMs);

// The waypoint counter at byte 76 of the "FS2002 GPS DATA" block (little-endian).
void setGpsWaypointCounter(uint32_t counter);
uint32_t gpsWaypointCounter();

// The radio forms of the key events: four BCD digits of a NAV frequency without its leading 1
// (0x1345 is 113.45 MHz) and five BCD digits of an ADF frequency in bits 31 to 12 (0x03500000 is
// 350.0 kHz). Nothing when a nibble is not a decimal digit.
std::optional<double> decodeNavBcd(uint32_t value);
std::optional<double> decodeAdfBcd(uint32_t value);

// Applies a key event to the aircraft; false when the event has no effect on the simulated state
// (it is still logged by the host).
bool applyKeyEvent(uint32_t eventId, int32_t value);

// ---- The aircraft's panel windows ------------------------------------------------------------

// The key event that calls up a panel window of the aircraft's panel; its value is the window's
// ident.
constexpr uint32_t panelWindowKeyEvent = 66506;

// The title of the panel window with that ident in the simulated aircraft's panel, as its panel
// configuration names it; nothing when the panel has no such window.
std::optional<std::string> panelWindowTitle(int32_t ident);

// What the simulator shows for a key event beyond its effect on the aircraft, for the host's
// event log: the panel window a panel-window event calls up ("(panel window \"GPS\")", or
// "(no panel window)"); "" for every other event.
std::string keyEventNote(uint32_t eventId, int32_t value);
