// The fifteen flight-phase checklists, one vector of items per phase, built once at start-up.
#pragma once

#include <vector>

#include "checklists/checklist_item.h"

// Indexed by phase: checklists[p] holds the items of phase p. Empty until buildChecklists runs.
extern std::vector<std::vector<ChecklistItem>> checklists;

// Fills checklists with the fifteen lists, every item unticked.
void buildChecklists();
