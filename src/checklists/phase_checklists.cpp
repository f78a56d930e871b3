/*
 * Builds the table of flight-phase checklists from short lists of kind numbers. checklistOf turns
 * each list into items that carry their phase, and buildChecklists copies the lists into the
 * shared checklists vector in phase order. The numbers are row positions in the item text table,
 * and their order here is the order of the items within a phase.
 */
#include "checklists/phase_checklists.h"

#include <cstdint>
#include <initializer_list>

namespace {

// One list of the given phase holding the kinds in the order given.
std::vector<ChecklistItem> checklistOf(int32_t phase, std::initializer_list<int32_t> kinds) {
    std::vector<ChecklistItem> items;
    items.reserve(kinds.size());
    for (int32_t kind : kinds) {
        // The kind is not checked here; a number outside 0 to 53 would give an item without texts
        // that is never done.
        items.emplace_back(phase, kind);
    }
    return items;
}

} // namespace

void buildChecklists() {
    const std::vector<ChecklistItem> cl_pushback = checklistOf(checklistPushback, {0});
    const std::vector<ChecklistItem> cl_beforeStart = checklistOf(checklistBeforeStart, {1});
    const std::vector<ChecklistItem> cl_engineStart = checklistOf(checklistEngineStart, {2});
    const std::vector<ChecklistItem> cl_afterStart =
        checklistOf(checklistAfterStart, {3, 4, 5, 6, 7, 8, 9, 10});
    const std::vector<ChecklistItem> cl_beforeTakeoff =
        checklistOf(checklistBeforeTakeoff, {11, 12, 13});
    const std::vector<ChecklistItem> cl_takeoff = checklistOf(checklistTakeoff, {14, 15, 16, 17});
    const std::vector<ChecklistItem> cl_afterTakeoff =
        checklistOf(checklistAfterTakeoff, {18, 19, 21, 22});
    const std::vector<ChecklistItem> cl_climb = checklistOf(checklistClimb, {23, 24, 25});
    const std::vector<ChecklistItem> cl_cruise = checklistOf(checklistCruise, {26, 27});
    // Kinds 3, 8, 26 and 30 also stand in other lists; each entry is an item of its own with its
    // own tick.
    const std::vector<ChecklistItem> cl_descent =
        checklistOf(checklistDescent, {28, 29, 3, 30, 26, 31, 8, 32, 33, 34});
    const std::vector<ChecklistItem> cl_approach = checklistOf(checklistApproach, {35, 26, 36, 30});
    const std::vector<ChecklistItem> cl_landing =
        checklistOf(checklistLanding, {35, 26, 37, 36, 38, 30, 13});
    const std::vector<ChecklistItem> cl_landingRoll =
        checklistOf(checklistLandingRoll, {39, 40, 41, 42, 43, 44, 45, 46});
    const std::vector<ChecklistItem> cl_taxiIn = checklistOf(checklistTaxiIn, {47, 48, 49, 50});
    const std::vector<ChecklistItem> cl_parking =
        checklistOf(checklistParking, {1, 51, 52, 48, 53});

    // In phase order, so that a phase is the index of its list.
    checklists.clear();
    // Pointers spare a copy of each list in the braces; push_back makes the one that stays. A
    // second run replaces the items, so ticks are lost and references to old items become invalid.
    for (const auto* list :
         {&cl_pushback, &cl_beforeStart, &cl_engineStart, &cl_afterStart, &cl_beforeTakeoff,
          &cl_takeoff, &cl_afterTakeoff, &cl_climb, &cl_cruise, &cl_descent, &cl_approach,
          &cl_landing, &cl_landingRoll, &cl_taxiIn, &cl_parking}) {
        checklists.push_back(*list);
    }
}
