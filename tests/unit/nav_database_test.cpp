// The navigation database: file naming, matching lines, candidates and the choice rules.
#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench_system.h"
#include "flightplan/records.h"
#include "navdata/nav_database.h"
#include "support/builders.h"
#include "support/failing_stream.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"
#include "support/temp_folder.h"
#include "text/text_file.h"

namespace {

// Looks up waypoints in small data files that each test writes. The kind's letter and the ident's
// first letter name the file, as in a.A.dat; lines that start with the ident and a TAB are
// matches, parseNavCandidates() splits them into fields, and resolveWaypoint() copies the best
// candidate into the waypoint. Counted from 0, the fields are ident, latitude, longitude,
// elevation or frequency, one that must not be empty, and the region or name.
class NavDatabase : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        navDataFolder = "C:\\Users\\Pilot\\Documents\\nav";
    }
    void writeData(const std::string& name, const std::string& bytes) {
        documents.write("nav/" + name, bytes);
    }
};

// Kinds 0 to 4 have a letter of their own; numbers above and below fall back to "x".
TEST(NavKindLetter, LettersByKind) {
    const char* expected[] = {"a", "f", "v", "n", "i", "x", "x", "x", "x"};
    for (int32_t kind = 0; kind < 9; ++kind) {
        EXPECT_EQ(navKindLetter(kind), expected[kind]) << kind;
    }
    EXPECT_EQ(navKindLetter(-1), "x");
}

TEST_F(NavDatabase, OnlyLinesStartingWithTheIdentAndATabMatch) {
    writeData("a.A.dat", "ABCD\t1.5\t2.5\t120\tx\tFIELD ONE\n"
                         "ABCDE\t3\t4\t5\tx\tOTHER\n"
                         "ABCD more text\n"
                         "abcd\t1\t1\t1\tx\tLOWER\r\n");
    // Only the first line passes: ABCDE is a longer ident, the third line has a space where the
    // TAB belongs, and the last differs in case. The line comes back without its line end.
    const auto matches = searchNavFile(navDataFolder, "ABCD", kindAirport);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].kind, kindAirport);
    EXPECT_EQ(matches[0].line, "ABCD\t1.5\t2.5\t120\tx\tFIELD ONE");

    // The first letter is upper-cased for the file name only; the ident's case counts.
    writeData("v.A.dat", "ABC\t0\t0\t1\tx\tUP\nabc\t10.0\t20.0\t1139000\tx\tEX");
    const auto lower = searchNavFile(navDataFolder, "abc", kindVor);
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_EQ(lower[0].line, "abc\t10.0\t20.0\t1139000\tx\tEX"); // a last line without LF
}

TEST_F(NavDatabase, AnAirportTakesPositionElevationAndNameFromTheNearestLine) {
    writeData("a.A.dat", "ABCD\t1.5\t2.5\t120\tx\tFIELD ONE\n");
    Waypoint asked = waypointAt("ABCD", kindAirport, 1.0, 2.0);
    // Speed and phase have no field in the file, so the lookup has to carry them over from the
    // waypoint asked for.
    asked.speed = 250;
    asked.phase = phaseCruise;
    const Waypoint resolved = resolveWaypoint(asked);
    EXPECT_DOUBLE_EQ(resolved.latitude, 1.5);
    EXPECT_DOUBLE_EQ(resolved.longitude, 2.5);
    EXPECT_DOUBLE_EQ(resolved.altitude, 120.0);
    // The same field 3 is an elevation for an airport and a frequency for a navaid; the other
    // member stays 0.
    EXPECT_EQ(resolved.frequency, 0);
    EXPECT_EQ(resolved.region, "FIELD ONE");
    EXPECT_EQ(resolved.ident, "ABCD");
    EXPECT_EQ(resolved.speed, 250);
    EXPECT_EQ(resolved.phase, phaseCruise);

    // When the region already matches, the elevation is still filled in but the position is kept:
    // 1.0 and 2.0 stay, although the file says 1.5 and 2.5.
    const Waypoint sameRegion =
        resolveWaypoint(waypointAt("ABCD", kindAirport, 1.0, 2.0, 0, "FIELD ONE"));
    EXPECT_DOUBLE_EQ(sameRegion.altitude, 120.0);
    EXPECT_DOUBLE_EQ(sameRegion.latitude, 1.0);
    EXPECT_DOUBLE_EQ(sameRegion.longitude, 2.0);
}

TEST_F(NavDatabase, ANavaidTakesItsFrequency) {
    writeData("v.A.dat", "ABC\t10.0\t20.0\t1139000\tx\tEX\n");
    const Waypoint resolved = resolveWaypoint(waypointAt("ABC", kindVor, 0, 0));
    EXPECT_EQ(resolved.frequency, 1139000);
    EXPECT_DOUBLE_EQ(resolved.altitude, 0.0);
    EXPECT_EQ(resolved.region, "EX");
}

TEST_F(NavDatabase, ChoiceRules) {
    struct Case {
        const char* name;
        std::string lines;
        Waypoint waypoint;
        const char* region;
    };
    // Distance is the latitude difference plus the longitude difference: from 0/0, FAR is 20 away
    // and NEAR 2. A region match ignores it, so MINE wins at 80 against 0. From longitude 179.9,
    // WEST at -179.9 counts as 359.8 away and EAST at 170 as 9.9, so EAST wins. The line with the
    // empty field 4 would have won with 4 against 18 had it been a candidate.
    const Case cases[] = {
        {"nearest by the sum of differences",
         "NDB\t10\t10\t3500\tx\tFAR\nNDB\t1\t1\t3600\tx\tNEAR\n", waypointAt("NDB", kindNdb, 0, 0),
         "NEAR"},
        {"the first of equals", "NDB\t1\t0\t3500\tx\tFIRST\nNDB\t0\t1\t3600\tx\tSECOND\n",
         waypointAt("NDB", kindNdb, 0, 0), "FIRST"},
        {"a region match wins over a nearer line",
         "NDB\t0\t0\t3500\tx\tNEAR\nNDB\t40\t40\t3600\tx\tMINE\n",
         waypointAt("NDB", kindNdb, 0, 0, 0, "MINE"), "MINE"},
        {"no wrap-around at 180 degrees",
         "NDB\t0\t-179.9\t3500\tx\tWEST\nNDB\t0\t170.0\t3600\tx\tEAST\n",
         waypointAt("NDB", kindNdb, 0, 179.9), "EAST"},
        {"an empty field 4 gives no candidate",
         "NDB\t1.5\t2.5\t120\t\tNAME\nNDB\t9\t9\t3700\tx\tGOOD\n", waypointAt("NDB", kindNdb, 0, 0),
         "GOOD"},
        {"a line ending after field 4 gives an empty region", "NDB\t1\t1\t3500\tx\t\n",
         waypointAt("NDB", kindNdb, 0, 0, 0, "R"), ""},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, so the test depends on the lookup seeing the new
        // content on each call.
        writeData("n.N.dat", c.lines);
        EXPECT_EQ(resolveWaypoint(c.waypoint).region, c.region) << c.name;
    }
}

TEST_F(NavDatabase, KindsThatAreNeverCompletedComeBackUnchanged) {
    // Matching lines exist for the letters f, i and a, so intersections and ILS come back
    // unchanged because of their kind and not for want of data.
    writeData("f.A.dat", "ABCD\t1\t1\t1\tx\tR\n");
    writeData("i.A.dat", "ABCD\t1\t1\t1\tx\tR\n");
    writeData("a.A.dat", "ABCD\t1\t1\t1\tx\tR\n");
    for (int32_t kind :
         {kindIntersection, kindIls, kindAny, kindRadNav, kindPresentPosition, kindUnknown}) {
        const Waypoint resolved = resolveWaypoint(waypointAt("ABCD", kind, 5, 6, 0, "Z"));
        EXPECT_EQ(resolved.region, "Z") << kind;
        EXPECT_DOUBLE_EQ(resolved.latitude, 5) << kind;
    }
}

TEST_F(NavDatabase, NothingFoundLeavesTheWaypoint) {
    writeData("a.E.dat", "EDDF\t50\t8\t364\tx\tFRANKFURT\n");
    // Three ways to find nothing: an empty ident, an ident missing from a file that exists, and a
    // first letter for which there is no file.
    for (const std::string ident : {"", "EDDM", "XXXX"}) {
        const Waypoint resolved = resolveWaypoint(waypointAt(ident, kindAirport, 1, 2, 0, "Q"));
        EXPECT_EQ(resolved.region, "Q") << ident;
        EXPECT_DOUBLE_EQ(resolved.latitude, 1) << ident;
    }
}

TEST_F(NavDatabase, SearchGroupsGatherKindByKind) {
    // Each line ends in the letter of its own file, so the last characters of the matches, joined
    // together, spell the order in which the files were searched.
    for (const char* letter : {"a", "f", "v", "n", "i"}) {
        writeData(std::string(letter) + ".Q.dat", std::string("QQ\t0\t0\t0\tx\t") + letter + "\n");
    }
    std::string order;
    for (const WaypointMatch& match : searchNavDatabase("QQ", kindAny)) {
        order += match.line.substr(match.line.size() - 1);
    }
    EXPECT_EQ(order, "afvni");
    order.clear();
    for (const WaypointMatch& match : searchNavDatabase("QQ", kindRadNav)) {
        order += match.line.substr(match.line.size() - 1);
    }
    EXPECT_EQ(order, "vni");
}

TEST_F(NavDatabase, FieldsThatAreNotNumbersReadAsZero) {
    // A number is read as far as it goes: "north" gives 0, "8.5e1" gives 85. The elevation is read
    // as a whole number, so "12.7ft" gives 12 and not 12.7.
    const auto candidates = parseNavCandidates({{kindAirport, "X\tnorth\t8.5e1\t12.7ft\tx\tN"}});
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].latitude, 0.0);
    EXPECT_DOUBLE_EQ(candidates[0].longitude, 85.0);
    EXPECT_DOUBLE_EQ(candidates[0].altitude, 12.0);
    // Fields after the region are ignored; an empty field 5 with more fields keeps the rest.
    const auto more = parseNavCandidates(
        {{kindVor, "X\t1\t2\t3\tx\tR\tmore"}, {kindVor, "X\t1\t2\t3\tx\t\tmore"}});
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(more[0].region, "R");
    EXPECT_EQ(more[1].region, "\tmore");
}

TEST_F(NavDatabase, AFileWithCrLineEndsIsOneLine) {
    // Saved with CR alone at the line ends, a file of some MB is one line: it matches only the
    // ident it starts with, whose region runs up to the next TAB, into the next record.
    std::string bytes = "EDDF\t50.0333\t8.5706\t364\tx\tFRANKFURT MAIN\r";
    // Fills the file past 6 MB with other idents. E100000 comes straight after the EDDF record,
    // and as a CR does not end a field, it becomes the tail of the region checked below.
    for (int i = 0; bytes.size() < (6u << 20); ++i) {
        bytes += "E" + std::to_string(100000 + i) + "\t48.3538\t11.7861\t1487\tx\tFIELD\r";
    }
    bytes += "EDDM\t48.3538\t11.7861\t1487\tx\tMUENCHEN\r";
    writeData("a.E.dat", bytes);

    const Waypoint first = resolveWaypoint(waypointAt("EDDF", kindAirport, 0, 0));
    EXPECT_DOUBLE_EQ(first.latitude, 50.0333);
    EXPECT_DOUBLE_EQ(first.altitude, 364.0);
    EXPECT_EQ(first.region, "FRANKFURT MAIN\rE100000");
    const auto matches = searchNavDatabase("EDDF", kindAirport);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].line, bytes);

    // The EDDM record is in the file but follows a CR, so it does not start a line and the
    // waypoint stays as asked.
    const Waypoint later = resolveWaypoint(waypointAt("EDDM", kindAirport, 1, 2, 0, "Q"));
    EXPECT_EQ(later.region, "Q");
    EXPECT_DOUBLE_EQ(later.latitude, 1);
}

TEST_F(NavDatabase, ALineWithAFieldTooLongIsNoCandidate) {
    const std::string longest(maxValueLength, '1');
    const std::string tooLong = longest + "1";
    const std::string number = "1." + std::string(maxValueLength - 2, '0');
    struct Case {
        const char* name;
        std::string line;
        bool candidate;
    };
    const Case cases[] = {
        {"fields of the longest length",
         "NDB\t" + number + "\t" + number + "\t" + number + "\t" + longest + "\t" + longest, true},
        {"a latitude too long", "NDB\t" + tooLong + "\t1\t1\tx\tR", false},
        {"a longitude too long", "NDB\t1\t" + tooLong + "\t1\tx\tR", false},
        {"a frequency too long", "NDB\t1\t1\t" + tooLong + "\tx\tR", false},
        {"a field 4 too long", "NDB\t1\t1\t1\t" + tooLong + "\tR", false},
        {"a region too long", "NDB\t1\t1\t1\tx\t" + tooLong, false},
        {"a region that is the rest of the line", "NDB\t1\t1\t1\tx\t\t" + longest, false},
        {"fields after the region are not read", "NDB\t1\t1\t1\tx\tR\t" + tooLong, true},
    };
    for (const Case& c : cases) {
        // The line comes after one that is farther away, which it would otherwise beat.
        writeData("n.N.dat", "NDB\t50\t50\t3500\tx\tFAR\n" + c.line + "\n");
        const Waypoint resolved = resolveWaypoint(waypointAt("NDB", kindNdb, 0, 0));
        EXPECT_EQ(resolved.region != "FAR", c.candidate) << c.name;
        EXPECT_EQ(parseNavCandidates({{kindNdb, c.line}}).size(), c.candidate ? 1u : 0u) << c.name;
    }
}

// However many lines match, the choice is made as they go by and is the one the whole matching
// lines give.
TEST_F(NavDatabase, ManyMatchingLinesGiveTheChoiceOfTheWholeLines) {
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
        bytes += "EDDF\t" + std::to_string(40 + (i * 7919LL) % 2000 / 100.0) + "\t" +
                 std::to_string((i * 104729LL) % 3000 / 100.0) + "\t" + std::to_string(i) +
                 "\tx\tFIELD " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
        bytes += "EDDM\t1\t1\t1\tx\tOTHER\n";
    }
    writeData("a.E.dat", bytes);
    for (const Waypoint& asked : {waypointAt("EDDF", kindAirport, 50.0, 8.5),
                                  waypointAt("EDDF", kindAirport, 0, 0, 0, "FIELD 77777"),
                                  waypointAt("EDDF", kindAirport, 45.5, 12.25, 0, "NONE")}) {
        const Waypoint streamed = resolveWaypoint(asked);
        const Waypoint whole = pickNavMatch(asked, searchNavDatabase("EDDF", kindAirport));
        EXPECT_EQ(streamed.region, whole.region);
        EXPECT_EQ(streamed.latitude, whole.latitude);
        EXPECT_EQ(streamed.longitude, whole.longitude);
        EXPECT_EQ(streamed.altitude, whole.altitude);
        EXPECT_NE(streamed.region, asked.region == "NONE" ? "NONE" : "");
    }
}

// The lines of the text that start with the prefix, as the line reader cuts them, each cut to its
// first headLength bytes.
std::vector<std::string> headsByLineReader(const std::string& text, const std::string& prefix,
                                           size_t headLength) {
    std::istringstream in(text);
    std::vector<std::string> heads;
    std::string line;
    while (readTextLine(in, line)) {
        if (line.starts_with(prefix)) {
            heads.push_back(line.substr(0, headLength));
        }
    }
    return heads;
}

TEST(NavLineHeads, TheLinesOfThePrefixAsTheLineReaderCutsThemWhereverTheBlocksEnd) {
    // Lines that share the prefix's first bytes, so that the search looks at them closely, and
    // lines of the prefix at every distance from each other.
    std::string similar;
    for (int i = 0; i < 12; ++i) {
        similar += "AC\t1\t2\nAB\r\nABC\tx\n";
    }
    std::string spaced;
    for (size_t i = 0; i < 40; ++i) {
        spaced += "AB\t" + std::to_string(i) + "\n" + std::string(i, 'y') + "\n";
    }
    const std::string texts[] = {
        "AB\tfirst\nAB\tsecond\r\nAB\tthird",
        "x\nAB\t\r\nAB\tq\r\r\nAB\r\nAB\tlast\r",
        "xAB\tno\nABAB\tno\nA\nAB",
        "\n\nAB\t\n\r\nAB\tcd\rAB\tef\n\tT\n",
        "AB\t" + std::string(70, 'y') + "\r\nAB\t" + std::string(70, 'z') + "\rAB",
        similar + "AB\tone\n" + similar + "AB\ttwo\r\n" + similar + "AB\tthree",
        spaced,
        "",
    };
    for (const std::string& text : texts) {
        for (const std::string prefix : {"AB\t", "\t", "AB\tfir"}) {
            for (const size_t headLength :
                 {size_t{0}, size_t{2}, size_t{4}, size_t{5}, size_t{100}}) {
                const std::vector<std::string> expected =
                    headsByLineReader(text, prefix, headLength);
                for (size_t block = 1; block <= text.size() + 1; ++block) {
                    std::istringstream in(text);
                    EXPECT_EQ(navLineHeads(in, prefix, headLength, block), expected)
                        << text << " prefix " << prefix << " head " << headLength << " block "
                        << block;
                }
            }
        }
    }
}

// A data file that cannot be read to its end gives nothing of it.
TEST_F(NavDatabase, AFailedReadIsNoEndOfTheFile) {
    FailingBuffer buffer("NDB\t1\t1\t3500\tx\tONE\nNDB\t0\t0\t3600\tx\tNEARER\n");
    std::istream in(&buffer);
    NavChoice choice;
    EXPECT_FALSE(chooseFromNavData(in, kindNdb, waypointAt("NDB", kindNdb, 0, 0), choice, 8));
}

} // namespace
