// DIR TO: direct-to. The pilot picks one of the active plan's waypoints ahead; INSERT drops the
// waypoints before it, starts the leg to it at the aircraft's position and hands the changed
// plan to the simulator.
#pragma once

#include <cstdint>
#include <string>

// The picked waypoint: its ident ("" = nothing picked) and its index in the active plan (0 =
// nothing picked). Both keep their values when the page is left.
extern std::string dirToIdent;
extern int32_t dirToIndex;

void drawDirectToPage();
