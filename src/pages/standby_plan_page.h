// STBY F-PLN: the standby plan, a second route prepared while the active one is flown: all its
// waypoints six a sub-page, the CLR-delete of the waypoints between its two ends, and "Activate",
// which makes it the active plan.
#pragma once

void drawStandbyPlanPage();
