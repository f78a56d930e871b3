#include "pages/cockpit_nav_page.h"

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "pages/page_list.h"
#include "simlink/key_events.h"
#include "simlink/simvars.h"

void initPanelWindows() {
    panelWindows.clear();
    panelWindows.push_back({"MAIN PNL", 0});
    panelWindows.push_back({"RADIOS", 50});
    panelWindows.push_back({"GPS", 225});
    panelWindows.push_back({"THROTTLE", 10});
    panelWindows.push_back({"OVERHEAD", 250});
    panelWindows.push_back({"GEAR PNL", 260});
    panelWindows.push_back({"CLOCK", 270});
    panelWindows.push_back({"GLASS PNL", 200});
    panelWindows.push_back({"PFD", 500});
    panelWindows.push_back({"MFD", 501});
    panelWindows.push_back({"PRI ECAMS", 502});
    panelWindows.push_back({"SEC ECAMS", 503});
    panelWindows.push_back({"MCDU", mcduPanelWindowId});
}

void drawCockpitNavPage() {
    titleLine.text = "COCKPIT NAV";
    const auto n = static_cast<int32_t>(panelWindows.size());
    // Without the list (start-up has not run) the page is its title alone.
    if (n == 0) {
        return;
    }
    cockpitNavLastSubPage = listLastSubPage(n);
    cockpitNavSubPage = listStepBack(cockpitNavSubPage, n);
    rightLabelLines[1].text = subPageCounter(cockpitNavSubPage, cockpitNavLastSubPage);

    sendKeyEvent(panelWindowEvent, cockpitNavPanelIdent);

    for (int32_t k = 1; k <= linesPerSubPage; ++k) {
        const int32_t item = listItemOnLine(cockpitNavSubPage, k, n);
        if (item != 0) {
            leftDataLines[k].text = panelWindows[item - 1].name;
        }
    }

    // A left key calls up the window beside it and is consumed, also beside an empty line; the
    // right keys stay pending for the next page.
    if (pendingLineKey >= 1 && pendingLineKey <= 6) {
        const int32_t i = cockpitNavSubPage * linesPerSubPage + pendingLineKey - 1;
        if (i < n) {
            sendKeyEvent(panelWindowEvent, panelWindows[i].panelId);
        }
        pendingLineKey = lineKeyNone;
    }

    scratchpadLine = scratchpadWindow(scratchpadInput, scratchpadWidth);
}
