// The module's global objects with constructors, defined in one place so that they are built at
// load in this order and destroyed at unload in the reverse order. No constructor reads another
// global. Plain numbers and flags live with the code that owns them.
#include <array>
#include <string>
#include <vector>

#include "checklists/phase_checklists.h"
#include "display/keyboard.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/fs_plan_file.h"
#include "flightplan/records.h"
#include "pages/cockpit_nav_page.h"
#include "pages/radio_frequencies.h"
#include "pages/status_flaps_gear.h"

// Start-up results: the database version and the stored-route count.
std::string navDatabaseVersion;
std::string storedRouteCountText;

// The cockpit panel windows of COCKPIT NAV.
std::vector<PanelEntry> panelWindows;

// The waypoint kinds and the aircraft's figures.
std::array<std::string, 9> waypointKindNames{"APT", "ISEC",   "VOR",  "NDB", "ILS",
                                             "ANY", "RADNAV", "ACFT", "--"};
Performance perfData;

// The position names of STATUS page 3.
std::array<std::string, 5> leFlapLabels;
std::array<std::string, 5> teFlapLabels;
std::array<std::string, 3> gearLabels;

// The three plans.
FlightPlan activePlan;
FlightPlan standbyPlan;
FlightPlan loadedPlan;

// The simulator's radios as the RADIO NAV page last read or tuned them.
RadioFrequency nav1Active;
RadioFrequency nav1Standby;
RadioFrequency nav2Active;
RadioFrequency nav2Standby;
RadioFrequency adf1Active;
RadioFrequency adf1Standby;

// The folders and the temporary plan file.
std::string fsxFilesFolder;
std::string navDataFolderName = "KVVosk_NavData";
std::string flightPlanFolderName = "KVVosk_FlightPlans";
std::string navDataFolder;
std::string flightPlanFolder;
std::string tempPlnPath;

// The simulator's flight-plan files: the names shown, and the files they were listed from.
std::vector<std::string> plnFileNames;
std::vector<std::string> plnFileNamesOnDisk;

// The idents typed on F-PLAN.
std::string depId;
std::string destId;

// The screen model, then the typed text.
std::string blankPadding(101, ' ');
DisplayLine titleLine;
std::vector<DisplayLine> leftDataLines(7);
std::vector<DisplayLine> rightDataLines(7);
std::vector<DisplayLine> leftLabelLines(7);
std::vector<DisplayLine> rightLabelLines(7);
std::string scratchpadLine;
std::string scratchpadInput;

// The waypoint the RAD NAV key took last and the radio entry.
Waypoint selectedWaypoint;
RadioFrequency radioEntry;

// The fifteen checklists, filled at start-up.
std::vector<std::vector<ChecklistItem>> checklists;
