// Frame costs of the CHECKLISTS page and of every screen of every checklist, on the bench host's
// panel services with the aircraft at the gate: the gauge callback's pre-update (the page's draw
// function, which runs every shown item's automatic check up to three times) and the update
// callbacks of the 26 text elements.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "benchmark_session.h"
#include "checklists/phase_checklists.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"

namespace {

void checklistIndexPageFrame(benchmark::State& state) {
    showPage(pageChecklistIndex);
    checklistIndexSubPage = 0;
    runUnitFrame();
    if (std::strstr(elementText(0), "CHECKLISTS") == nullptr) {
        state.SkipWithError("the CHECKLISTS page drew no title");
        return;
    }
    runFrames(state);
    state.SetLabel("sub-page 1/3");
}
BENCHMARK(checklistIndexPageFrame)->Name("frame/CHECKLISTS");

// Arguments: the phase and the screen of its checklist.
void checklistPageFrame(benchmark::State& state) {
    const auto phase = static_cast<int32_t>(state.range(0));
    const auto screen = static_cast<int32_t>(state.range(1));
    if (phase >= static_cast<int32_t>(checklists.size())) {
        state.SkipWithError("the checklists were not built at start-up");
        return;
    }
    std::vector<ChecklistItem>& items = checklists[phase];
    for (ChecklistItem& item : items) {
        item.setTicked(false);
    }
    showPage(pageChecklist);
    selectedChecklist = phase;
    checklistScroll = screen;
    runUnitFrame();
    if (std::strstr(elementText(0), items.front().phaseName().c_str()) == nullptr ||
        checklistScroll != screen) {
        state.SkipWithError("the checklist page did not draw that screen");
        return;
    }
    runFrames(state);
    checklistScroll = 0;
    state.SetLabel(items.front().phaseName() + ", " + std::to_string(items.size()) +
                   " items, screen " + std::to_string(screen + 1));
}

void checklistScreens(benchmark::internal::Benchmark* benchmark) {
    // The checklists of more than six items have a second screen.
    const int32_t sizes[] = {1, 1, 1, 8, 3, 4, 4, 3, 2, 10, 4, 7, 8, 4, 5};
    for (int32_t phase = 0; phase < 15; ++phase) {
        for (int32_t screen = 0; screen * 6 < sizes[phase]; ++screen) {
            benchmark->Args({phase, screen});
        }
    }
}
BENCHMARK(checklistPageFrame)->Name("frame/CHECKLIST")->Apply(checklistScreens);

} // namespace
