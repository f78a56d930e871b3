// The bench's side of the gauge interface: it loads the gauge library through its exported
// records, hands it the panel-service table, creates the gauge, runs its frames, delivers clicks
// through the gauge's mouse-rectangle list, fires the window timers between frames, and keeps
// the texts the element callbacks wrote and the log of key events and simulator-connection calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One text element as its update callback left it at the last frame.
struct ScreenElement {
    std::string name; // "title", "label L1", "data R6", "scratchpad" (by list position)
    std::string text;
    uint32_t colour = 0; // red + green * 256 + blue * 65536
};

// One entry of the host's log, in call order.
struct HostLogEntry {
    std::string line; // "key 66506 1000", "simconnect open \"VoskGauge\"", ...
    bool isKeyEvent = false;
    uint32_t eventId = 0;
    int32_t value = 0;
};

// Frames run every 55 ms of simulated time (18 a second, the simulator's gauge rate).
constexpr uint64_t framePeriodMs = 55;

// The gauge library next to the bench executable.
std::string defaultGaugeLibraryPath();

// Loads the library and runs it up to and including the first pre-initialize: the simulated
// flight planner set to take the gauge's flight-plan loads, panel services into ImportTable, the
// main window, module init, gauge query, install and initialize, and the
// gauge callback's pre-initialize. False with a reason when the library or its records are
// missing (nothing stays loaded then).
bool loadGauge(const std::string& libraryPath, std::string& error);
bool gaugeIsLoaded();
// Gauge kill, module deinit, the main window closed, the library unloaded.
void unloadGauge();

// One frame: pre-update, the update routine (the element callbacks), draw, pre-draw.
void runFrame();
// What moves in the simulated world over a stretch of the clock, from fromMs to toMs.
using WorldMotion = void (*)(uint64_t fromMs, uint64_t toMs);
// How fast the clock may run where the window timers are real ones on the wall clock (the Windows
// host); the bench's simulated clock takes no time at all either way.
enum class ClockPace {
    wallClock, // in step with the wall clock
    flight,    // a flight: faster than the wall clock, its last stretch in step with it again
};
// Moves the simulated clock forward to targetMs. Timers due on the way fire in time order and a
// frame runs at every multiple of framePeriodMs after the load; a timer due at the same moment as
// a frame fires first. With a motion, the world is moved up to each moment at which a timer fires
// or a frame runs before the gauge sees it, and up to targetMs at the end. Returns the number of
// frames run.
int advanceClock(uint64_t targetMs, WorldMotion motion = nullptr,
                 ClockPace pace = ClockPace::wallClock);

// A left click at a point of the face, hit-tested against the gauge's mouse rectangles (the first
// rectangle in list order that holds the point takes it). False when none does.
bool clickFace(int32_t x, int32_t y);
// Whether the face has a key of that name ("L1", "DIR", "A", "DOT", "SCREEN", ...).
bool faceKeyKnown(const std::string& name);
// Clicks the middle of the named key; false for an unknown name.
bool pressFaceKey(const std::string& name);

// The 26 text elements by list position (names and load colours before the first frame).
const std::vector<ScreenElement>& screenElements();
// The element of that name, or null.
const ScreenElement* findScreenElement(const std::string& name);

// The log since the last take.
const std::vector<HostLogEntry>& hostLog();
std::vector<HostLogEntry> takeHostLog();

// The colour's name when it is one of the unit's six colours, else "R,G,B".
std::string colourName(uint32_t colour);
// The colour code for a name ("cyan") or an "R,G,B" text; false when it is neither.
bool parseColourName(const std::string& text, uint32_t& colour);

// The host back as at process start (tests that run several sessions in one process).
void resetGaugeHost();
