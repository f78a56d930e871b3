// Handing the loaded plan on: the plan readers fill loadedPlan, and the page that turns it into the
// standby or active plan takes its route from here, so that a long route is moved, not copied.
#pragma once

#include "flightplan/records.h"

// The loaded plan as a route for buildPlanFromRoute. Its waypoints and end points are moved out:
// nothing reads them before the next load, which fills them afresh. Its header texts and numbers
// are copied and stay in loadedPlan, where the next load may keep them.
FlightPlan takeLoadedPlan();
