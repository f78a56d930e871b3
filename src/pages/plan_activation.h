// Making a route the active plan from a page (F-PLAN LOAD ACTIVE and DIR ROUTE, LOAD FS F-PLN
// LOAD ACTIVE, STBY F-PLN Activate): the plan is built with the aircraft's position in front,
// committed to the simulator, shown on ROUTE PROGRESS from its first sub-page, and the route
// timer restarts so that its first tick comes one period later.
#pragma once

#include "flightplan/records.h"

// A plan whose file could not be written stays the unit's active plan, and the scratchpad tells
// the pilot that the simulator did not get it ("WRITE ERR").
void activateRoute(FlightPlan route);
