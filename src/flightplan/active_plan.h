// The active plan: built from a route with the aircraft's present position in front, committed
// to the simulator's flight planner as a plan file, kept in step with the simulator's GPS once a
// second, and reset when the unit is switched off.
#pragma once

#include <cstdint>
#include <functional>

#include "flightplan/records.h"

// A new plan from a route; a plan to be flown has the present-position entry "ACFT" in place of
// the route's first point (a one-point route always gets it in front).
FlightPlan buildPlanFromRoute(FlightPlan route, bool withPresentPosition);
// Writes the active plan as the temporary plan file and has the simulator load it. False when the
// file could not be written: the simulator is then not asked to load anything.
bool commitActivePlan();
// The two ways a page makes a new active plan, then commits it (with commitActivePlan's result):
// a plan built aside becomes the active plan, or the active plan is edited (edit works on it in
// place). Memory that runs out before the plan is handed over puts the previous active plan back,
// whole, and the exception goes on to the page: the simulator, the GPS counter and the route tick
// go on with the plan they had. An edit holds the plan twice until it is handed over.
bool commitAsActivePlan(FlightPlan plan);
bool commitActivePlanEdit(const std::function<void()>& edit);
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
