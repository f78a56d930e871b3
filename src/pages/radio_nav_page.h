// RADIO NAV: the active and standby frequencies of NAV1, NAV2 and ADF1 as the simulator reports
// them, the entry of a VOR or ADF frequency on R1 and the tuning of a radio to it on R3 to R6.
// The page also defines prepareRadioEntry (declared in display/keyboard.h), with which the RAD NAV
// key takes the navaid of a waypoint selected on ROUTE PROGRESS or STBY F-PLN as the entry.
#pragma once

void drawRadioNavPage();
