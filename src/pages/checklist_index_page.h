// CHECKLISTS: the fifteen flight-phase checklists by name, six a sub-page; a left line key opens
// one, all its ticks cleared, on the checklist page.
#pragma once

void drawChecklistsPage();
