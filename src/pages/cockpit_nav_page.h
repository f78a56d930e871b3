// COCKPIT NAV: the aircraft's cockpit panel windows by name, six a sub-page; a left line key
// calls up the panel window beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One panel window of the aircraft: the name the page shows (at most 12 characters fit a data
// line) and the host's panel-window ident, sent with the panel-window event.
struct PanelEntry {
    std::string name;
    int32_t panelId = 0;
};

// The panel windows in the order the page lists them; empty until initPanelWindows has run.
extern std::vector<PanelEntry> panelWindows;

// Sent with the panel-window event on every frame the list is shown.
constexpr int32_t cockpitNavPanelIdent = 11000;

// Fills panelWindows with the aircraft's thirteen panel windows; it empties the list first, so
// running it again does not duplicate them.
void initPanelWindows();

void drawCockpitNavPage();
