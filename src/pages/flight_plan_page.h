// F-PLAN: the departure and destination idents, and the loads that make the stored route
// between them (or a direct plan) the standby or the active plan.
#pragma once

void drawFlightPlanPage();
