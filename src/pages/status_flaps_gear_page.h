// STATUS 3/3: the slat, flap, flap-handle and gear positions by name, and whether the surfaces
// agree with the flap handle and the three legs with the gear handle.
#pragma once

#include <cstdint>

#include "pages/status_flaps_gear.h"

void drawStatusFlapsGearPage();

// The position index of a slat angle (0, 1, 2 or 4) and of a flap angle (0 to 4), in degrees; an
// angle that is not a number is index 4.
int32_t slatIndex(double angle);
int32_t flapIndex(double angle);
