// INIT: the aircraft, the navigation database and the stored routes found at start-up, and the
// cruise speed and level entries.
#pragma once

void drawInitPage();
