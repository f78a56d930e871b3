// The bench's reading of which page the unit shows. The bench sees the unit only as the
// simulator does, through its text elements, so it tells the page by its title (INIT by its
// labels, its title being the aircraft model); a unit that is on but shows nothing it knows is
// named by its title text.
#pragma once

#include <string>
#include <vector>

#include "gauge_host.h"

// "off", "3 INIT", "9 ROUTE PROGRESS", "14 CHECKLIST", or "? (empty screen)" and "? TITLE" when
// the screen names no page the bench knows.
std::string shownPageName(const std::vector<ScreenElement>& elements, bool unitOn);

// Whether the screen is the INIT page's (the one page on which ON OFF switches the unit off).
bool screenShowsInitPage(const std::vector<ScreenElement>& elements);
