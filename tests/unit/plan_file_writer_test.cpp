/*
 * Checks how the active plan becomes a .pln file on disk. Tests fill the global activePlan, call
 * saveActivePlanAsPln, which writes to the path in the global tempPlnPath, and read the raw bytes
 * back through the host folder. The expected text comes from a reference file, from literals, or
 * from the line builders chained header, waypoints, footer, each appending to the list it is
 * given. Failure cases check that a save returns false, keeps the earlier file and leaves no part
 * file of its own. The last two suites test the text conversions alone and need no folder or plan.
 */
#include "flightplan/plan_file_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bench_system.h"
#include "support/builders.h"
#include "support/temp_folder.h"

namespace {

// The ident ACFT is what a later test searches for to show that these entries get no element in
// the file.
Waypoint presentPosition(double latitude, double longitude) {
    return waypointAt("ACFT", kindPresentPosition, latitude, longitude, 1500);
}

// An active plan as the commit builds it: the present-position entry first, then the route with
// the destination last. A second present-position entry stands in the middle of the list.
FlightPlan severalKindsPlan() {
    FlightPlan plan;
    plan.cruiseAltitude = 33000;
    plan.departure = waypointAt("EGLL", kindAirport, 51.5, -0.375, 83, "LONDON HEATHROW");
    plan.destination = waypointAt("LFPG", kindAirport, 49.0, 2.5, 392, "CHARLES DE GAULLE");
    // Title and description differ on purpose from the text built out of the idents, so a header
    // that copied these fields would be noticed.
    plan.title = "Some other title";
    plan.descr = "Some other description";
    plan.fpType = "IFR";
    plan.routeType = "HighAlt";
    plan.departurePosition = "27R";
    plan.departureName = "Heathrow";
    plan.destinationName = "Charles de Gaulle";
    // The sixth argument is the region and the seventh the airway. The VOR and the NDB have no
    // airway, while the intersection and the destination have one; the destination's region must
    // not reach the file because it is an airport.
    plan.waypoints = {
        presentPosition(51.4, -0.4),
        waypointAt("DVR", kindVor, 51.125, 1.375, 21000, "EG"),
        waypointAt("KONAN", kindIntersection, 51.0625, 2.0, 33000, "EB", "UL607"),
        presentPosition(51.0, 2.1),
        waypointAt("BT", kindNdb, 49.875, 2.125, 11000.5, "LF"),
        waypointAt("LFPG", kindAirport, 49.0, 2.5, 392, "CHARLES DE GAULLE", "UN859"),
    };
    return plan;
}

// Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
// empty string, not as an error.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The last line gets its newline too, as in the written file.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Each byte as the code point of the same value, in UTF-8.
std::string latin1ToUtf8(const std::string& bytes) {
    std::string utf8;
    for (const char c : bytes) {
        // Plain char may be signed, in which case 0xE9 would be negative and pass for ASCII in the
        // test below.
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            utf8 += c;
        } else {
            // The top two bits go into the lead byte and the low six into the next: 0xE9 gives
            // 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

// The indent is part of the start text, so a line at the wrong depth is not counted. A line
// shorter than the start text never matches.
size_t countLinesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.compare(0, start.size(), start) == 0;
    }));
}

// The documents folder is mapped onto a fresh temporary folder of the test's own (runs of the
// suite side by side never share one); the plan is written to the temporary plan file in the
// flight-plan folder below it.
class PlanFileWriter : public ::testing::Test {
protected:
    // The plan folder is made here because the writer does not create missing folders. The path
    // given to the writer is the Windows one, which the bench maps onto the temporary folder.
    void SetUp() override {
        std::filesystem::create_directories(documents.path / "KVVosk_FlightPlans");
        benchUseDocumentsFolder(documents.path.string());
        tempPlnPath = std::string(benchDocumentsWindowsPath) + "\\KVVosk_FlightPlans\\_temp.pln";
    }
    // The plan and its path are globals that outlive the fixture, so they are cleared to keep one
    // test's plan out of the next.
    void TearDown() override {
        activePlan = FlightPlan{};
        tempPlnPath.clear();
        benchResetSystem();
    }
    std::string writtenFile() const {
        return readBytes(documents.path / "KVVosk_FlightPlans" / "_temp.pln");
    }

    // Constructed before SetUp runs, so its path is ready for use there.
    TempFolder documents;
};

} // namespace

TEST_F(PlanFileWriter, WritesThePlanByteForByte) {
    activePlan = severalKindsPlan();
    saveActivePlanAsPln();
    const std::string expected =
        readBytes(std::filesystem::path(MCDU_TEST_DATA_DIR) / "plan_writer" / "several_kinds.pln");
    // A missing reference file would read as empty and could match an equally empty output, so it
    // is ruled out first.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(writtenFile(), expected);
}

// The first element comes from the plan's departure, not from the waypoint list: the list holds
// ACFT and LFPG, yet the elements are EGLL and LFPG.
TEST_F(PlanFileWriter, PresentPositionAndDestinationGiveTwoElements) {
    activePlan = severalKindsPlan();
    activePlan.waypoints = {presentPosition(51.4, -0.4), activePlan.destination};
    const std::vector<std::string> lines = plnWaypointLines({});
    EXPECT_EQ(countLinesStartingWith(lines, "        <ATCWaypoint id="), 2u);
    EXPECT_EQ(lines.front(), "        <ATCWaypoint id=\"EGLL\">");
    EXPECT_EQ(countLinesStartingWith(lines, "        <ATCWaypoint id=\"LFPG\">"), 1u);
    EXPECT_EQ(countLinesStartingWith(lines, "        <ATCWaypoint id=\"ACFT\">"), 0u);
}

// An airport without an airway takes seven lines. An airway adds one and the region of any other
// kind adds one, so a VOR with both has 7 + 1 + 1 = 9.
TEST_F(PlanFileWriter, ElementLinesDependOnAirwayAndKind) {
    struct Case {
        int32_t kind;
        std::string airway;
        size_t lineCount;
        bool hasAirwayLine;
        bool hasRegionLine;
    };
    const Case cases[] = {
        {kindVor, "UL9", 9, true, true},
        {kindVor, "", 8, false, true},
        {kindAirport, "UL9", 8, true, false}, // an airport's region is never written
        {kindAirport, "", 7, false, false},
    };
    for (const Case& c : cases) {
        const Waypoint w = waypointAt("ABC", c.kind, 1, 2, 3, "ZZ", c.airway);
        const std::vector<std::string> lines = atcWaypointLines(w, {"before"});
        // One more than the element's own lines, for the "before" entry already in the list.
        ASSERT_EQ(lines.size(), c.lineCount + 1) << c.kind << " " << c.airway;
        EXPECT_EQ(lines.front(), "before"); // appended to the given list
        EXPECT_EQ(countLinesStartingWith(lines, "            <ATCAirway>"),
                  c.hasAirwayLine ? 1u : 0u);
        EXPECT_EQ(countLinesStartingWith(lines, "                <ICAORegion>ZZ</ICAORegion>"),
                  c.hasRegionLine ? 1u : 0u);
    }
}

TEST_F(PlanFileWriter, HeaderUsesTheIdentsAndTheSignedCruiseAltitude) {
    activePlan = severalKindsPlan();
    activePlan.cruiseAltitude = -500;
    const std::vector<std::string> header = plnHeaderLines();
    ASSERT_EQ(header.size(), 21u);
    EXPECT_EQ(header[5], "        <Title>EGLL to LFPG</Title>");
    EXPECT_EQ(header[8], "        <CruisingAlt>-500</CruisingAlt>");
    EXPECT_EQ(header[13], "        <Descr>EGLL, LFPG</Descr>");
    EXPECT_EQ(plnFooterLines({}),
              (std::vector<std::string>{"    </FlightPlan.FlightPlan>", "</SimBase.Document>"}));
}

TEST_F(PlanFileWriter, EscapesValuesAndWritesHighBytesAsUtf8) {
    activePlan = severalKindsPlan();
    activePlan.departure.ident = "A&B";
    activePlan.departureName = "Caf\xE9 <Bar> & \"Grill\"";
    // A VOR is used because its region is written; an airport's would be left out and its escaping
    // not seen.
    activePlan.waypoints = {waypointAt("X<Y", kindVor, 0, 0, 0, "R\"1", "J>2")};
    saveActivePlanAsPln();
    const std::string file = writtenFile();

    EXPECT_NE(file.find("        <DepartureName>Caf\xC3\xA9 &lt;Bar&gt; &amp; &quot;Grill&quot;"
                        "</DepartureName>\n"),
              std::string::npos);
    EXPECT_NE(file.find("        <Title>A&amp;B to LFPG</Title>\n"), std::string::npos);
    EXPECT_NE(file.find("        <ATCWaypoint id=\"A&amp;B\">\n"), std::string::npos);
    EXPECT_NE(file.find("        <ATCWaypoint id=\"X&lt;Y\">\n"), std::string::npos);
    EXPECT_NE(file.find("            <ATCAirway>J&gt;2</ATCAirway>\n"), std::string::npos);
    EXPECT_NE(file.find("                <ICAORegion>R&quot;1</ICAORegion>\n"), std::string::npos);
    // The unit's own position text keeps the seconds mark as the simulator writes it.
    EXPECT_NE(file.find("            <WorldPosition>N0* 0'  0.00\",E0* 0'  0.00\","
                        "+000000.00</WorldPosition>\n"),
              std::string::npos);
    // The literal pieces keep their quotes.
    EXPECT_EQ(file.compare(0, 40, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n"), 0);
    // Lines end in a bare newline, with no carriage return.
    EXPECT_EQ(file.find('\r'), std::string::npos);
    // The raw byte must be gone, since alone it is not valid UTF-8.
    EXPECT_EQ(file.find('\xE9'), std::string::npos);
}

TEST_F(PlanFileWriter, CommittingTwiceRewritesTheFile) {
    activePlan = severalKindsPlan();
    saveActivePlanAsPln();
    const size_t firstSize = writtenFile().size();

    // The second plan is shorter, so any tail left over from the first file would show after the
    // closing line.
    activePlan.waypoints = {presentPosition(51.4, -0.4), activePlan.destination};
    saveActivePlanAsPln();
    const std::string second = writtenFile();
    EXPECT_LT(second.size(), firstSize);
    EXPECT_EQ(second, joinedLines(plnFooterLines(plnWaypointLines(plnHeaderLines()))));
    const std::string end = "</SimBase.Document>\n";
    EXPECT_EQ(second.compare(second.size() - end.size(), end.size(), end), 0);
}

TEST_F(PlanFileWriter, AFileThatCannotBeOpenedIsReportedAndLeavesNothing) {
    activePlan = severalKindsPlan();
    const std::string unreachable[] = {
        std::string(benchDocumentsWindowsPath) + "\\NoSuchFolder\\_temp.pln",
        "D:\\Elsewhere\\_temp.pln", // outside every mapped folder
    };
    for (const std::string& path : unreachable) {
        tempPlnPath = path;
        EXPECT_FALSE(saveActivePlanAsPln()) << path;
    }
    // The failed save must not have created the missing folder on its way.
    EXPECT_FALSE(std::filesystem::exists(documents.path / "NoSuchFolder"));
}

TEST_F(PlanFileWriter, AFolderInThePlaceOfThePlanFileFailsTheWriteAndLeavesNoPart) {
    const std::filesystem::path plans = documents.path / "KVVosk_FlightPlans";
    // A directory under the plan file's own name lets the part file be written but not put in its
    // place.
    std::filesystem::create_directory(plans / "_temp.pln");
    activePlan = severalKindsPlan();
    EXPECT_FALSE(saveActivePlanAsPln());
    EXPECT_TRUE(std::filesystem::is_directory(plans / "_temp.pln"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(plans),
                            std::filesystem::directory_iterator()),
              1); // the folder alone: the part written was removed

    std::filesystem::remove(plans / "_temp.pln");
    EXPECT_TRUE(saveActivePlanAsPln());
    EXPECT_EQ(writtenFile(), joinedLines(plnFooterLines(plnWaypointLines(plnHeaderLines()))));
}

TEST_F(PlanFileWriter, AFailedWriteLeavesThePreviousFileAsItWas) {
    activePlan = severalKindsPlan();
    ASSERT_TRUE(saveActivePlanAsPln());
    const std::string previous = writtenFile();
    // The part file's place is taken, so the new plan cannot be made.
    const std::filesystem::path part = documents.path / "KVVosk_FlightPlans" / "_temp.pln.new";
    // The part file stands beside the plan file under the same name plus ".new", so a directory of
    // that name blocks it.
    EXPECT_EQ(plnPartPath(), tempPlnPath + ".new");
    std::filesystem::create_directory(part);
    activePlan.waypoints = {presentPosition(51.4, -0.4), activePlan.destination};
    EXPECT_FALSE(saveActivePlanAsPln());
    EXPECT_EQ(writtenFile(), previous);
    EXPECT_TRUE(std::filesystem::is_directory(part)); // not ours: left alone

    // With the obstacle gone the same plan saves, and the part file does not remain after a
    // success.
    std::filesystem::remove(part);
    EXPECT_TRUE(saveActivePlanAsPln());
    EXPECT_LT(writtenFile().size(), previous.size());
    EXPECT_FALSE(std::filesystem::exists(part));
}

TEST_F(PlanFileWriter, ValuesLongerThanOneWrittenBlockAreWrittenWhole) {
    // Each name spans several of the blocks the writer encodes at a time, with escapes and
    // two-byte characters falling on their boundaries.
    std::string name;
    // Three rounds add 2 + 4 + 4 = 10 bytes, which become 23 once escaped and encoded, so the loop
    // ends at exactly 300000 bytes.
    for (int i = 0; name.size() < 300000; ++i) {
        name += (i % 3 == 0) ? "&\xE9" : "ab<\xFF";
    }
    activePlan = severalKindsPlan();
    activePlan.departureName = name;
    // Entry 1 is a VOR, so its region is written. The extra letter makes this value one byte
    // longer than the departure name.
    activePlan.waypoints[1].region = name + "x";
    ASSERT_TRUE(saveActivePlanAsPln());
    // The line builders give escaped text with one byte per character, so the expected text still
    // needs the UTF-8 step. The other comparisons skip it because their values are plain ASCII.
    EXPECT_EQ(writtenFile(),
              latin1ToUtf8(joinedLines(plnFooterLines(plnWaypointLines(plnHeaderLines())))));
}

// The three characters take one, two and three bytes. The length passed to wideToUtf8 counts code
// units and is obeyed even where the text goes on.
TEST(WideToUtf8, EncodesEachCodeUnit) {
    EXPECT_EQ(wstringToUtf8(u"A\u00E9\u20AC"), "A\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(wstringToUtf8(u""), "");
    const char16_t text[] = u"XYZ";
    EXPECT_EQ(wideToUtf8(text, 2), "XY");
    EXPECT_EQ(wideToUtf8(text, 0), "");
}

TEST(PlnValueText, EscapesAndLeavesOutTheControlBytes) {
    // The value with a zero byte is built with its length, as a plain literal would end at the A.
    // Bytes from 0x80 up stay single here, because the UTF-8 encoding is a separate, later step.
    const std::pair<std::string, std::string> cases[] = {
        {"FRANKFURT MAIN", "FRANKFURT MAIN"},
        {std::string("A\0B", 3), "AB"},
        {"\x01\tX\r\n\x1F\x1B", "X"},
        {"\x20\x7F\x80\xFF", "\x20\x7F\x80\xFF"}, // no control bytes: kept
        {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e'f"},
        {"\x1F&\x1F", "&amp;"},
        {"&amp;", "&amp;amp;"}, // values are text, never pre-escaped
        {"", ""},
    };
    for (const auto& [value, written] : cases) {
        EXPECT_EQ(plnValueText(value), written);
    }
}
