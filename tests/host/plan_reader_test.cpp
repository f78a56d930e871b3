#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host_os.h"
#include "plan_reader.h"

namespace {

// The three figures are compared only when readable is true, so the zeros in the rejected rows
// mean nothing.
struct PositionCase {
    const char* text;
    bool readable;
    double latitude;
    double longitude;
    double altitude;
};

// South and west negate the whole sum, not just the degrees: 33 degrees 56 minutes 46 seconds
// south is -(33 + 56/60 + 46/3600), about -33.946. The divisor is 60.0 because 25 / 60 in integers
// would be 0.
TEST(PlanReaderTest, WorldPositionsReadAsSignedDegreesAndFeet) {
    const PositionCase cases[] = {
        {"N47* 25' 34.12\",W122* 18' 32.00\",+000433.00", true, 47 + 25 / 60.0 + 34.12 / 3600,
         -(122 + 18 / 60.0 + 32.0 / 3600), 433},
        {"S33* 56' 46.00\",E151* 10' 38.00\",+000021.00", true, -(33 + 56 / 60.0 + 46.0 / 3600),
         151 + 10 / 60.0 + 38.0 / 3600, 21},
        {"N48* 27'  0.00\",E11* 22'  0.00\",+011000.00", true, 48.45, 11 + 22 / 60.0, 11000},
        {"N0* 0'  0.00\",E0* 0'  0.00\",-00012.50", true, 0, 0, -12.5},
        {"N90* 0'  0.00\",W180* 0'  0.00\",+000000.00", true, 90, -180, 0},
        {"E47* 25' 34.12\",W122* 18' 32.00\",+000433.00", false, 0, 0, 0}, // E is no latitude
        {"N47* 25' 34.12\",N122* 18' 32.00\",+000433.00", false, 0, 0, 0}, // N is no longitude
        {"N47* 60' 34.12\",W122* 18' 32.00\",+000433.00", false, 0, 0, 0}, // 60 minutes
        {"N47* 25' 34.12,W122* 18' 32.00\",+000433.00", false, 0, 0, 0},   // no second mark
        {"N47 25' 34.12\",W122* 18' 32.00\",+000433.00", false, 0, 0, 0},  // no degree mark
        {"N91* 0'  0.00\",W122* 18' 32.00\",+000433.00", false, 0, 0, 0},  // beyond the pole
        {"N47* 25' 34.12\",W122* 18' 32.00\"", false, 0, 0, 0},            // no altitude
        {"N47* 25' 34.12\",W122* 18' 32.00\",high", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const PositionCase& c : cases) {
        // The outputs start at -1, which no readable row expects, so a value the parser leaves
        // unwritten fails the comparison.
        double latitude = -1;
        double longitude = -1;
        double altitude = -1;
        ASSERT_EQ(parseWorldPosition(c.text, latitude, longitude, altitude), c.readable) << c.text;
        if (c.readable) {
            // The tolerance leaves room for rounding, should the parser add degrees, minutes and
            // seconds in another order than the table does.
            EXPECT_NEAR(latitude, c.latitude, 1e-9) << c.text;
            EXPECT_NEAR(longitude, c.longitude, 1e-9) << c.text;
            EXPECT_DOUBLE_EQ(altitude, c.altitude) << c.text;
        }
    }
}

struct DecodeCase {
    const char* text;
    const char* decoded;
};

// Decoded output must not be decoded again: in the fourth row the leading entity becomes an
// ampersand, and the lt; behind it stays as text. Numeric entities count in decimal (38) or
// hexadecimal (3C). The UTF-8 pair C3 BC becomes the single byte FC.
TEST(PlanReaderTest, EntitiesAndEightBitCharactersAreDecoded) {
    const DecodeCase cases[] = {
        {"A&amp;B", "A&B"},
        {"&lt;EDDF&gt;", "<EDDF>"},
        {"&quot;X&quot; &apos;Y&apos;", "\"X\" 'Y'"},
        {"&amp;lt;", "&lt;"}, // decoded once only
        {"&#38;&#x3C;", "&<"},
        {"M\xC3\xBC"
         "NCHEN",
         "M\xFCNCHEN"},                     // the gauge writes byte 0xFC as U+00FC
        {"&nbsp; & &amp", "&nbsp; & &amp"}, // unknown or unterminated: as it stands
        {"plain", "plain"},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(decodeXmlText(c.text), c.decoded) << c.text;
    }
}

// A plan as the gauge writes it: the header (with a departure and destination position that are
// not waypoints), then the elements.
const char* const planText = R"(<?xml version="1.0" encoding="UTF-8"?>

<SimBase.Document Type="AceXML" version="1,0">
    <Descr>AceXML Document</Descr>
    <FlightPlan.FlightPlan>
        <Title>EDDF to EDDM</Title>
        <DepartureLLA>N1* 0'  0.00",E1* 0'  0.00",+000000.00</DepartureLLA>
        <DestinationLLA>N2* 0'  0.00",E2* 0'  0.00",+000000.00</DestinationLLA>
        <ATCWaypoint id="EDDF">
            <ATCWaypointType>Airport</ATCWaypointType>
            <WorldPosition>N50* 1' 59.99",E8* 34' 14.00",+000364.00</WorldPosition>
            <ICAO>
                <ICAOIdent>EDDF</ICAOIdent>
            </ICAO>
        </ATCWaypoint>
        <ATCWaypoint id="A&amp;B">
            <ATCWaypointType>Intersection</ATCWaypointType>
            <WorldPosition>N49* 54' 18.00",E8* 58' 54.00",+008000.00</WorldPosition>
            <ATCAirway>UL607</ATCAirway>
            <ICAO>
                <ICAORegion>ED</ICAORegion>
                <ICAOIdent>A&amp;B</ICAOIdent>
            </ICAO>
        </ATCWaypoint>
        <ATCWaypoint id="DKB">
            <ATCWaypointType>VOR</ATCWaypointType>
            <WorldPosition>N49* 8' 32.50",E10* 14' 16.40",+033000.00</WorldPosition>
        </ATCWaypoint>
        <ATCWaypoint id="EDDM">
            <ATCWaypointType>Airport</ATCWaypointType>
            <WorldPosition>S48* 21' 13.62",W11* 47'  9.91",+001487.00</WorldPosition>
            <ICAO>
                <ICAOIdent>EDDM</ICAOIdent>
            </ICAO>
        </ATCWaypoint>
    </FlightPlan.FlightPlan>
</SimBase.Document>
)";

// DKB has no ICAO block, so its ident has to come from the id attribute. Its latitude is 49 + 8/60
// + 32.5/3600, about 49.14236. The header's two positions must not turn up as points.
TEST(PlanReaderTest, WaypointsComeInFileOrderWithIdentsAndPositions) {
    const auto points = parsePlanText(planText);
    ASSERT_TRUE(points.has_value());
    // Asserted before the loop, which indexes four points and would run past the end of a shorter
    // list.
    ASSERT_EQ(points->size(), 4u);
    const GpsPoint expected[] = {
        {"EDDF", 50 + 1 / 60.0 + 59.99 / 3600, 8 + 34 / 60.0 + 14.0 / 3600, 364},
        {"A&B", 49 + 54 / 60.0 + 18.0 / 3600, 8 + 58 / 60.0 + 54.0 / 3600, 8000},
        {"DKB", 49 + 8 / 60.0 + 32.5 / 3600, 10 + 14 / 60.0 + 16.4 / 3600, 33000}, // id, no ICAO
        {"EDDM", -(48 + 21 / 60.0 + 13.62 / 3600), -(11 + 47 / 60.0 + 9.91 / 3600), 1487},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*points)[i].ident, expected[i].ident) << i;
        EXPECT_NEAR((*points)[i].latitude, expected[i].latitude, 1e-9) << i;
        EXPECT_NEAR((*points)[i].longitude, expected[i].longitude, 1e-9) << i;
        EXPECT_DOUBLE_EQ((*points)[i].altitude, expected[i].altitude) << i;
    }
}

// One bad element costs the whole plan instead of being dropped from the list, so a caller cannot
// mistake a plan with a gap for a complete one.
TEST(PlanReaderTest, BrokenElementsMakeTheWholePlanUnreadable) {
    const char* broken[] = {
        // no WorldPosition
        "<ATCWaypoint id=\"X\"><ICAO><ICAOIdent>X</ICAOIdent></ICAO></ATCWaypoint>",
        // a WorldPosition that does not read
        "<ATCWaypoint id=\"X\"><WorldPosition>here</WorldPosition></ATCWaypoint>",
        // not closed
        "<ATCWaypoint id=\"X\"><WorldPosition>N1* 0' 0.00\",E1* 0' 0.00\",+0</WorldPosition>",
    };
    for (const char* text : broken) {
        EXPECT_FALSE(parsePlanText(text).has_value()) << text;
    }
    // With no waypoint elements the text still reads: there is a value, and it is an empty list.
    const auto none = parsePlanText("<SimBase.Document></SimBase.Document>\n");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

// A plan of many elements, longer than the blocks it is read in, so that tags and elements lie
// across their boundaries; padding of every length between the elements moves them about.
TEST(PlanReaderTest, ALongPlanIsReadAsItStreams) {
    std::string text = "<FlightPlan.FlightPlan>\n";
    for (int i = 0; i < 5000; ++i) {
        const std::string ident = "P" + std::to_string(i);
        text += std::string(static_cast<size_t>(i % 97), ' ') + "<ATCWaypoint id=\"" + ident +
                "\">\n<ATCWaypointType>Intersection</ATCWaypointType>\n<WorldPosition>N" +
                std::to_string(i % 90) + "* 0' 0.00\",E1* 0' 0.00\",+000100.00</WorldPosition>\n" +
                "<ICAO><ICAOIdent>" + ident + "</ICAOIdent></ICAO>\n</ATCWaypoint>\n";
    }
    text += "</FlightPlan.FlightPlan>\n";
    ASSERT_GT(text.size(), 4u * 64 * 1024);
    const auto points = parsePlanText(text);
    ASSERT_TRUE(points.has_value());
    ASSERT_EQ(points->size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        EXPECT_EQ((*points)[i].ident, "P" + std::to_string(i)) << i;
        EXPECT_DOUBLE_EQ((*points)[i].latitude, i % 90) << i;
    }
    // An element not closed at the very end makes the whole plan unreadable.
    EXPECT_FALSE(parsePlanText(text + "<ATCWaypoint id=\"X\">").has_value());
}

TEST(PlanReaderTest, FilesAreReadWholeAndMissingOnesGiveNothing) {
    const std::string folder = makeTemporaryFolder("plan-reader-");
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/_temp.pln";
    {
        // Binary mode writes the bytes just as planText has them. The enclosing block closes the
        // stream, so the text is fully written before readPlanFile opens the path.
        std::ofstream file(path, std::ios::binary);
        file << planText;
    }
    const auto points = readPlanFile(path);
    ASSERT_TRUE(points.has_value());
    EXPECT_EQ(points->size(), 4u);
    EXPECT_FALSE(readPlanFile(folder + "/missing.pln").has_value());
    EXPECT_FALSE(readPlanFile(folder).has_value()); // a folder
    EXPECT_FALSE(readPlanFile("").has_value());     // a path that maps to nothing
    removeFolderTree(folder);
}

} // namespace
