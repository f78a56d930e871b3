// The 67 mouse rectangles of the face (66 keys and the screen) and what each key does. A key
// never draws: it sets state that the page reads at the next frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/host_records.h"

// The line-select key waiting for the page: 1 to 6 are L1 to L6, 7 to 12 are R1 to R6.
extern int32_t pendingLineKey;
constexpr int32_t lineKeyNone = 13;
// 1 when CLR was pressed and no page has handled it yet.
extern int32_t clearPressed;
// The text typed on the keyboard, and the pages' messages.
extern std::string scratchpadInput;

// A parent record, the 67 child rectangles, the closing record and the end record.
constexpr int keyRectangleCount = 70;
extern std::array<MouseRectangle, keyRectangleCount> keyRectangles;

void typeLetter(const std::string& letter);
void typeDigit(const std::string& digit);

// The RAD NAV key's first step: sets the radio entry from the waypoint of the line selected on
// ROUTE PROGRESS or STBY F-PLN, or empties it. The RADIO NAV page defines it (pages/), as the
// pages define the page table.
void prepareRadioEntry();
