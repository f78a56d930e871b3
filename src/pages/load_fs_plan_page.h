// LOAD FS F-PLN: the simulator's own flight-plan files, six names a sub-page. A left key puts a
// name into the scratchpad; "LOAD STBY<" and "LOAD ACTIVE<" load that file as the standby or the
// active plan.
#pragma once

void drawLoadFsPlanPage();
