// Page state that the keys reset or step: the sub-page indices of the list pages and the
// selections the pages keep between frames. Each page reads and writes its own.
#pragma once

#include <cstdint>
#include <string>

// The plan lists of DIR TO, ROUTE PROGRESS and STBY F-PLN share one sub-page.
extern int32_t planListSubPage;
extern int32_t planListLastSubPage;
// The list of the simulator's flight-plan files (LOAD FS F-PLN).
extern int32_t plnFileSubPage;
extern int32_t plnFileLastSubPage;
// The prediction column of ROUTE PROGRESS: 0 DIST, 1 SPD/ALT, 2 FUEL, 3 UTC ETA.
extern int32_t progressColumn;
constexpr int32_t progressLastColumn = 3;
extern int32_t cockpitNavSubPage;
extern int32_t cockpitNavLastSubPage;
extern int32_t checklistIndexSubPage;
extern int32_t checklistIndexLastSubPage;
extern int32_t checklistScroll;
extern int32_t checklistLastScroll;
extern int32_t statusSubPage;
constexpr int32_t statusLastSubPage = 2;
extern int32_t vspeedFlapSetting;
// The CLR-delete protocol of ROUTE PROGRESS and STBY F-PLN is armed.
extern bool clrArmed;
extern int32_t selectedChecklist;

// The departure and destination idents typed on F-PLAN.
extern std::string depId;
extern std::string destId;
