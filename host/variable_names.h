// The simulator variables the bench itself moves, by the name the gauge asks for (any spelling
// the gauge uses normalises to the same variable).
#pragma once

constexpr const char* latitudeName = "A:PLANE LATITUDE, degrees";
constexpr const char* longitudeName = "A:PLANE LONGITUDE, degrees";
constexpr const char* gpsLatitudeName = "A:GPS POSITION LAT, degrees";
constexpr const char* gpsLongitudeName = "A:GPS POSITION LON, degrees";
constexpr const char* trueHeadingName = "A:PLANE HEADING DEGREES TRUE, degrees";
constexpr const char* magneticHeadingName = "A:PLANE HEADING DEGREES MAGNETIC, degrees";
constexpr const char* airspeedName = "A:AIRSPEED INDICATED, knots";
constexpr const char* fuelName = "A:FUEL TOTAL QUANTITY WEIGHT, pounds";
constexpr const char* totalWeightName = "A:TOTAL WEIGHT, pounds";
constexpr const char* zuluTimeName = "P:ZULU TIME, Seconds";
constexpr const char* nav1ActiveName = "A:NAV1 ACTIVE FREQUENCY, MHz";
constexpr const char* nav1StandbyName = "A:NAV1 STANDBY FREQUENCY, MHz";
constexpr const char* nav2ActiveName = "A:NAV2 ACTIVE FREQUENCY, MHz";
constexpr const char* nav2StandbyName = "A:NAV2 STANDBY FREQUENCY, MHz";
constexpr const char* adfActiveName = "A:ADF1 ACTIVE FREQUENCY, KHz";
constexpr const char* adfStandbyName = "A:ADF1 STANDBY FREQUENCY, KHz";
