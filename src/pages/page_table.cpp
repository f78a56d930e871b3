// The page table: the routine each page id selects. A page adds its entry here and nothing else
// in the frame.
#include "display/page_dispatch.h"
#include "pages/autopilot_page.h"
#include "pages/autopilot_presets_page.h"
#include "pages/checklist_index_page.h"
#include "pages/checklist_page.h"
#include "pages/cockpit_nav_page.h"
#include "pages/direct_to_page.h"
#include "pages/flight_plan_page.h"
#include "pages/init_page.h"
#include "pages/load_fs_plan_page.h"
#include "pages/radio_nav_page.h"
#include "pages/route_progress_page.h"
#include "pages/standby_plan_page.h"
#include "pages/status_page.h"

namespace {

// The braces clear the whole table first, so a page id without an entry here holds a null routine.
constexpr std::array<PageRoutine, pageTableSize> makePageTable() {
    std::array<PageRoutine, pageTableSize> table{};
    table[pageInit] = drawInitPage;
    table[pageDirTo] = drawDirectToPage;
    table[pageFlightPlan] = drawFlightPlanPage;
    table[pageLoadFsPlan] = drawLoadFsPlanPage;
    table[pageRouteProgress] = drawRouteProgressPage;
    table[pageRadioNav] = drawRadioNavPage;
    table[pageStandbyPlan] = drawStandbyPlanPage;
    table[pageCockpitNav] = drawCockpitNavPage;
    table[pageChecklistIndex] = drawChecklistsPage;
    // A table routine takes no arguments, so this entry is the wrapper that looks up
    // selectedChecklist, not drawChecklist, which needs the items passed in.
    table[pageChecklist] = drawSelectedChecklist;
    table[pageStatus] = drawStatusPage;
    table[pageAutopilot] = drawAutopilotPage;
    table[pageAutopilotPresets] = drawAutopilotPresetsPage;
    return table;
}

} // namespace

// constinit makes the compiler refuse a table it cannot build at compile time, so the routines are
// in place before any start-up code runs.
constinit const std::array<PageRoutine, pageTableSize> pageRoutines = makePageTable();
