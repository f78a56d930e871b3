// The loaded plan between its readers and the pages: what every reader does with the route it
// read, the refusal of a file, and the hand-over to the page that turns it into the standby or
// active plan, which takes the route from here, so that a long route is moved, not copied.
#pragma once

#include "flightplan/records.h"

// The route's distances (not from the GPS position), vertical profile, leg times and fuel, as
// every reader computes them for the plan it loads.
void computeLoadedRoute(FlightPlan& route);

// A waypoint as a reader starts one from a file: phase cruise, frequency 0, the rest as new.
Waypoint newReadWaypoint();

// The plan's seven header texts (title, plan and route type, description, departure position,
// departure and destination name) moved to another plan; the plan they come from keeps none.
void moveHeaderTexts(FlightPlan& to, FlightPlan& from);

// The loaded plan made of a plan a reader has read and computed whole: its header texts,
// waypoints, end points and cruise altitude are moved in, once nothing can fail any more; the GPS
// counter stays as it was.
void setLoadedPlan(FlightPlan&& plan);

// A load that gives up: its file cannot be read whole, is beyond the limits of a plan, or memory
// ran out. Nothing of such a file is taken: the loaded plan is left without waypoints, its other
// fields as they were. Returns false, the result of the load.
bool refuseLoad();

// The loaded plan as a route for buildPlanFromRoute. Everything that may be long is moved out:
// the waypoints, the end points and the header texts; nothing reads them before the next load,
// which sets them afresh. The numbers stay.
FlightPlan takeLoadedPlan();
