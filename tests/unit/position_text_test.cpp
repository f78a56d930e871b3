#include "flightplan/position_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/builders.h"

TEST(FormatWorldPosition, WritesDmsWithHemispheresAndASignedAltitude) {
    struct Case {
        double latitude, longitude, altitude;
        const char* expected;
    };
    const Case cases[] = {
        {47.426144, -122.308889, 433, "N47* 25' 34.12\",W122* 18' 32.00\",+000433.00"},
        {0, 0, 0, "N0* 0'  0.00\",E0* 0'  0.00\",+000000.00"},
        // 10.1 is a hair below 10 degrees 6 minutes: nothing carries into the next minute.
        {10.1, -0.5, -12.5, "N10* 5' 59.99\",W0* 30'  0.00\",-00012.50"},
        {-0.0001, 179.99999, 35000, "S0* 0'  0.36\",E179* 59' 59.96\",+035000.00"},
        {-33.946111, 151.177222, 21, "S33* 56' 46.00\",E151* 10' 38.00\",+000021.00"},
        {0, 0, 1234567.891, "N0* 0'  0.00\",E0* 0'  0.00\",+1234567.89"}, // wider than nine
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatWorldPosition(positionAt(c.latitude, c.longitude, c.altitude)), c.expected)
            << c.latitude << "," << c.longitude << "," << c.altitude;
    }
}

TEST(FormatDms, SignedTextAndHemisphereLetters) {
    EXPECT_EQ(formatDms(-47.5), "-47* 30'  0.00\"");
    EXPECT_EQ(formatDms(0.0), "0* 0'  0.00\"");
    EXPECT_EQ(formatDmsLatitude(-47.5), "S47* 30'  0.00\"");
    EXPECT_EQ(formatDmsLatitude(47.5), "N47* 30'  0.00\"");
    EXPECT_EQ(formatDmsLongitude(-8.25), "W8* 15'  0.00\"");
    EXPECT_EQ(formatDmsLongitude(8.25), "E8* 15'  0.00\"");
    // Seconds that would round up to 60.00 are capped at 59.99 of the same minute.
    EXPECT_EQ(formatDms(1 + 59.999 / 3600), "1* 0' 59.99\"");
}

TEST(DmsToDegrees, ReadsHemisphereDegreesMinutesAndSeconds) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"N47* 25' 34.12\"", 47 + 25 / 60.0 + 34.12 / 3600},
        {"W122* 18' 32.00\"", -(122 + 18 / 60.0 + 32 / 3600.0)},
        {"S33* 56' 46.00\"", -(33 + 56 / 60.0 + 46 / 3600.0)},
        {"s33* 56' 46.00\"", -(33 + 56 / 60.0 + 46 / 3600.0)},
        {"N47 25' 34.12\"", 47 + 25 / 60.0 + 34.12 / 3600}, // no degree mark
        {"E8\xB0 30'  0.00\"", 8.5},                        // another mark merely ends the number
        {"N47 30", 47.5}, // no apostrophe: seconds read from the whole text, which gives 0
        {"w0* 30'  0.00\"", -0.5},
        {"X10* 30' 0\"", 10.5}, // any other letter keeps the value positive
        {"N47", 0.0},           // no blank
        {"S47", 0.0},           // no blank: the hemisphere is not applied either
        {"", 0.0},
        // A blank first: no degrees text; the minutes and the seconds both read the whole text.
        {" 5 30", 5 / 60.0 + 5 / 3600.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(dmsToDegrees(c.text), c.expected, 1e-12) << c.text;
    }
}

TEST(ParseWorldPosition, ReadsBackTheWrittenFields) {
    const std::string written = "N47* 25' 34.12\",W122* 18' 32.00\",+000433.00";
    EXPECT_NEAR(parseLatitude(written), 47.4261444, 1e-7);
    EXPECT_NEAR(parseLongitude(written), -122.3088889, 1e-7);
    EXPECT_DOUBLE_EQ(parseAltitude(written), 433.0);

    EXPECT_DOUBLE_EQ(parseAltitude("N0* 0'  0.00\",E0* 0'  0.00\",-00012.50"), -12.5);
    EXPECT_DOUBLE_EQ(parseAltitude("S0* 0'  0.36\",E179* 59' 59.96\",+035000.00"), 35000.0);
    EXPECT_DOUBLE_EQ(parseAltitude("1500"), 1500.0);

    // One comma: the longitude is everything after it; none: the whole text.
    EXPECT_DOUBLE_EQ(parseLongitude("N1* 0' 0\",W2* 30' 0\""), -2.5);
    EXPECT_DOUBLE_EQ(parseLongitude("W2* 30' 0\""), -2.5);
    EXPECT_DOUBLE_EQ(parseLatitude("S1* 30' 0\""), -1.5);

    // An empty element reads as all zero.
    EXPECT_EQ(parseLatitude(""), 0.0);
    EXPECT_EQ(parseLongitude(""), 0.0);
    EXPECT_EQ(parseAltitude(""), 0.0);
}

TEST(ParseWorldPosition, RoundTripsWithinTheWrittenPrecision) {
    const Waypoint cases[] = {positionAt(51.4775, -0.461389, 83),
                              positionAt(-33.946111, 151.1772, 21), positionAt(0, -179.75, -40.25)};
    for (const Waypoint& w : cases) {
        const std::string text = formatWorldPosition(w);
        EXPECT_NEAR(parseLatitude(text), w.latitude, 0.01 / 3600) << text;
        EXPECT_NEAR(parseLongitude(text), w.longitude, 0.01 / 3600) << text;
        EXPECT_NEAR(parseAltitude(text), w.altitude, 0.005) << text;
    }
}

TEST(KindNames, PlanFileNamesOfEveryKind) {
    const char* names[] = {"Airport", "Intersection", "VOR",  "NDB", "ILS",
                           "ANY",     "RADNAV",       "ACFT", "--"};
    for (int32_t kind = 0; kind <= 8; ++kind) {
        EXPECT_EQ(plnKindName(kind), names[kind]) << kind;
        EXPECT_EQ(plnKindIndex(plnKindName(kind)), kind) << kind; // written kinds read back
    }
}

TEST(KindNames, ReadingPlanAndRouteFileTypeNames) {
    struct Case {
        const char* text;
        int32_t plnKind;
        int32_t navDataKind;
    };
    const Case cases[] = {
        {"Airport", 0, 8},      {"airport", 0, 8},      {"AIRPORT", 0, 8},
        {"Intersection", 1, 8}, {"intersection", 1, 8}, {"INTERSECTION", 1, 8},
        {"vordme", 8, 2},       {"VorTac", 8, 2},       {"DME", 8, 2},
        {"APT", 0, 0},          {"ISEC", 1, 1},         {"VOR", 2, 2},
        {"NDB", 3, 3},          {"ILS", 4, 4},          {"ANY", 5, 5},
        {"RADNAV", 6, 6},       {"ACFT", 7, 7},         {"--", 8, 8},
        {"vor", 8, 8},          {"Apt", 8, 8},          {"", 8, 8},
        {"User", 8, 8},         {"VOR ", 8, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plnKindIndex(c.text), c.plnKind) << c.text;
        EXPECT_EQ(navDataKindIndex(c.text), c.navDataKind) << c.text;
    }
}

namespace {

TEST(WorldPositionNegativeZero, IsWrittenAsZero) {
    Waypoint w;
    w.altitude = -0.0;
    EXPECT_EQ(formatWorldPosition(w), "N0* 0'  0.00\",E0* 0'  0.00\",+000000.00");
}

} // namespace

// The numbers of the position text are those of printf's "%d* %d' %5.2f\"" and "%09.2f",
// rounding included, for values on and around the rounding boundaries and far outside any
// position.
TEST(FormatWorldPosition, NumbersAreThoseOfThePrintfFormats) {
    std::vector<double> values = {0.0,    0.005,  0.125,     0.135,   1.005,    2.675,
                                  59.985, 59.995, 99999.995, -0.001,  -0.005,   -5.5,
                                  1e15,   -1e300, 1e300,     0.00001, -99999.9, 33000.0};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> any(-200000.0, 200000.0);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(any(random));
        values.push_back(std::round(any(random)) / 1000.0); // exact thousandths: ties
    }
    char expected[512];
    for (const double value : values) {
        std::snprintf(expected, sizeof(expected), "%09.2f", value);
        Waypoint w;
        w.altitude = value;
        const std::string position = formatWorldPosition(w);
        const std::string altitude = position.substr(position.rfind(',') + 1);
        EXPECT_EQ(altitude, (value >= 0 ? "+" : "") + std::string(expected)) << value;

        const double seconds = std::fmod(std::fabs(value), 59.99);
        const double degreesValue = 12.0 + 34.0 / 60.0 + seconds / 3600.0;
        const double minutesAndFraction = (degreesValue - 12) * 60.0;
        const int minutes = static_cast<int>(minutesAndFraction);
        double secondsValue = (minutesAndFraction - minutes) * 60.0;
        secondsValue = secondsValue > 59.99 ? 59.99 : secondsValue;
        std::snprintf(expected, sizeof(expected), "12* %d' %5.2f\"", minutes, secondsValue);
        EXPECT_EQ(formatDms(degreesValue), expected) << degreesValue;
    }
}
