// The steps the plan lists (ROUTE PROGRESS and STBY F-PLN) share: the CLR-delete protocol, which
// arms with a first CLR and deletes the waypoint of a left line key with a second, and the
// selection of a waypoint by a left line key, which stays pending as the list's selection.
#pragma once

#include <cstdint>
#include <vector>

#include "flightplan/records.h"

// firstIndex is the plan index shown on line 1 of sub-page 0 (1 on ROUTE PROGRESS, 0 on STBY
// F-PLN). The second CLR deletes the entry of the armed line only when it still carries the ident
// the scratchpad names ("CLR KERAX"): deleteEntry is given its index in waypoints, the list of the
// plan shown, after the scratchpad has been emptied (a message it writes stays).
void clearDeleteStep(const std::vector<Waypoint>& waypoints, int32_t firstIndex,
                     void (*deleteEntry)(int32_t index));
void selectionStep();
