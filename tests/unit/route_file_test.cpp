// Stored route files and direct plans.
#include <gtest/gtest.h>

#include <filesystem>
#include <istream>
#include <sstream>
#include <string>
#include <utility>

#include "bench_system.h"
#include "flightplan/records.h"
#include "flightplan/route_file.h"
#include "support/builders.h"
#include "support/failing_stream.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"
#include "support/same_plan.h"
#include "support/temp_folder.h"
#include "text/text_file.h"
#include "text/text_helpers.h"

namespace {

// Checks how stored route files and pairs of airports become the global loadedPlan. The fixture
// writes a small airport database and points the unit at its nav and plan folders, so a test has
// to write its route file before it calls loadRouteText. Other tests skip the disk and hand lines
// to importWaypointSections, or idents to makeDirectPlan. These entry points report success by
// their result and leave the outcome in loadedPlan, which the tests then read.
class RouteFile : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        fakeHost.numbers["A:FUEL TOTAL QUANTITY WEIGHT, Pounds"] = 20000;
        navDataFolder = "C:\\Users\\Pilot\\Documents\\nav";
        flightPlanFolder = "C:\\Users\\Pilot\\Documents\\plans";
        perfData = startUpPerformance();
        // EDDX has three fields where the other two have six.
        // DirectPlansNeedBothAirportsInTheDatabase relies on such a line being passed over, so
        // completing it would break that test.
        documents.write("nav/a.E.dat", "EDDF\t50.0333\t8.5706\t364\tx\tFRANKFURT MAIN\n"
                                       "EDDM\t48.3538\t11.7861\t1487\tx\tMUENCHEN\n"
                                       "EDDX\t48.0\t11.0\n"); // too few fields
    }
};

std::vector<std::string> section(const std::string& id, const std::string& type,
                                 const std::string& lat, const std::string& lon) {
    // The freq line has to stay last, because it closes the section: a key placed after it would
    // lie outside and be ignored.
    return {"[waypoint]", "id=" + id, "type=" + type, "lat=" + lat, "lon=" + lon, "freq=0"};
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const auto& part : parts) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

TEST_F(RouteFile, ARouteFileBecomesTheLoadedPlan) {
    // The positions here are a little off the database's, 50.0 against 50.0333 for EDDF, so the
    // checks below can tell that the database wins for an airport it knows.
    documents.write("plans/EDDFEDDM.txt",
                    "; a stored route\r\n[waypoint]\r\nid=EDDF\r\ntype=APT\r\nlat=50.0\r\n"
                    "lon=8.5\r\nfreq=0\r\n[waypoint]\r\nid=TABUM\r\ntype=ISEC\r\nlat=49.5\r\n"
                    "lon=10.0\r\nfreq=0\r\n[waypoint]\r\nid=EDDM\r\ntype=APT\r\nlat=48.3\r\n"
                    "lon=11.7\r\nfreq=0\r\n");
    ASSERT_TRUE(loadRouteText("EDDFEDDM"));
    ASSERT_EQ(loadedPlan.waypoints.size(), 3u);
    const Waypoint& dep = loadedPlan.waypoints[0];
    EXPECT_EQ(dep.ident, "EDDF");
    EXPECT_DOUBLE_EQ(dep.latitude, 50.0333);
    EXPECT_DOUBLE_EQ(dep.altitude, 364);
    EXPECT_EQ(dep.speed, 250);
    EXPECT_EQ(loadedPlan.waypoints[1].ident, "TABUM");
    EXPECT_EQ(loadedPlan.waypoints[1].kind, kindIntersection);
    EXPECT_EQ(loadedPlan.waypoints[1].speed, 150); // half the cruise speed
    EXPECT_EQ(loadedPlan.waypoints[2].speed, 250);
    EXPECT_EQ(loadedPlan.departure.ident, "EDDF");
    EXPECT_EQ(loadedPlan.departure.speed, 0); // the copy was made before the end speeds
    EXPECT_EQ(loadedPlan.departureName, "FRANKFURT MAIN");
    EXPECT_EQ(loadedPlan.destinationName, "MUENCHEN");
    EXPECT_EQ(loadedPlan.fpType, "IFR");
    EXPECT_EQ(loadedPlan.routeType, "HighAlt");
    EXPECT_EQ(loadedPlan.cruiseAltitude, 33000);
    // By way of TABUM the two legs are about 64 and 98 nautical miles, 162 in all, so the total
    // must have added both.
    EXPECT_GT(loadedPlan.waypoints[2].cumulativeDistance, 150.0);
    for (const Waypoint& w : loadedPlan.waypoints) {
        EXPECT_EQ(w.frequency, 0);
    }
}

TEST_F(RouteFile, ANameInAnotherCaseIsFoundToo) {
    documents.write("plans/eddfeddm.TXT", "[waypoint]\nid=EDDF\nfreq=0\n");
    EXPECT_TRUE(loadRouteText("EDDFEDDM"));
    EXPECT_FALSE(loadRouteText("EDDFEDDS"));
}

TEST_F(RouteFile, SectionRules) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> idents;
    };
    // An import succeeds when at least one section was closed, and a line closes it by starting
    // with freq= in any case, even with nothing behind the sign. The bare freq of the last case
    // lacks the sign, so its section stays open and is lost.
    const Case cases[] = {
        {"sections in any case, keys in any case",
         {"[WayPoint]", "ID=ONE", "Type=VOR", "FREQ=1", "[waypoint]", "id=TWO", "freq=2"},
         {"ONE", "TWO"}},
        {"a section line with a trailing blank is no start",
         {"[waypoint] ", "id=ONE", "freq=1"},
         {}},
        {"two starts before one end give one waypoint",
         {"[waypoint]", "id=ONE", "[waypoint]", "id=TWO", "freq=1"},
         {"TWO"}},
        {"an unclosed last section is dropped",
         {"[waypoint]", "id=ONE", "freq=1", "[waypoint]", "id=TWO"},
         {"ONE"}},
        {"lines outside sections are ignored",
         {"id=NOPE", "[waypoint]", "id=ONE", "freq=1", "id=NOT", "freq=2"},
         {"ONE"}},
        {"values keep their case and blanks", {"[waypoint]", "id= One", "freq=1"}, {" One"}},
        {"the last of a repeated key counts", {"[waypoint]", "id=A", "id=B", "freq="}, {"B"}},
        {"short lines never close", {"[waypoint]", "id=A", "freq", "fre"}, {}},
    };
    for (const Case& c : cases) {
        const bool loaded = importWaypointSections(c.lines);
        EXPECT_EQ(loaded, !c.idents.empty()) << c.name;
        std::vector<std::string> idents;
        for (const Waypoint& w : loadedPlan.waypoints) {
            idents.push_back(w.ident);
        }
        // The cases share one loadedPlan, so this also shows that an import replaces the waypoints
        // of the case before.
        EXPECT_EQ(idents, c.idents) << c.name;
    }
}

TEST_F(RouteFile, KeysSetKindAndPosition) {
    ASSERT_TRUE(importWaypointSections(
        joined({section("A", "vortac", "1.5", "-2.25"), section("B", "intersection", "x", "3e1"),
                section("C", "NDB", "lat", "0")})));
    EXPECT_EQ(loadedPlan.waypoints[0].kind, kindVor);
    EXPECT_DOUBLE_EQ(loadedPlan.waypoints[0].longitude, -2.25);
    EXPECT_EQ(loadedPlan.waypoints[1].kind, kindUnknown);
    EXPECT_DOUBLE_EQ(loadedPlan.waypoints[1].latitude, 0.0);
    EXPECT_DOUBLE_EQ(loadedPlan.waypoints[1].longitude, 30.0);
    EXPECT_EQ(loadedPlan.waypoints[2].kind, kindNdb);
    EXPECT_EQ(loadedPlan.waypoints[1].phase, phaseCruise);

    // The last line of a key counts; a section without "type=" or "lat=" has kind APT and 0.
    ASSERT_TRUE(importWaypointSections({"[waypoint]", "type=VOR", "lat=1", "TYPE=NDB", "Lat=2",
                                        "freq=0", "[waypoint]", "id=B", "lon=3", "freq=0"}));
    EXPECT_EQ(loadedPlan.waypoints[0].kind, kindNdb);
    EXPECT_DOUBLE_EQ(loadedPlan.waypoints[0].latitude, 2.0);
    EXPECT_EQ(loadedPlan.waypoints[1].kind, kindAirport);
    EXPECT_DOUBLE_EQ(loadedPlan.waypoints[1].latitude, 0.0);
    EXPECT_DOUBLE_EQ(loadedPlan.waypoints[1].longitude, 3.0);
}

// With one waypoint the first and the last are the same entry, so it gets the end speed of 250 and
// is copied to both ends of the plan.
TEST_F(RouteFile, OneSectionIsBothDepartureAndDestination) {
    ASSERT_TRUE(importWaypointSections(section("EDDF", "APT", "0", "0")));
    ASSERT_EQ(loadedPlan.waypoints.size(), 1u);
    EXPECT_EQ(loadedPlan.waypoints[0].speed, 250);
    EXPECT_EQ(loadedPlan.departure.ident, "EDDF");
    EXPECT_EQ(loadedPlan.destination.ident, "EDDF");
    EXPECT_EQ(loadedPlan.departureName, "FRANKFURT MAIN");
}

// The one waypoint of a single section is resolved twice: the departure is the first result, the
// destination the second. Here the first resolution takes the nearer line, whose region then
// matches the first line at the second.
TEST_F(RouteFile, OneSectionGivesTheDepartureOfTheFirstResolution) {
    documents.write("nav/a.A.dat", "ABCD\t50.0\t8.0\t100\tx\tR\nABCD\t1.0\t2.0\t200\tx\tR\n");
    documents.write("plans/ABCDABCD.txt",
                    "[waypoint]\nid=ABCD\ntype=APT\nlat=1.0\nlon=2.0\nfreq=0\n");
    ASSERT_TRUE(loadRouteText("ABCDABCD"));
    ASSERT_EQ(loadedPlan.waypoints.size(), 1u);
    EXPECT_DOUBLE_EQ(loadedPlan.departure.altitude, 200);
    EXPECT_EQ(loadedPlan.departure.region, "R");
    EXPECT_DOUBLE_EQ(loadedPlan.destination.altitude, 100);
    EXPECT_DOUBLE_EQ(loadedPlan.destination.latitude, 1.0);
    EXPECT_DOUBLE_EQ(loadedPlan.waypoints[0].altitude, 100);
    EXPECT_EQ(loadedPlan.departureName, "R");
    EXPECT_EQ(loadedPlan.destinationName, "R");
}

TEST_F(RouteFile, AFileWithoutASectionFails) {
    loadedPlan.title = "KEPT";
    // The section is opened but has no freq line, so nothing is gathered. The failed import leaves
    // no waypoints and a cruise altitude of 0 instead of 33000, yet does not touch the title.
    EXPECT_FALSE(importWaypointSections({"[waypoint]", "id=A"}));
    EXPECT_TRUE(loadedPlan.waypoints.empty());
    EXPECT_EQ(loadedPlan.cruiseAltitude, 0);
    EXPECT_EQ(loadedPlan.title, "KEPT");
    EXPECT_FALSE(loadRouteText("NONEXIST"));
}

TEST_F(RouteFile, DirectPlans) {
    ASSERT_TRUE(makeDirectPlan("EDDF", "EDDM"));
    ASSERT_EQ(loadedPlan.waypoints.size(), 2u);
    EXPECT_DOUBLE_EQ(loadedPlan.waypoints[1].altitude, 1487);
    EXPECT_EQ(loadedPlan.waypoints[0].speed, 250);
    EXPECT_EQ(loadedPlan.waypoints[1].phase, phaseCruise);
    // The airports lie 1.6795 degrees of latitude apart, about 100.8 nautical miles, and 3.2155
    // degrees of longitude, about 126.1 at this latitude; together that is about 161.4.
    EXPECT_NEAR(loadedPlan.waypoints[1].legDistance, 161.4, 0.1);
    EXPECT_EQ(loadedPlan.destinationName, "MUENCHEN");
}

TEST_F(RouteFile, DirectPlansNeedBothAirportsInTheDatabase) {
    ASSERT_TRUE(makeDirectPlan("EDDF", "EDDM"));
    const FlightPlan made = loadedPlan;
    // The lower-case eddf fails because idents are compared with their case, unlike file names,
    // and EDDX because its database line is short.
    const std::pair<std::string, std::string> unknown[] = {
        {"XXXX", "EDDM"}, {"EDDF", "YYYY"}, {"XXXX", "YYYY"}, {"eddf", "EDDM"}, {"EDDF", "EDDX"}};
    for (const auto& [departure, destination] : unknown) {
        EXPECT_FALSE(makeDirectPlan(departure, destination)) << departure << " " << destination;
        // The plan made before is left as it was.
        ASSERT_EQ(loadedPlan.waypoints.size(), 2u);
        EXPECT_EQ(loadedPlan.waypoints[0].ident, "EDDF");
        EXPECT_EQ(loadedPlan.destination.ident, "EDDM");
        EXPECT_EQ(loadedPlan.waypoints[1].legDistance, made.waypoints[1].legDistance);
    }
}

TEST_F(RouteFile, LongLinesAndCrLineEnds) {
    const std::string longText(3 << 20, 'n');
    const std::string longIdent(maxValueLength, 'K'); // the longest a value may be
    const std::string sections = "[waypoint]\r\nid=EDDF\r\nname=" + longText +
                                 "\r\ntype=APT\r\nfreq=0\r\n" + longText +
                                 "\r\n[waypoint]\r\nid=" + longIdent + "\r\nfreq=0\r\n";
    documents.write("plans/EDDFEDDM.txt", sections);
    ASSERT_TRUE(loadRouteText("EDDFEDDM"));
    ASSERT_EQ(loadedPlan.waypoints.size(), 2u);
    EXPECT_EQ(loadedPlan.departureName, "FRANKFURT MAIN");
    EXPECT_EQ(loadedPlan.waypoints[1].ident, longIdent);
    EXPECT_EQ(loadedPlan.destination.ident, longIdent);

    // With CR alone at the line ends the file is one line, which opens no section.
    std::string crOnly = sections;
    std::erase(crOnly, '\n');
    documents.write("plans/EDDFEDDS.txt", crOnly);
    EXPECT_FALSE(loadRouteText("EDDFEDDS"));
    EXPECT_TRUE(loadedPlan.waypoints.empty());
}

// The lines of a file cleaned as a route file's lines are: what importWaypointSections reads.
std::vector<std::string> cleanedLines(const std::string& bytes) {
    std::istringstream in(bytes);
    std::vector<std::string> lines;
    std::string line;
    while (readTextLine(in, line)) {
        lines.push_back(cleanLine(line));
    }
    return lines;
}

// A route file streamed from disk reads into the very plan its lines give: every route file the
// demo, the script tests and the fuzzer start from.
TEST_F(RouteFile, AStreamedFileReadsAsItsLines) {
    const std::filesystem::path data = MCDU_TEST_DATA_DIR;
    std::vector<std::filesystem::path> files;
    for (const auto& folder :
         {data / "../../demo/Flight Simulator X files/KVVosk_FlightPlans",
          data / "../scripts/data/road/Flight Simulator X files/KVVosk_FlightPlans",
          data / "../scripts/data/fsplans/Flight Simulator X files/KVVosk_FlightPlans",
          data / "../fuzz/corpus/fuzz_route_file"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
    }
    ASSERT_GT(files.size(), 12u);
    for (const std::filesystem::path& path : files) {
        const std::string bytes = fileBytes(path);
        loadedPlan = FlightPlan{};
        const bool fromLines = importWaypointSections(cleanedLines(bytes));
        const FlightPlan expected = loadedPlan;
        loadedPlan = FlightPlan{};
        documents.write("plans/EDDFEDDM.txt", bytes);
        EXPECT_EQ(loadRouteText("EDDFEDDM"), fromLines) << path;
        EXPECT_TRUE(samePlan(loadedPlan, expected)) << path;
    }
}

TEST_F(RouteFile, AValueLongerThanALineMayHoldRefusesTheFile) {
    const std::string longest(maxValueLength, '1');
    const std::string tooLong = longest + "1";
    const std::string end = "[waypoint]\nid=EDDM\nfreq=0\n";
    struct Case {
        const char* name;
        std::string file;
        bool loads;
    };
    const Case cases[] = {
        {"an ident of the longest length", "[waypoint]\nid=" + longest + "\nfreq=0\n" + end, true},
        {"an ident too long", "[waypoint]\nid=" + tooLong + "\nfreq=0\n" + end, false},
        {"a type too long", "[waypoint]\nid=A\ntype=" + tooLong + "\nfreq=0\n" + end, false},
        {"a latitude too long", "[waypoint]\nid=A\nLAT=" + tooLong + "\nfreq=0\n" + end, false},
        {"a longitude too long", "[waypoint]\nid=A\nlon=" + tooLong + "\nfreq=0\n" + end, false},
        {"even when a later line replaces it",
         "[waypoint]\nid=" + tooLong + "\nid=A\nfreq=0\n" + end, false},
        {"the closing value is not taken", "[waypoint]\nid=A\nfreq=" + tooLong + "\n" + end, true},
        {"a line that is no key", "[waypoint]\nid=A\nname=" + tooLong + "\nfreq=0\n" + end, true},
        {"a key outside a section", "id=" + tooLong + "\n" + end, true},
        {"in a last section never closed", end + "[waypoint]\ntype=APT\nid=" + tooLong + "\n",
         false},
        {"an ordinary last section never closed is dropped", end + "[waypoint]\nid=A\n", true},
        {"blanks before a key are no part of the line",
         "[waypoint]\n" + std::string(3 << 20, ' ') + "id=A\nfreq=0\n" + end, true},
    };
    for (const Case& c : cases) {
        documents.write("plans/EDDFEDDM.txt", c.file);
        loadedPlan.waypoints = {Waypoint{}};
        EXPECT_EQ(loadRouteText("EDDFEDDM"), c.loads) << c.name;
        if (!c.loads) {
            EXPECT_TRUE(loadedPlan.waypoints.empty()) << c.name; // nothing of the file is taken
        }
        EXPECT_EQ(importWaypointSections(cleanedLines(c.file)), c.loads) << c.name;
    }
}

// A file that fails to be read after its first sections is not taken for a shorter route.
TEST_F(RouteFile, AFailedReadIsNoEndOfTheFile) {
    FailingBuffer buffer("[waypoint]\nid=EDDF\nfreq=0\n[waypoint]\nid=EDDM\nfreq=0\n[waypoi");
    std::istream file(&buffer);
    loadedPlan.waypoints = {Waypoint{}};
    EXPECT_FALSE(readRouteText(file));
    EXPECT_TRUE(loadedPlan.waypoints.empty());
}

TEST_F(RouteFile, ARouteHasNoTitleOrDescriptionOfItsOwn) {
    loadedPlan.title = "A PLAN FILE'S";
    loadedPlan.descr = "EARLIER";
    loadedPlan.departurePosition = "27R";
    ASSERT_TRUE(makeDirectPlan("EDDF", "EDDM"));
    EXPECT_EQ(loadedPlan.title, "");
    EXPECT_EQ(loadedPlan.descr, "");
    EXPECT_EQ(loadedPlan.departurePosition, "");
    loadedPlan.departurePosition = "27R";
    ASSERT_TRUE(importWaypointSections(section("EDDF", "APT", "0", "0")));
    EXPECT_EQ(loadedPlan.departurePosition, "");
}

} // namespace

// A route file may bring at most maxPlanWaypoints waypoints; one of more is not loaded, and the
// reading stops at the first section too many. Sections of only their two lines are the most a
// file of its size can hold.
TEST_F(RouteFile, AtMostMaxPlanWaypoints) {
    // No id is given, and the section still counts as a waypoint once freq= closes it.
    const std::string minimal = "[waypoint]\nfreq=\n";
    std::string text;
    text.reserve(minimal.size() * (maxPlanWaypoints + 1));
    for (size_t i = 0; i < maxPlanWaypoints; ++i) {
        text += minimal;
    }
    documents.write("plans/EDDFEDDM.txt", text);
    ASSERT_TRUE(loadRouteText("EDDFEDDM"));
    EXPECT_EQ(loadedPlan.waypoints.size(), maxPlanWaypoints);

    documents.write("plans/EDDFEDDM.txt", text + minimal);
    EXPECT_FALSE(loadRouteText("EDDFEDDM"));
    EXPECT_TRUE(loadedPlan.waypoints.empty());
}
