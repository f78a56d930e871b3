// One checklist: its items six to a screen with their action and condition texts, coloured by
// their state, ticked with the left line keys; the title reports the checklist complete once
// every item is done.
#pragma once

#include <cstdint>
#include <vector>

#include "checklists/checklist_item.h"

// The item of the shown checklist that the last left line key addressed.
extern int32_t selectedChecklistItem;

// Draws the checklist given and ticks the item of a pending left line key.
void drawChecklist(std::vector<ChecklistItem>& items);
// The page table's routine: the checklist chosen on the CHECKLISTS page, nothing when the choice
// is not one of the checklists.
void drawSelectedChecklist();
