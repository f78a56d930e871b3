// AUTOPILOT: the simulator's autopilot modes and targets, read afresh every frame; a line key
// switches a mode, or sets a target from the number typed into the scratchpad.
#pragma once

void drawAutopilotPage();
