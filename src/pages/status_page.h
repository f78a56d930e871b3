// STATUS: three sub-pages chosen by statusSubPage. Sub-page 0 (drawn here) shows the aircraft's
// position, altitude, airspeed, the UTC and local times, the weights and the take-off and
// reference speeds for a chosen flap setting; 1 shows the exterior lights, 2 flap and gear
// agreement.
#pragma once

#include <cstdint>
#include <string>

void drawStatusPage();

// "N%d %3.2f'" of the whole degrees and the decimal minutes ("S" below 0): 47.5 is "N47 30.00'".
std::string formatLatitude(double latitude);
// As the latitude, with "E" and "W": -122.309 is "W122 18.54'".
std::string formatLongitude(double longitude);

// V1, VR and V2 for a flap setting of 1 to 3 (a setting outside them counts as the nearest), and
// VREF with full flaps, in knots: straight lines in the aircraft weight in pounds, continued
// beyond 100,000 and 190,000 lb without a bound.
double v1ByWeight(double weightLb, int32_t flapSetting);
double vrByWeight(double weightLb, int32_t flapSetting);
double v2ByWeight(double weightLb, int32_t flapSetting);
double vrefByWeight(double weightLb);
