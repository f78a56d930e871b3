// The simulator's half of the gauge interface on the bench: the panel-service table the host hands
// the gauge through its ImportTable, and what comes back to the host through it.
//
// [SECTION] The service table
// [SECTION] Element texts
// [SECTION] The host log
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_records.h"

// [SECTION] The service table -------------------------------------------------------------------
// The element-list services (query, install, initialize, update, generate, draw, kill), the
// key-event trigger (logged, then applied to the simulated aircraft), the named variable
// "FS2002 GPS DATA" (the simulated GPS's data block), the token variables (the clock) and the
// calculator evaluator (the simulated aircraft's variables).

// Fills the table afresh and returns it, for the gauge's import entry of the panels.
PanelServiceTable* installPanelServices();

// The longest null-ended list of the gauge's that the host walks (elements, imports, rectangles).
constexpr int32_t maxListLength = 4096;

// The image flag of an element on screen: the draw service sets it on the face; a gauge that
// clears it asks for the face to be painted again.
constexpr uint32_t faceOnScreenBit = 0x80000000u;

// [SECTION] Element texts -----------------------------------------------------------------------
// The initialize service gives every text element a zero-filled buffer of its character count and
// one more; the update service runs the elements' update callbacks, which write their texts into
// the buffers, and keeps what they wrote; the kill service takes the buffers back.

// One text element as its update callback left it at the last frame.
struct ScreenElement {
    std::string name; // "title", "label L1", "data R6", "scratchpad" (by list position)
    std::string text;
    uint32_t colour = 0; // red + green * 256 + blue * 65536
};

// The text elements by list position (names and load colours before the first frame).
const std::vector<ScreenElement>& screenElements();
// The element of that name, or null.
const ScreenElement* findScreenElement(const std::string& name);
// The named elements of a fresh load, with no texts yet.
void resetScreenElements(size_t count);
// Every buffer handed out is dropped (the gauge is gone).
void releaseTextBuffers();

// The colour's name when it is one of the unit's six colours, else "R,G,B".
std::string colourName(uint32_t colour);
// The colour code for a name ("cyan") or an "R,G,B" text; false when it is neither.
bool parseColourName(const std::string& text, uint32_t& colour);
// The names of the unit's six colours.
std::vector<std::string> unitColourNames();

// [SECTION] The host log ------------------------------------------------------------------------
// The key events the trigger sent, the simulator-connection calls the gauge made (read from the
// stand-in system's log) and the repaints of the face it asked for, in call order.

// One entry of the host's log.
struct HostLogEntry {
    // "key 66239 0", "key 66506 1000 (panel window \"MCDU\")", "simconnect open \"VoskGauge\"",
    // "face redraw", ...
    std::string line;
    bool isKeyEvent = false;
    uint32_t eventId = 0;
    int32_t value = 0;
};

// The simulator-connection calls made so far go into the log, before the entry that follows them.
void collectSimConnectCalls();
// "face redraw": the face painted again because the gauge asked for it.
void logFaceRedraw();
// The log since the last take.
const std::vector<HostLogEntry>& hostLog();
std::vector<HostLogEntry> takeHostLog();
