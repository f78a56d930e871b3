// What the pages do to make a new plan: a route made the active plan (F-PLAN LOAD ACTIVE and DIR
// ROUTE, LOAD FS F-PLN LOAD ACTIVE, STBY F-PLN Activate), the loaded plan made the standby plan
// (the LOAD STBY of F-PLAN and LOAD FS F-PLN), and an edit of the active plan (DIR TO INSERT, a
// deletion on ROUTE PROGRESS).
//
// Each ends in one of three ways, whichever allocation fails: nothing taken, the plans as they
// were and the page saying so; the new plan whole and shown, the active plan handed over to the
// simulator; or the new active plan kept although its file could not be written, the scratchpad
// telling the pilot that the simulator did not get it ("WRITE ERR").
#pragma once

#include <functional>

#include "flightplan/records.h"

// The route (route() gives it: the loaded plan taken, or a copy of the standby plan) built with
// the aircraft's position in front, committed to the simulator and shown on ROUTE PROGRESS from
// its first sub-page; the route timer restarts, so that its first tick comes one period later.
// False when memory ran out before the plan was handed over: the active plan is as it was, still
// the simulator's, and the page shows its message.
bool activateRoute(FlightPlan (*route)());

// The loaded plan taken as the standby plan and shown on STBY F-PLN from its first sub-page.
// False when memory ran out: the standby plan is as it was, and the page shows its message.
bool showLoadedPlanAsStandby();

// The active plan edited and committed; the scratchpad message it leaves: "" when the plan was
// handed over, "WRITE ERR" when its file could not be written, "NOT AVAIL" when memory ran out
// before, with the active plan as it was.
const char* editActivePlan(const std::function<void()>& edit);
