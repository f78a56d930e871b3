// ROUTE PROGRESS: the active plan's waypoints ahead, six a sub-page, with one of four prediction
// columns, the selection of a waypoint and the CLR-delete protocol.
#pragma once

#include <cstdint>

void drawRouteProgressPage();

void drawProgressDist(int32_t last);
void drawProgressSpdAlt(int32_t last);
void drawProgressFuel(int32_t last);
void drawProgressEta(int32_t last);
