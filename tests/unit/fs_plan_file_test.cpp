// The simulator's flight-plan files: the list of their names and the reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_system.h"
#include "flightplan/fs_plan_file.h"
#include "flightplan/plan_file_writer.h"
#include "flightplan/records.h"
#include "support/builders.h"
#include "support/failing_stream.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"
#include "support/same_plan.h"
#include "support/temp_folder.h"

namespace {

// Takes flight-plan text through the reading chain: readPlanElementLines keeps the cleaned lines
// of the plan element, parseFsFlightPlan fills loadedPlan from them, and readPlnWaypoint turns one
// block into a waypoint. Further tests list the files of a folder, open them by listed name and
// read back a plan the unit has written. The fixture supplies fuel, performance data and a small
// airport table, because parsing also completes the end points and computes speeds, phases and
// distances. Listing comes before loading wherever the spelling of the extension on disk matters.
class FsPlanFile : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        fakeHost.numbers["A:FUEL TOTAL QUANTITY WEIGHT, Pounds"] = 20000;
        fsxFilesFolder = std::string(benchDocumentsWindowsPath) + "\\fsx";
        navDataFolder = fsxFilesFolder + "\\nav";
        perfData = startUpPerformance();
        documents.write("fsx/nav/a.E.dat", "EDDF\t50.0333\t8.5706\t364\tx\tFRANKFURT MAIN\n"
                                           "EDDM\t48.3538\t11.7861\t1487\tx\tMUENCHEN\n");
    }
};

// Passes the text through the same line filter as a real file, so the parser gets lines without
// indentation and without anything outside the plan element.
std::vector<std::string> lines(const std::string& text) {
    std::istringstream in(text);
    return readPlanElementLines(in);
}

// A plan element in the form the unit writes, around the given waypoint blocks.
std::string planFile(const std::string& blocks) {
    // The outer Descr differs from the inner one, so a reader that strayed outside the plan
    // element would show it. The cruising altitude of 35000 differs from the 33000 expected after
    // loading for the same reason.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "\n"
           "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\n"
           "    <Descr>AceXML Document</Descr>\n"
           "    <FlightPlan.FlightPlan>\n"
           "        <Title>EDDF to EDDM</Title>\n"
           "        <FPType>IFR</FPType>\n"
           "        <RouteType>HighAlt</RouteType>\n"
           "        <CruisingAlt>35000</CruisingAlt>\n"
           "        <Descr>EDDF, EDDM</Descr>\n"
           "        <DeparturePosition>25C</DeparturePosition>\n"
           "        <DepartureName>FRANKFURT</DepartureName>\n"
           "        <DestinationName>MUENCHEN</DestinationName>\n" +
           blocks +
           "    </FlightPlan.FlightPlan>\n"
           "</SimBase.Document>\n";
}

// The ident goes into both the id attribute and the ICAOIdent line, so these blocks cannot tell
// which one is read; WaypointBlockRules does that. Nothing is escaped here, so the caller passes
// text that is already valid in XML.
std::string block(const std::string& ident, const std::string& type, const std::string& position) {
    return "        <ATCWaypoint id=\"" + ident +
           "\">\n"
           "            <ATCWaypointType>" +
           type +
           "</ATCWaypointType>\n"
           "            <WorldPosition>" +
           position +
           "</WorldPosition>\n"
           "            <ICAO>\n"
           "                <ICAOIdent>" +
           ident +
           "</ICAOIdent>\n"
           "            </ICAO>\n"
           "        </ATCWaypoint>\n";
}

// Degrees, minutes and seconds of the EDDF row in the table: 50 + 1/60 + 59.88/3600 = 50.0333.
// Longitude works the same way, 8 + 34/60 + 14.16/3600 = 8.5706.
const std::string frankfurt = "N50* 1' 59.88\",E8* 34' 14.16\",+000364.00";
const std::string tabum = "N49* 14' 31.00\",E10* 41' 55.00\",+033000.00";
const std::string munich = "N48* 21' 13.68\",E11* 47' 9.96\",+001487.00";

TEST_F(FsPlanFile, APlanFileBecomesTheLoadedPlan) {
    ASSERT_TRUE(parseFsFlightPlan(
        lines(planFile(block("EDDF", "Airport", frankfurt) + block("TABUM", "Intersection", tabum) +
                       block("EDDM", "Airport", munich)))));
    EXPECT_EQ(loadedPlan.title, "EDDF to EDDM");
    EXPECT_EQ(loadedPlan.fpType, "IFR");
    EXPECT_EQ(loadedPlan.routeType, "HighAlt");
    EXPECT_EQ(loadedPlan.descr, "EDDF, EDDM");
    EXPECT_EQ(loadedPlan.departurePosition, "25C");
    EXPECT_EQ(loadedPlan.departureName, "FRANKFURT");
    EXPECT_EQ(loadedPlan.destinationName, "MUENCHEN");
    // The cruise altitude is the aircraft's, never the file's.
    EXPECT_EQ(loadedPlan.cruiseAltitude, 33000);
    ASSERT_EQ(loadedPlan.waypoints.size(), 3u);
    const Waypoint& middle = loadedPlan.waypoints[1];
    EXPECT_EQ(middle.ident, "TABUM");
    EXPECT_EQ(middle.kind, kindIntersection);
    // 49 + 14/60 + 31/3600 = 49.2419444.
    EXPECT_NEAR(middle.latitude, 49.2419444, 1e-6);
    EXPECT_NEAR(middle.longitude, 10.6986111, 1e-6);
    EXPECT_EQ(middle.phase, phaseCruise);
    EXPECT_EQ(middle.speed, 150); // half the cruise speed
    // The first and last entries get a fixed 250 instead of the half cruise speed given to the
    // entry between them.
    EXPECT_EQ(loadedPlan.waypoints[0].speed, 250);
    EXPECT_EQ(loadedPlan.waypoints[2].speed, 250);
    // The end points are completed from the database in copies; the entries stay as read.
    EXPECT_DOUBLE_EQ(loadedPlan.departure.latitude, 50.0333);
    EXPECT_EQ(loadedPlan.departure.region, "FRANKFURT MAIN");
    EXPECT_NEAR(loadedPlan.waypoints[0].latitude, 50.0333, 1e-6);
    EXPECT_EQ(loadedPlan.waypoints[0].region, "");
    EXPECT_EQ(loadedPlan.destination.region, "MUENCHEN");
    // The legs are roughly 95 and 68 nautical miles long, so neither exceeds 150 in that unit;
    // only their sum does.
    EXPECT_GT(loadedPlan.waypoints[2].cumulativeDistance, 150.0);
    EXPECT_EQ(loadedPlan.waypoints[2].phase, phaseDescent);
}

TEST_F(FsPlanFile, OnlyTheLinesInsideThePlanElementAreKept) {
    // Both tags of the element are matched in any letter case, and the Title between the two
    // elements is dropped. Lines of a second element are added to those of the first.
    const std::vector<std::string> kept = lines("<?xml version=\"1.0\"?>\n"
                                                "    <Descr>AceXML Document</Descr>\n"
                                                "\t<flightplan.flightplan>\r\n"
                                                "\t\t<DESCR>inside</DESCR>\r\n"
                                                "\t</FLIGHTPLAN.FLIGHTPLAN>\n"
                                                "<Title>between</Title>\n"
                                                "<FlightPlan.FlightPlan>\n"
                                                "<Title>second</Title>\n");
    // Cleaned (indentation gone, the CR of a CR LF pair dropped), the element's own lines not
    // taken, and a plan element that is never closed kept to the end of the file.
    EXPECT_EQ(kept, (std::vector<std::string>{"<DESCR>inside</DESCR>", "<Title>second</Title>"}));
    // The tag is found although the line spells it in capitals, and the outer Descr cannot win
    // because its line was never kept.
    EXPECT_EQ(xmlTagValue(kept, "Descr"), "inside");
}

// A line matches when it starts with the opening bracket and the tag name in any case. The
// character after the name is not checked, so asking for title also accepts TitleX. The value
// needs a closing tag on the same line, otherwise it is empty.
TEST_F(FsPlanFile, TagsAndValuesAsTheyAreRead) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* tag;
        const char* value;
    };
    // Entities are decoded once from left to right, and decoded text is not scanned again: an
    // escaped ampersand followed by lt; becomes the entity text, not a bracket. Numeric and
    // unknown references pass through unchanged.
    const Case cases[] = {
        {"any letter case", {"<fpTYPE>VFR</fpTYPE>"}, "FPType", "VFR"},
        {"the first line wins", {"<Title>one</Title>", "<Title>two</Title>"}, "title", "one"},
        {"no such line", {"<Titles>x</Titles>x"}, "descr", ""},
        {"the start of the line only",
         {"x<Title>late</Title>", "<Title>ok</Title>"},
         "title",
         "ok"},
        {"a longer tag with the same start", {"<TitleX>long</TitleX>"}, "title", "long"},
        {"not closed on its line", {"<Title>open"}, "title", ""},
        {"the five entities", {"<Title>&amp;&lt;&gt;&quot;&apos;</Title>"}, "title", "&<>\"'"},
        {"one pass from the left", {"<Title>&amp;amp; &amp;lt;</Title>"}, "title", "&amp; &lt;"},
        {"other references stay",
         {"<Title>&#38; &nbsp; & &amp</Title>"},
         "title",
         "&#38; &nbsp; & &amp"},
    };
    // The case name is printed on failure, since the compared values alone do not tell which rule
    // broke.
    for (const Case& c : cases) {
        EXPECT_EQ(xmlTagValue(c.lines, c.tag), c.value) << c.name;
    }
}

// The parser is either outside or inside a block. An opening line with attributes enters, a
// closing line leaves and yields one waypoint, and an opening line met inside changes nothing. An
// ident repeated inside a block takes its last value, unlike xmlTagValue, where the first line
// wins.
TEST_F(FsPlanFile, WaypointBlockRules) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> idents;
    };
    // In the case that is never closed, A opens, the opening line of B is skipped and the closing
    // line yields A. C then opens but reaches the end of the input, so only A is left.
    const Case cases[] = {
        {"one block",
         {"<ATCWaypoint id=\"A\">", "<ICAOIdent>A</ICAOIdent>", "</ATCWaypoint>"},
         {"A"}},
        {"the ident comes from the ICAOIdent line, not the id",
         {"<ATCWaypoint id=\"X\">", "</ATCWaypoint>"},
         {""}},
        {"a later ICAOIdent line wins",
         {"<atcwaypoint id=\"A\">", "<icaoident>A</icaoident>", "<ICAOIDENT>B</ICAOIDENT>",
          "</ATCWAYPOINT>"},
         {"B"}},
        {"an opening tag without attributes opens no block",
         {"<ATCWaypoint>", "<ICAOIdent>A</ICAOIdent>", "</ATCWaypoint>"},
         {}},
        {"an opening line inside a block is ignored",
         {"<ATCWaypoint id=\"A\">", "<ICAOIdent>A</ICAOIdent>", "<ATCWaypoint id=\"B\">",
          "<ICAOIdent>B</ICAOIdent>", "</ATCWaypoint>"},
         {"B"}},
        {"a closing line outside a block is ignored",
         {"</ATCWaypoint>", "<ATCWaypoint id=\"A\">", "<ICAOIdent>A</ICAOIdent>", "</ATCWaypoint>"},
         {"A"}},
        {"a block that is never closed gives nothing",
         {"<ATCWaypoint id=\"A\">", "<ICAOIdent>A</ICAOIdent>", "<ATCWaypoint id=\"B\">",
          "</ATCWaypoint>", "<ATCWaypoint id=\"C\">", "<ICAOIdent>C</ICAOIdent>"},
         {"A"}},
        {"the closing line is not examined",
         {"<ATCWaypoint id=\"A\">", "</ATCWaypoint><ICAOIdent>B</ICAOIdent>"},
         {""}},
    };
    for (const Case& c : cases) {
        const bool loaded = parseFsFlightPlan(c.lines);
        // The result is true exactly when at least one block was completed; a block with an empty
        // ident still counts.
        EXPECT_EQ(loaded, !c.idents.empty()) << c.name;
        std::vector<std::string> idents;
        // Each parse replaces the waypoint list, so the idents of an earlier case do not add up
        // with these.
        for (const Waypoint& w : loadedPlan.waypoints) {
            idents.push_back(w.ident);
        }
        EXPECT_EQ(idents, c.idents) << c.name;
    }
}

TEST_F(FsPlanFile, WaypointValues) {
    const Waypoint w = readPlnWaypoint(
        {"<ATCWaypoint id=\"X\">", "<ATCWaypointType>NDB</ATCWaypointType>",
         "<WorldPosition>S33* 56' 46.00\",W18* 36' 0.00\",-00012.50</WorldPosition>",
         "<ATCAirway>A&amp;1</ATCAirway>", "<ICAO>", "<ICAORegion>F&lt;A&gt;</ICAORegion>",
         "<ICAOIdent>K&amp;R</ICAOIdent>", "</ICAO>", "</ATCWaypoint>"},
        0, 8);
    EXPECT_EQ(w.kind, kindNdb);
    // South and west turn the sign: -(33 + 56/60 + 46/3600) = -33.9461111, and -(18 + 36/60) =
    // -18.6.
    EXPECT_NEAR(w.latitude, -33.9461111, 1e-6);
    EXPECT_NEAR(w.longitude, -18.6, 1e-9);
    EXPECT_DOUBLE_EQ(w.altitude, -12.5);
    EXPECT_EQ(w.airway, "A&1");
    EXPECT_EQ(w.region, "F<A>");
    EXPECT_EQ(w.ident, "K&R");
    EXPECT_EQ(w.phase, phaseCruise);
    EXPECT_EQ(w.frequency, 0);
    // Reading a block alone leaves the speed at 0; parseFsFlightPlan sets it later, when it knows
    // the entry's place in the list.
    EXPECT_EQ(w.speed, 0);

    // No type line keeps kind 0; a type that names no kind gives 8; no position gives 0.
    EXPECT_EQ(readPlnWaypoint({"<ATCWaypoint id=\"X\">"}, 0, 1).kind, kindAirport);
    EXPECT_EQ(readPlnWaypoint({"<ATCWaypointType>vor</ATCWaypointType>"}, 0, 1).kind, kindUnknown);
    EXPECT_EQ(readPlnWaypoint({"<ATCWaypointType>INTERSECTION</ATCWaypointType>"}, 0, 1).kind,
              kindIntersection);
    // A position cut off after the degrees is not used in part: the latitude is 0, not 47.
    EXPECT_DOUBLE_EQ(readPlnWaypoint({"<WorldPosition>N47"}, 0, 1).latitude, 0.0);
}

// With one waypoint the first and the last entry are the same, so it gets the end-point speed and
// both ends are completed from the EDDF row.
TEST_F(FsPlanFile, OneBlockGivesBothEndsFromTheSameEntry) {
    ASSERT_TRUE(parseFsFlightPlan(lines(planFile(block("EDDF", "Airport", frankfurt)))));
    ASSERT_EQ(loadedPlan.waypoints.size(), 1u);
    EXPECT_EQ(loadedPlan.waypoints[0].speed, 250);
    EXPECT_EQ(loadedPlan.departure.region, "FRANKFURT MAIN");
    EXPECT_EQ(loadedPlan.destination.region, "FRANKFURT MAIN");
}

// A false result does not mean that the old plan is intact. Header values and the waypoint list
// are replaced first, so a caller must not go on using loadedPlan as it was.
TEST_F(FsPlanFile, NoBlockLeavesTheHeaderAndAnEmptyList) {
    ASSERT_TRUE(parseFsFlightPlan(
        lines(planFile(block("EDDF", "Airport", frankfurt) + block("EDDM", "Airport", munich)))));
    // Set by hand to a value the parser would not produce here, to show that the failed parse
    // leaves it alone.
    loadedPlan.lastGpsWaypointCounter = 7;
    EXPECT_FALSE(parseFsFlightPlan({"<Title>no waypoints</Title>"}));
    EXPECT_TRUE(loadedPlan.waypoints.empty());
    EXPECT_EQ(loadedPlan.title, "no waypoints");
    EXPECT_EQ(loadedPlan.fpType, ""); // a tag no line carries replaces the old value
    // The end points and the counter keep their earlier values.
    EXPECT_EQ(loadedPlan.destination.ident, "EDDM");
    EXPECT_EQ(loadedPlan.lastGpsWaypointCounter, 7u);
}

// The two files spell the extension differently and hold different airports, so the ident loaded
// tells which file was opened.
TEST_F(FsPlanFile, AFileIsReadByTheNameOfItsListEntry) {
    documents.write("fsx/Upper.PLN", planFile(block("EDDF", "Airport", frankfurt)));
    documents.write("fsx/lower.pln", planFile(block("EDDM", "Airport", munich)));
    listFsFlightPlans();
    ASSERT_EQ(plnFileNames, (std::vector<std::string>{"Upper", "lower"}));
    // Listed as "Upper", opened as Upper.PLN, also where letter case matters.
    ASSERT_TRUE(loadFsFlightPlan("Upper"));
    EXPECT_EQ(loadedPlan.waypoints[0].ident, "EDDF");
    ASSERT_TRUE(loadFsFlightPlan("lower"));
    EXPECT_EQ(loadedPlan.waypoints[0].ident, "EDDM");
    // A name that is not listed gets the lower-case extension; a missing file changes nothing.
    EXPECT_FALSE(loadFsFlightPlan("missing"));
    // A missing file fails before parsing starts, so the earlier plan stays whole, unlike a file
    // that opens but holds no waypoint.
    EXPECT_EQ(loadedPlan.waypoints[0].ident, "EDDM");
    // Written after the listing and not listed again, so it can only be found by adding the
    // lower-case extension to the name.
    documents.write("fsx/later.pln", planFile(block("EDDF", "Airport", frankfurt)));
    EXPECT_TRUE(loadFsFlightPlan("later"));
}

TEST_F(FsPlanFile, ABomAndHighBytesAreDropped) {
    // The literal is split after the escaped bytes because C is also a hexadecimal digit and would
    // otherwise be taken into the escape.
    documents.write("fsx/bom.pln", "\xEF\xBB\xBF" + planFile(block("M\xC3\x9C"
                                                                   "C",
                                                                   "Airport", frankfurt)));
    listFsFlightPlans();
    ASSERT_TRUE(loadFsFlightPlan("bom"));
    // Both bytes of the accented letter are dropped, not replaced, which leaves M and C. The three
    // bytes at the start of the file go as well, and the plan element is still found.
    EXPECT_EQ(loadedPlan.waypoints[0].ident, "MC");
}

TEST_F(FsPlanFile, TheListIsSortedByByteValueWhateverTheSearchReturns) {
    // An answer of the file search in no particular order, as a file system may give it.
    const std::vector<FoundFile> found = {
        {"beta.PLN", false},      {".", true},          {"..", true},         {"Delta.pln", false},
        {"old.PLN", true},        {"alpha.pln", false}, {"al.Pln", false},    {"notes.txt", false},
        {"x.plnx", false},        {".pln", false},      {"pln", false},       {"Zulu.pln", false},
        {"\xE9t\xE9.pln", false}, {"10.pln", false},    {"alpha.PLN", false},
    };
    // The extension is matched in any letter case and only at the very end, so x.plnx is left out,
    // as is pln, which has no dot. A file called just .pln is kept under an empty name.
    takeFsFlightPlanNames(found);
    // Digits before capitals before small letters, a name that starts another first, bytes
    // from 0x80 after ASCII; folders and names without the extension left out.
    EXPECT_EQ(plnFileNames, (std::vector<std::string>{"", "10", "Delta", "Zulu", "al", "alpha",
                                                      "alpha", "beta", "\xE9t\xE9"}));
    // Both lists have the same order, so an index found in one is valid in the other. The two
    // files named alpha differ only here, and the capital extension sorts first because P has a
    // lower byte value than p.
    EXPECT_EQ(plnFileNamesOnDisk,
              (std::vector<std::string>{".pln", "10.pln", "Delta.pln", "Zulu.pln", "al.Pln",
                                        "alpha.PLN", "alpha.pln", "beta.PLN", "\xE9t\xE9.pln"}));
}

TEST_F(FsPlanFile, ListingLeavesOutSubfoldersAndSetsTheFlag) {
    documents.write("fsx/b.pln", "");
    documents.write("fsx/a.PLN", "");
    // Creates a folder whose own name ends in the extension; neither the folder nor the file in it
    // may be listed.
    documents.write("fsx/sub.pln/c.pln", "");
    documents.write("fsx/KVVosk_FlightPlans/_temp.pln", "");
    listFsFlightPlans();
    EXPECT_TRUE(plnFileNamesReady);
    EXPECT_EQ(plnFileNames, (std::vector<std::string>{"a", "b"}));
    // Listing a folder that does not exist clears the old names but leaves the flag set, so the
    // flag says that a listing took place, not that it found files.
    fsxFilesFolder = std::string(benchDocumentsWindowsPath) + "\\missing";
    listFsFlightPlans();
    EXPECT_TRUE(plnFileNames.empty());
    EXPECT_TRUE(plnFileNamesReady);
}

// A plan the unit writes reads back with the same idents, kinds and positions, names with the
// characters the writer escapes included.
TEST_F(FsPlanFile, APlanWrittenByTheUnitReadsBack) {
    // All points carry a region with characters that need escaping, but only VOR points carry an
    // airway, so a value that slipped to a neighbouring entry would be noticed.
    const auto point = [](const std::string& ident, int32_t kind, double latitude, double longitude,
                          double altitude) {
        Waypoint w;
        w.ident = ident;
        w.kind = kind;
        w.region = "E<D>";
        w.airway = kind == kindVor ? "A&1" : "";
        w.latitude = latitude;
        w.longitude = longitude;
        w.altitude = altitude;
        return w;
    };
    activePlan.departure = point("EDDF", kindAirport, 50.0333, 8.5706, 364);
    activePlan.destination = point("K\"JFK\"", kindAirport, 40.6398, -73.7789, 13);
    activePlan.fpType = "IFR";
    activePlan.departureName = "Rhein & Main";
    activePlan.destinationName = "<New> 'York'";
    activePlan.waypoints = {point("ACFT", kindPresentPosition, 50.1, 8.6, 1200)};
    const int32_t kinds[] = {kindIntersection, kindVor,    kindNdb,    kindIls,
                             kindAny,          kindRadNav, kindUnknown};
    // The steps cover north latitudes, west longitudes and altitudes from -50 to 41950, so the
    // sign and the width of the altitude are tested too.
    for (int i = 0; i < 7; ++i) {
        activePlan.waypoints.push_back(point("P&" + std::to_string(i) + "<>", kinds[i],
                                             51.0 + i * 0.37, -10.0 - i * 1.13, -50.0 + i * 7000));
    }
    // The destination must also stand as the last list entry, giving nine entries: the aircraft,
    // seven points and the destination.
    activePlan.waypoints.push_back(activePlan.destination);
    // The file is written into the listed folder, so the listing that follows can find it as
    // written.
    tempPlnPath = fsxFilesFolder + "\\written.pln";
    ASSERT_TRUE(saveActivePlanAsPln());
    listFsFlightPlans();
    ASSERT_TRUE(loadFsFlightPlan("written"));

    // The departure stands for the present-position entry, which is never written.
    std::vector<Waypoint> expected = activePlan.waypoints;
    // ACFT gives its place to the departure, so the list read back is as long as the one written.
    expected.front() = activePlan.departure;
    ASSERT_EQ(loadedPlan.waypoints.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Waypoint& read = loadedPlan.waypoints[i];
        EXPECT_EQ(read.ident, expected[i].ident) << i;
        EXPECT_EQ(read.kind, expected[i].kind) << i;
        // Seconds are written with two decimals, and capped at 59.99 rather than carried.
        EXPECT_NEAR(read.latitude, expected[i].latitude, 0.011 / 3600) << i;
        EXPECT_NEAR(read.longitude, expected[i].longitude, 0.011 / 3600) << i;
        EXPECT_EQ(read.airway, expected[i].airway) << i;
        // Airports come back without a region although point set one, while the other kinds keep
        // theirs.
        EXPECT_EQ(read.region, expected[i].kind == kindAirport ? "" : "E<D>") << i;
    }
    // Altitudes are replaced by the vertical profile; the file's were these.
    std::istringstream file(documents.read("fsx/written.pln"));
    const std::vector<std::string> kept = readPlanElementLines(file);
    std::vector<double> altitudes;
    for (int32_t i = 0; i < static_cast<int32_t>(kept.size()); ++i) {
        // The space after the tag name keeps ATCWaypointType lines from being taken for the start
        // of a block.
        if (kept[i].rfind("<ATCWaypoint ", 0) == 0) {
            // The position stands on the third line of a written block, so reading lines i to i +
            // 2 is enough for the altitude.
            altitudes.push_back(readPlnWaypoint(kept, i, i + 3).altitude);
        }
    }
    ASSERT_EQ(altitudes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Altitudes are written with two decimals, so rounding can move a value by at most half a
        // hundredth.
        EXPECT_NEAR(altitudes[i], expected[i].altitude, 0.005) << i;
    }
    EXPECT_EQ(loadedPlan.departureName, "Rhein & Main");
    EXPECT_EQ(loadedPlan.destinationName, "<New> 'York'");
    // The title is made of the two idents, and its quotes survive being escaped and decoded again.
    EXPECT_EQ(loadedPlan.title, "EDDF to K\"JFK\"");
}

// The file streamed from disk reads into the very plan its kept lines give: every plan file the
// script tests and the fuzzer start from.
TEST_F(FsPlanFile, AStreamedFileReadsAsItsKeptLines) {
    const std::filesystem::path data = MCDU_TEST_DATA_DIR;
    std::vector<std::filesystem::path> files;
    for (const auto& folder : {data / "../scripts/data/fsplans/Flight Simulator X files",
                               data / "../fuzz/corpus/fuzz_fs_plan_file"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    ASSERT_GT(files.size(), 20u);
    for (const std::filesystem::path& path : files) {
        const std::string bytes = fileBytes(path);
        loadedPlan = FlightPlan{};
        std::istringstream in(bytes);
        const bool fromLines = parseFsFlightPlan(readPlanElementLines(in));
        const FlightPlan expected = loadedPlan;
        loadedPlan = FlightPlan{};
        documents.write("fsx/read.pln", bytes);
        EXPECT_EQ(loadFsFlightPlan("read"), fromLines) << path;
        EXPECT_TRUE(samePlan(loadedPlan, expected)) << path;
    }
}

TEST_F(FsPlanFile, AValueLongerThanALineMayHoldRefusesTheFile) {
    const std::string longest(maxValueLength, 'V');
    const std::string tooLong = longest + "V";
    const std::string two = block("EDDF", "Airport", frankfurt) + block("EDDM", "Airport", munich);
    const auto withLine = [](const std::string& blocks, const std::string& line) {
        return planFile(blocks + line + "\n");
    };
    struct Case {
        const char* name;
        std::string file;
        bool loads;
    };
    const Case cases[] = {
        {"an ident of the longest length",
         planFile(block(longest, "Airport", frankfurt) + block("EDDM", "Airport", munich)), true},
        {"an ident too long",
         planFile(block("EDDF", "Airport", frankfurt) + block(tooLong, "Airport", munich)), false},
        {"a first title too long",
         "<FlightPlan.FlightPlan>\n<Title>" + tooLong + "</Title>\n" + two, false},
        {"a later title is not taken", withLine(two, "<Title>" + tooLong + "</Title>"), true},
        {"a region too long",
         planFile("<ATCWaypoint id=\"A\">\n<ICAORegion>" + tooLong + "</ICAORegion>\n" +
                  "</ATCWaypoint>\n" + two),
         false},
        {"a position too long",
         planFile("<ATCWaypoint id=\"A\">\n<WorldPosition>" + tooLong + "</WorldPosition>\n" +
                  "</ATCWaypoint>\n" + two),
         false},
        {"a value never closed is empty",
         planFile("<ATCWaypoint id=\"A\">\n<ICAOIdent>" + std::string(3 << 20, 'V') + "\n" +
                  "</ATCWaypoint>\n" + two),
         true},
        {"bytes after the closing tag are not the value",
         planFile("<ATCWaypoint id=\"A\">\n<ICAOIdent>A</ICAOIdent>" + std::string(3 << 20, 'x') +
                  "\n</ATCWaypoint>\n" + two),
         true},
        {"a long line the reader does not take", withLine(two, "<Remark>" + tooLong + "</Remark>"),
         true},
        {"in a last block never closed",
         planFile(two + "<ATCWaypoint id=\"A\">\n<ICAOIdent>" + tooLong + "</ICAOIdent>\n"), false},
        {"an ordinary last block never closed gives nothing",
         planFile(two + "<ATCWaypoint id=\"A\">\n<ICAOIdent>A</ICAOIdent>\n"), true},
        {"a value too long outside the plan element",
         planFile(two) + "<Title>" + tooLong + "</Title>\n", true},
    };
    for (const Case& c : cases) {
        documents.write("fsx/long.pln", c.file);
        loadedPlan.waypoints = {Waypoint{}};
        EXPECT_EQ(loadFsFlightPlan("long"), c.loads) << c.name;
        if (!c.loads) {
            EXPECT_TRUE(loadedPlan.waypoints.empty()) << c.name; // nothing of the file is taken
        }
        // The lines held in memory read by the same rules.
        std::istringstream in(c.file);
        EXPECT_EQ(parseFsFlightPlan(readPlanElementLines(in)), c.loads) << c.name;
    }
    documents.write("fsx/long.pln", planFile(block("EDDF", "Airport", frankfurt) +
                                             block(longest, "Airport", munich)));
    ASSERT_TRUE(loadFsFlightPlan("long"));
    EXPECT_EQ(loadedPlan.waypoints.back().ident, longest);
}

// A file that fails to be read after its first blocks is not taken for a shorter plan.
TEST_F(FsPlanFile, AFailedReadIsNoEndOfTheFile) {
    const std::string file =
        planFile(block("EDDF", "Airport", frankfurt) + block("EDDM", "Airport", munich));
    FailingBuffer buffer(file.substr(0, file.find("    </FlightPlan.FlightPlan>")));
    std::istream in(&buffer);
    loadedPlan.waypoints = {Waypoint{}};
    EXPECT_FALSE(readFsFlightPlan(in));
    EXPECT_TRUE(loadedPlan.waypoints.empty());
}

TEST_F(FsPlanFile, LinesAfterTheWaypointsAreNotKept) {
    // Blank lines inside the plan element cost nothing to read past, in either line end.
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        std::string file =
            planFile(block("EDDF", "Airport", frankfurt) + block("EDDM", "Airport", munich));
        const size_t footer = file.find("    </FlightPlan.FlightPlan>");
        std::string blanks;
        for (int i = 0; i < 500000; ++i) {
            blanks += lineEnd;
        }
        file.insert(footer, blanks);
        documents.write("fsx/blank.pln", file);
        ASSERT_TRUE(loadFsFlightPlan("blank"));
        EXPECT_EQ(loadedPlan.waypoints.size(), 2u);
        EXPECT_EQ(loadedPlan.destinationName, "MUENCHEN");
    }
}

TEST_F(FsPlanFile, OfTwoFilesOfOneNameThePickedOneIsRead) {
    documents.write("fsx/a.PLN", planFile(block("EDDF", "Airport", frankfurt)));
    documents.write("fsx/a.pln", planFile(block("EDDM", "Airport", munich)));
    listFsFlightPlans();
    ASSERT_EQ(plnFileNames, (std::vector<std::string>{"a", "a"}));
    // Without a pick, the first entry of the name.
    ASSERT_TRUE(loadFsFlightPlan("a"));
    EXPECT_EQ(loadedPlan.waypoints[0].ident, "EDDF");
    plnFilePicked = 1;
    ASSERT_TRUE(loadFsFlightPlan("a"));
    EXPECT_EQ(loadedPlan.waypoints[0].ident, "EDDM");
    plnFilePicked = 0;
    ASSERT_TRUE(loadFsFlightPlan("a"));
    EXPECT_EQ(loadedPlan.waypoints[0].ident, "EDDF");
    // A pick of another name, or beyond the list, is not used.
    plnFilePicked = 1;
    documents.write("fsx/b.pln", planFile(block("EDDM", "Airport", munich)));
    EXPECT_TRUE(loadFsFlightPlan("b"));
    plnFilePicked = 7;
    ASSERT_TRUE(loadFsFlightPlan("a"));
    EXPECT_EQ(loadedPlan.waypoints[0].ident, "EDDF");
}

} // namespace

// A plan file may bring at most maxPlanWaypoints waypoints; one of more is not loaded.
TEST_F(FsPlanFile, AtMostMaxPlanWaypoints) {
    // An opening and a closing line make the smallest block that counts; its waypoint has an empty
    // ident.
    std::vector<std::string> plan;
    // Room for one block more than the limit, because the same list is extended for the second
    // parse.
    plan.reserve(2 * (maxPlanWaypoints + 1));
    for (size_t i = 0; i < maxPlanWaypoints; ++i) {
        plan.push_back("<ATCWaypoint id=\"A\">");
        plan.push_back("</ATCWaypoint>");
    }
    ASSERT_TRUE(parseFsFlightPlan(plan));
    EXPECT_EQ(loadedPlan.waypoints.size(), maxPlanWaypoints);

    // One block too many refuses the whole plan instead of cutting it to the limit, and the list
    // loaded just before is emptied.
    plan.push_back("<ATCWaypoint id=\"A\">");
    plan.push_back("</ATCWaypoint>");
    EXPECT_FALSE(parseFsFlightPlan(plan));
    EXPECT_TRUE(loadedPlan.waypoints.empty());
}
