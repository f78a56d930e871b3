// One entry of a flight-phase checklist: the phase it belongs to, its item kind and the crew's
// tick. The kind fixes the item's name, action and condition texts and the automatic check that
// decides, against the simulator's state, whether a tick stands.
#pragma once

#include <cstdint>
#include <string>

// The checklists by flight phase; a phase is also the index of its checklist.
enum ChecklistPhase : int32_t {
    checklistPushback = 0,
    checklistBeforeStart = 1,
    checklistEngineStart = 2,
    checklistAfterStart = 3,
    checklistBeforeTakeoff = 4,
    checklistTakeoff = 5,
    checklistAfterTakeoff = 6,
    checklistClimb = 7,
    checklistCruise = 8,
    checklistDescent = 9,
    checklistApproach = 10,
    checklistLanding = 11,
    checklistLandingRoll = 12,
    checklistTaxiIn = 13,
    checklistParking = 14,
};

constexpr int32_t checklistPhaseCount = 15;
constexpr int32_t checklistItemKindCount = 54;

struct ChecklistItem {
    int32_t phase = 0; // 0 to 14; not checked: a phase outside has no name
    int32_t item = 0;  // kind 0 to 53; not checked: a kind outside has no texts and never holds
    bool ticked = false;

    ChecklistItem(int32_t phase, int32_t item);

    // The texts of the phase and of the kind; "" outside their tables.
    std::string phaseName() const;
    std::string itemName() const;
    std::string itemAction() const;
    std::string itemCondition() const;

    void setTicked(bool value);
    // Runs the kind's check against the simulator's variables as they are now; a failing check
    // takes the tick away. A kind outside the table fails and leaves the tick alone.
    bool autoCheck();
    // Ticked and the check holds. The check always runs, so a stale tick is cleared here too.
    bool isDone();
};
