// The active plan: built from a route with the aircraft's present position in front, committed
// to the simulator's flight planner as a plan file, kept in step with the simulator's GPS once a
// second, and reset when the unit is switched off.
#pragma once

#include <cstdint>

#include "flightplan/records.h"

// A new plan from a route; a plan to be flown has the present-position entry "ACFT" in place of
// the route's first point (a one-point route always gets it in front).
FlightPlan buildPlanFromRoute(FlightPlan route, bool withPresentPosition);
// Writes the active plan as the temporary plan file and has the simulator load it. False when the
// file could not be written: the simulator is then not asked to load anything.
bool commitActivePlan();
// Whether the simulator's flight planner holds the active plan as last committed: true after a
// commit whose file was written, false after one whose file was not (and at load). Until then the
// GPS counts along another plan, and its counter says nothing about the active plan.
extern bool simulatorHasActivePlan;
// Drops the points the GPS has passed (only while the simulator holds the active plan) and
// recomputes distances, profile, times and fuel.
void routeTick();
// Removes entries 1 to count - 1, the points flown past or skipped.
void sequenceActivePlan(int32_t count, bool usePlanePosition);
// Leaves two entries at the aircraft's position and sets the heading hold on the heading flown.
void resetActivePlan();
