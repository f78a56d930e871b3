// Arbitrary text through the position parsers (parseLatitude, parseLongitude, parseAltitude,
// dmsToDegrees), and the values read, when finite, written back with formatWorldPosition and read
// again: the written text must give the same position to within the rounding of its seconds and
// hundredths of a foot. The first 24 bytes, taken as three doubles (infinities and NaN
// included), also go through the formatters, which must not fail on any value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "flightplan/position_text.h"
#include "flightplan/records.h"

namespace {

// A degrees value below this magnitude has whole degrees that an int holds.
constexpr double roundTripLimit = 1.0e9;

bool near(double expected, double actual, double tolerance) {
    return std::fabs(expected - actual) <= tolerance + std::fabs(expected) * 1.0e-14;
}

void checkRoundTrip(double latitude, double longitude, double altitude) {
    Waypoint w;
    w.latitude = latitude;
    w.longitude = longitude;
    w.altitude = altitude;
    const std::string text = formatWorldPosition(w);
    // Seconds are written with two decimals (and held at 59.99): one hundredth of a second.
    const double angleTolerance = 0.0101 / 3600.0 + 1.0e-9;
    if (std::fabs(latitude) < roundTripLimit &&
        !near(latitude, parseLatitude(text), angleTolerance)) {
        __builtin_trap();
    }
    if (std::fabs(longitude) < roundTripLimit &&
        !near(longitude, parseLongitude(text), angleTolerance)) {
        __builtin_trap();
    }
    if (!near(altitude, parseAltitude(text), 0.0051)) {
        __builtin_trap();
    }
}

double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double latitude = parseLatitude(text);
    const double longitude = parseLongitude(text);
    const double altitude = parseAltitude(text);
    const double degrees = dmsToDegrees(text);
    checkRoundTrip(finiteOrZero(latitude), finiteOrZero(longitude), finiteOrZero(altitude));
    checkRoundTrip(finiteOrZero(degrees), finiteOrZero(-degrees), finiteOrZero(-altitude));

    if (size >= 3 * sizeof(double)) {
        double raw[3];
        std::memcpy(raw, data, sizeof raw);
        Waypoint w;
        w.latitude = raw[0];
        w.longitude = raw[1];
        w.altitude = raw[2];
        const std::string written = formatWorldPosition(w);
        parseLatitude(written);
        parseLongitude(written);
        parseAltitude(written);
        formatDms(raw[0]);
        if (std::isfinite(raw[0]) && std::isfinite(raw[1]) && std::isfinite(raw[2])) {
            checkRoundTrip(raw[0], raw[1], raw[2]);
        }
    }
    return 0;
}
