// The page selector and the per-frame dispatcher, the scrolling window of an over-long scratchpad
// text, and the module's two window timers on the simulator's main window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"

constexpr int32_t pageOff = 0;
constexpr int32_t pageInit = 3;
constexpr int32_t pageDirTo = 4;
constexpr int32_t pageFlightPlan = 5;
constexpr int32_t pageLoadFsPlan = 6;
constexpr int32_t pageRouteProgress = 9;
constexpr int32_t pageStandbyPlan = 10;
constexpr int32_t pageRadioNav = 11;
constexpr int32_t pageCockpitNav = 12;
constexpr int32_t pageChecklistIndex = 13;
constexpr int32_t pageChecklist = 14;
constexpr int32_t pageStatus = 15;
constexpr int32_t pageAutopilot = 16;
constexpr int32_t pageAutopilotPresets = 17;

extern int32_t currentPage;

// The page routines by page id, ids 0 to 17; an id without a page has none. The pages define the
// table, so that a new page is its own file and one entry there.
using PageRoutine = void (*)();
constexpr size_t pageTableSize = 18;
extern const std::array<PageRoutine, pageTableSize> pageRoutines;

// The first character of an over-long scratchpad text that is shown, and the largest useful one.
extern int32_t scrollTextOffset;
extern int32_t scrollTextLimit;

constexpr uintptr_t routeTimerId = 2;
constexpr uintptr_t scrollTimerId = 3;
constexpr uint32_t routeTimerPeriodMs = 1000;
constexpr uint32_t scrollTimerPeriodMs = 500;

// Empties the screen texts and lets the current page draw them again; a page id without a routine
// (the unit off, ids 1, 2, 7 and 8, ids outside the table) leaves the screen empty.
void drawCurrentPage();
// Empties every shown text; colours stay.
void clearDisplay();
// The part of the text from the current scroll offset on, for a text longer than the width.
std::string scratchpadWindow(std::string text, int32_t width);

void startScrollTimer();
void stopScrollTimer();
void startRouteTimer();
void stopRouteTimer();

void MCDU_HOSTAPI scrollTimerProc(WindowHandle window, uint32_t message, uintptr_t timerId,
                                  uint32_t time);
void MCDU_HOSTAPI routeTimerProc(WindowHandle window, uint32_t message, uintptr_t timerId,
                                 uint32_t time);
