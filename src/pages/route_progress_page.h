// ROUTE PROGRESS: the active plan's waypoints ahead, six a sub-page, with one of four prediction
// columns, the selection of a waypoint and the CLR-delete protocol.
#pragma once

#include <cstdint>
#include <vector>

#include "flightplan/records.h"

void drawRouteProgressPage();

void drawProgressDist(int32_t last);
void drawProgressSpdAlt(int32_t last);
void drawProgressFuel(int32_t last);
void drawProgressEta(int32_t last);

// The CLR-delete and selection steps shared with STBY F-PLN. firstIndex is the plan index shown
// on line 1 of sub-page 0 (1 on ROUTE PROGRESS, 0 on STBY F-PLN); a deletion erases the entry
// from the plan and calls the commit given, if any.
void clearDeleteStep(std::vector<Waypoint>& waypoints, int32_t firstIndex, void (*commit)());
void selectionStep();
