// AUTOPILOT PRESETS: eight one-key autopilot configurations; a preset sends its fixed sequence of
// key events and then shows the AUTOPILOT page.
#pragma once

void drawAutopilotPresetsPage();
