// [SECTION] The RAD NAV key's entry
// [SECTION] The page
#include "pages/radio_nav_page.h"

#include <string>
#include <vector>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/records.h"
#include "navdata/nav_database.h"
#include "pages/page_list.h"
#include "pages/radio_frequencies.h"
#include "text/text_helpers.h"

// [SECTION] The RAD NAV key's entry -------------------------------------------------------------

void prepareRadioEntry() {
    if (pendingLineKey == lineKeyNone) {
        radioEntry.set(0, "", kindAny);
        return;
    }
    // The plan lists keep a left key pending as their selection. ROUTE PROGRESS starts its list
    // at plan entry 1, STBY F-PLN at entry 0; a right key names the row key - 6 of the next
    // sub-page by the same count.
    const std::vector<Waypoint>* waypoints = nullptr;
    int32_t index = planListSubPage * linesPerSubPage + pendingLineKey;
    if (currentPage == pageRouteProgress) {
        waypoints = &activePlan.waypoints;
    } else if (currentPage == pageStandbyPlan) {
        waypoints = &standbyPlan.waypoints;
        index -= 1;
    }
    if (waypoints != nullptr) {
        if (index < 0 || index >= static_cast<int32_t>(waypoints->size())) {
            // The line shows no waypoint.
            radioEntry.set(0, "", kindAny);
            return;
        }
        selectedWaypoint = resolveWaypoint((*waypoints)[static_cast<size_t>(index)]);
    }
    // On any other page the waypoint taken at the last RAD NAV press serves again.
    radioEntry.set(selectedWaypoint.frequency, selectedWaypoint.ident,
                   clampNavKind(selectedWaypoint.kind));
    // The pending key stays: the page's first frame decides what becomes of it.
}

// [SECTION] The page ----------------------------------------------------------------------------

namespace {

// R1: a typed VOR frequency, else a typed ADF frequency. Text that is neither stays.
void takeTypedEntry() {
    if (pendingLineKey != 7) {
        return;
    }
    const double mhz = parseNavFrequency(scratchpadInput);
    if (mhz != 0.0) {
        radioEntry.set(truncToInt32(mhz * 10000), "", kindVor);
        scratchpadInput.clear();
        return;
    }
    const double khz = parseAdfFrequency(scratchpadInput);
    if (khz != 0.0) {
        radioEntry.set(truncToInt32(khz * 10), "", kindNdb);
        scratchpadInput.clear();
    }
}

// The entry's kind as the page acts on it. A VOR or NDB whose frequency nobody knows (0 in the
// plan and not in the database) is nothing to tune: like an airport's, its entry shows no
// frequency, offers no targets, takes no typed text and leaves the line keys pending.
int32_t entryKind() {
    const int32_t kind = radioEntry.kindValue();
    if ((kind == kindVor || kind == kindNdb) && radioEntry.freq == 0) {
        return kindAirport;
    }
    return kind;
}

// The tuned record takes the entry whole, ident and kind included, so that it shows the station
// for as long as the simulator reports its frequency.
void tuneNav() {
    switch (pendingLineKey) {
    case 9:
        nav1Active = radioEntry;
        setNav1Active(nav1Active.MHzValue());
        break;
    case 10:
        nav1Standby = radioEntry;
        setNav1Standby(nav1Standby.MHzValue());
        break;
    case 11:
        nav2Active = radioEntry;
        setNav2Active(nav2Active.MHzValue());
        break;
    case 12:
        nav2Standby = radioEntry;
        setNav2Standby(nav2Standby.MHzValue());
        break;
    default:
        break;
    }
    pendingLineKey = lineKeyNone;
}

void tuneAdf() {
    switch (pendingLineKey) {
    case 11:
        adf1Active = radioEntry;
        setAdfActive(adf1Active.kHzValue());
        break;
    case 12:
        adf1Standby = radioEntry;
        setAdfStandby(adf1Standby.kHzValue());
        break;
    default:
        break;
    }
    pendingLineKey = lineKeyNone;
}

} // namespace

void drawRadioNavPage() {
    titleLine.text = "RADIO NAV";
    readRadioFrequencies();

    rightDataLines[1].text = entryField("", 3);
    rightDataLines[1] = colourLine(rightDataLines[1], colourCyan);
    rightLabelLines[1].text = "FREQ";

    leftLabelLines[1].text = "VOR1/ACTV";
    leftLabelLines[2].text = "VOR1/STBY";
    leftLabelLines[3].text = "VOR2/ACTV";
    leftLabelLines[4].text = "VOR2/STBY";
    leftLabelLines[5].text = "ADF/ACTV";
    leftLabelLines[6].text = "ADF/STBY";
    leftDataLines[1].text = nav1Active.navText();
    leftDataLines[2].text = nav1Standby.navText();
    leftDataLines[3].text = nav2Active.navText();
    leftDataLines[4].text = nav2Standby.navText();
    leftDataLines[5].text = adf1Active.adfText();
    leftDataLines[6].text = adf1Standby.adfText();

    if (clearPressed == 1) {
        scratchpadInput.clear();
        pendingLineKey = lineKeyNone;
        clearPressed = 0;
    }

    // The texts show the entry as it stood at the start of the frame; an entry made below shows
    // from the next frame on.
    const int32_t kind = entryKind();
    if (kind == kindVor) {
        rightLabelLines[1].text = "VOR/FREQ";
        rightDataLines[1].text = "[" + radioEntry.navText() + "]";
        rightDataLines[3].text = "VOR1/ACTV<-";
        rightDataLines[4].text = "VOR1/STBY<-";
        rightDataLines[5].text = "VOR2/ACTV<-";
        rightDataLines[6].text = "VOR2/STBY<-";
    } else if (kind == kindNdb) {
        rightLabelLines[1].text = "NDB/FREQ";
        rightDataLines[1].text = "[" + radioEntry.adfText() + "]";
        rightDataLines[5].text = "ADF/ACTV<-";
        rightDataLines[6].text = "ADF/STBY<-";
    }

    // While the scratchpad holds text every line key goes to the entry: the radios are tuned
    // only from an empty scratchpad. An airport, intersection or ILS entry, or a navaid of no
    // known frequency, takes no text and leaves the keys pending.
    if ((kind == kindAny || kind == kindVor || kind == kindNdb) && !scratchpadInput.empty()) {
        takeTypedEntry();
        pendingLineKey = lineKeyNone;
    }
    if (entryKind() == kindVor) {
        tuneNav();
    } else if (entryKind() == kindNdb) {
        tuneAdf();
    }

    scratchpadLine = scratchpadWindow(scratchpadInput, scratchpadWidth);
}
