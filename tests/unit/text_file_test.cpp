// Reading text files: lines cut at LF with the CR of a CR LF pair dropped, and the search for the
// lines that start with a prefix, read in blocks.
#include "text/text_file.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bench_system.h"
#include "flightplan/fs_plan_file.h"
#include "flightplan/records.h"
#include "flightplan/route_file.h"
#include "flightplan/startup.h"
#include "support/builders.h"
#include "support/failing_stream.h"
#include "support/fresh_unit.h"

namespace {

std::vector<std::string> allLines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    while (readTextLine(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ReadTextLine, DropsTheCrOfACrLfPairOnly) {
    EXPECT_EQ(allLines("a\r\nb\n\r\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(allLines("a\rb\r"), (std::vector<std::string>{"a\rb\r"})); // CR alone ends nothing
    EXPECT_EQ(allLines("a\n"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(allLines("").empty());
}

TEST(ReadLinesStartingWith, FindsTheLinesTheLineReaderCutsWhereverTheBlocksEnd) {
    struct Case {
        std::string text;
        std::string prefix;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"AB\tx\nABC\ty\nAB\tz", "AB\t", {"AB\tx", "AB\tz"}},
        {"AB\t\r\nAB\tq\r\r\n", "AB\t", {"AB\t", "AB\tq\r"}},
        {"AB\r\nAB\rx\n", "AB\r", {"AB\rx"}}, // a CR ending the line is not part of it
        {"AB\r", "AB\r", {"AB\r"}},           // ... but a last line keeps its CR
        {"A\n\nB\r\n", "", {"A", "", "B"}},
        {"x\nAB", "AB", {"AB"}},
        {"A", "AB", {}},
        {"", "AB", {}},
        {"ABAB\tx\n", "AB\t", {}},
    };
    for (const Case& c : cases) {
        for (size_t block = 1; block <= c.text.size() + 1; ++block) {
            std::istringstream in(c.text);
            EXPECT_EQ(readLinesStartingWith(in, c.prefix, block), c.expected)
                << c.text << " block " << block;
        }
    }
}

TEST(ReadLinesStartingWith, LongLinesAreSkippedOrTakenWhole) {
    const std::string longField(3 << 20, 'x');
    std::istringstream in("NOPE\t" + longField + "\nEDDF\t" + longField + "\r\nEDDF\tshort");
    const std::vector<std::string> lines = readLinesStartingWith(in, "EDDF\t", 4096);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "EDDF\t" + longField);
    EXPECT_EQ(lines[1], "EDDF\tshort");
}

// The lines of a text as readLinePieces hands them over, each gathered from its pieces.
std::vector<std::string> linesInPieces(const std::string& text, size_t blockSize) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    const bool whole = readLinePieces(
        in, [&](const char* bytes, size_t count) { line.append(bytes, count); },
        [&] {
            lines.push_back(line);
            line.clear();
            return true;
        },
        blockSize);
    EXPECT_TRUE(whole);
    return lines;
}

TEST(ReadLinePieces, CutsTheLinesTheLineReaderCutsWhereverTheBlocksEnd) {
    const std::string texts[] = {
        "a\r\nb\n\r\nc", "a\rb\r", "a\n",        "",           "\r",
        "\r\n",          "\n\n",   "x\r\r\n\ry", "ab\r\rcd\r", "\r\r\r\n\r",
    };
    for (const std::string& text : texts) {
        for (size_t block = 1; block <= text.size() + 1; ++block) {
            EXPECT_EQ(linesInPieces(text, block), allLines(text)) << text << " block " << block;
        }
    }
}

TEST(ReadLineStarts, GivesTheFirstBytesOfEachLineWhereverTheBlocksEnd) {
    const std::string texts[] = {
        "a\r\nbcdefgh\n\r\nc",
        "abcdefghij\rk\r",
        "x\r\r\n\ry\n" + std::string(40, 'z'),
        "",
    };
    for (const std::string& text : texts) {
        for (const size_t maxLength : {size_t{0}, size_t{3}, size_t{100}}) {
            std::vector<std::string> expected;
            for (const std::string& line : allLines(text)) {
                expected.push_back(line.substr(0, maxLength));
            }
            for (size_t block = 1; block <= text.size() + 1; ++block) {
                std::istringstream in(text);
                std::vector<std::string> lines;
                EXPECT_TRUE(readLineStarts(
                    in, maxLength,
                    [&](std::string_view line) {
                        lines.emplace_back(line);
                        return true;
                    },
                    block));
                EXPECT_EQ(lines, expected) << text << " " << maxLength << " block " << block;
            }
        }
    }
}

TEST(ReadLinePieces, TheReaderStopsTheReading) {
    std::istringstream in("one\ntwo\nthree\n");
    std::vector<std::string> lines;
    std::string line;
    EXPECT_TRUE(readLinePieces(
        in, [&](const char* bytes, size_t count) { line.append(bytes, count); },
        [&] {
            lines.push_back(line);
            line.clear();
            return lines.size() < 2;
        }));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
}

TEST(ReadLinePieces, AStreamThatFailsIsNotTakenForItsEnd) {
    FailingBuffer buffer("first\nsecond line, cut");
    std::istream in(&buffer);
    std::vector<std::string> lines;
    std::string line;
    EXPECT_FALSE(readLinePieces(
        in, [&](const char* bytes, size_t count) { line.append(bytes, count); },
        [&] {
            lines.push_back(line);
            line.clear();
            return true;
        },
        4));
    // The cut line is never handed over as a line.
    EXPECT_EQ(lines, (std::vector<std::string>{"first"}));
}

LineCapture captureOf(const std::string& line, size_t headLimit, char opening, char closing,
                      size_t valueLimit, bool cleaned) {
    LineCapture capture;
    capture.headLimit = headLimit;
    capture.opening = opening;
    capture.closing = closing;
    capture.valueLimit = valueLimit;
    if (cleaned) {
        captureCleaned(capture, line.data(), line.size());
    } else {
        captureBytes(capture, line.data(), line.size());
    }
    return capture;
}

// The capture of a cleaned line gives its head, its length and its value as cleanLine, xmlText
// and textAfterEquals give them from the whole line, as long as the value fits.
TEST(LineCapture, KeepsWhatTheWholeLineGives) {
    const std::string lines[] = {
        "",
        "  \t<Title>EDDF to EDDM</Title>",
        "<Title>open",
        "<Title></Title>",
        "no tags",
        std::string("\x80<A\0B>v\xFF"
                    "a<l>x",
                    11),
        "  id=ABC",
        "id=",
        "key",
        "lat= 1.5 = 2",
        "<a>b",
        ">x<",
        "<<>>",
    };
    for (const std::string& line : lines) {
        const std::string cleaned = cleanLine(line);
        const LineCapture xml = captureOf(line, 4, '>', '<', 100, true);
        EXPECT_EQ(xml.head, cleaned.substr(0, 4)) << line;
        EXPECT_EQ(xml.length, cleaned.size()) << line;
        EXPECT_EQ(hasValue(xml) ? xml.value : "", xmlText(cleaned)) << line;
        const LineCapture key = captureOf(line, 4, '=', '\0', 100, true);
        EXPECT_EQ(hasValue(key) ? key.value : "", textAfterEquals(cleaned)) << line;
        EXPECT_FALSE(valueTooLong(key)) << line;
    }
}

// However the line's bytes come in pieces, the capture is the same.
TEST(LineCapture, ThePiecesMakeNoDifference) {
    const std::string lines[] = {
        "  <Title>" + std::string(40, 'x') + std::string("\x80\0y", 3) + "</Title>junk>x<",
        std::string("\t \0\xC3\xA9id=") + std::string(30, 'v') + "\xFF=w",
        "plain text without the bytes",
        "<a><b>",
    };
    for (const std::string& line : lines) {
        for (const auto& [opening, closing] : {std::pair{'>', '<'}, std::pair{'=', '\0'}}) {
            const LineCapture whole = captureOf(line, 4, opening, closing, 10, true);
            for (size_t piece = 1; piece <= line.size(); ++piece) {
                LineCapture pieces = captureOf("", 4, opening, closing, 10, true);
                for (size_t pos = 0; pos < line.size(); pos += piece) {
                    const size_t count = std::min(piece, line.size() - pos);
                    captureCleaned(pieces, line.data() + pos, count);
                }
                EXPECT_EQ(pieces.head, whole.head) << line << " " << piece;
                EXPECT_EQ(pieces.length, whole.length) << line << " " << piece;
                EXPECT_EQ(pieces.opened, whole.opened) << line << " " << piece;
                EXPECT_EQ(pieces.closed, whole.closed) << line << " " << piece;
                EXPECT_EQ(pieces.value, whole.value) << line << " " << piece;
                EXPECT_EQ(pieces.valueLength, whole.valueLength) << line << " " << piece;
            }
            EXPECT_EQ(whole.length, cleanLine(line).size()) << line;
        }
    }
}

TEST(LineCapture, AValueIsHeldUpToItsLimit) {
    const std::string longValue(5000, 'v');
    const LineCapture closed =
        captureOf("<I>" + longValue + "</I>" + longValue, 8, '>', '<', 10, false);
    EXPECT_TRUE(valueTooLong(closed));
    EXPECT_EQ(closed.value, longValue.substr(0, 10));
    EXPECT_EQ(closed.valueLength, 5000u);
    EXPECT_EQ(closed.head, "<I>vvvvv");
    // Never closed, the element has no value at all, so none that is too long.
    const LineCapture open = captureOf("<I>" + longValue, 8, '>', '<', 10, false);
    EXPECT_FALSE(hasValue(open));
    EXPECT_FALSE(valueTooLong(open));
    // Exactly the limit fits; short values after a long line stay exact.
    EXPECT_FALSE(valueTooLong(captureOf("id=0123456789", 8, '=', '\0', 10, false)));
    EXPECT_TRUE(valueTooLong(captureOf("id=0123456789X", 8, '=', '\0', 10, false)));
    const LineCapture junk = captureOf("<I>ok</I>" + longValue, 8, '>', '<', 10, false);
    EXPECT_FALSE(valueTooLong(junk));
    EXPECT_EQ(junk.value, "ok");
    // Leading blanks and high bytes, however many, are not part of the line.
    const LineCapture blanks =
        captureOf(std::string(3 << 20, ' ') + "\xC3\xA9id=X", 8, '=', '\0', 10, true);
    EXPECT_EQ(blanks.head, "id=X");
    EXPECT_EQ(blanks.length, 4u);
    EXPECT_TRUE(headStartsWithLower(captureOf("ID=x", 8, '=', '\0', 10, false), "id="));
    EXPECT_FALSE(headStartsWithLower(captureOf("id", 8, '=', '\0', 10, false), "id="));
}

// A folder that stands where a file belongs is a file that does not open, for every reader of
// the unit's files: it gives what a missing file gives, not a failed read.
class FolderForAFile : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        fsxFilesFolder = std::string(benchDocumentsWindowsPath) + "\\fsx";
        navDataFolder = fsxFilesFolder + "\\nav";
        flightPlanFolder = fsxFilesFolder + "\\plans";
        perfData = startUpPerformance();
    }
    // A folder at the path, which a file inside keeps (as a fixture folder is kept).
    void makeFolder(const std::string& relative) const {
        documents.write(relative + "/placeholder.txt", "[waypoint]\nid=EDDF\nfreq=0\n");
    }
};

TEST_F(FolderForAFile, IsAFileThatDoesNotOpen) {
    Waypoint kept;
    kept.ident = "KEPT";
    struct Case {
        const char* name;
        const char* folder;
        std::function<bool()> readsAsWithoutTheFile;
    };
    const Case cases[] = {
        {"a stored route: false, the loaded plan not touched", "fsx/plans/EDDFEDDM.txt",
         [&] {
             return !loadRouteText("EDDFEDDM") && loadedPlan.waypoints.size() == 1 &&
                    loadedPlan.waypoints[0].ident == "KEPT";
         }},
        {"a plan file: false, the loaded plan not touched", "fsx/EDDF to EDDM.pln",
         [&] {
             return !loadFsFlightPlan("EDDF to EDDM") && loadedPlan.waypoints.size() == 1 &&
                    loadedPlan.waypoints[0].ident == "KEPT";
         }},
        {"a database file: the waypoint is unknown, the route loads", "fsx/nav/a.E.dat",
         [&] {
             documents.write("fsx/plans/EDDFEDDM.txt", "[waypoint]\nid=EDDF\nlat=50.0\nfreq=0\n"
                                                       "[waypoint]\nid=EDDM\nlat=48.0\nfreq=0\n");
             return loadRouteText("EDDFEDDM") && loadedPlan.waypoints.size() == 2 &&
                    loadedPlan.departure.latitude == 50.0 && loadedPlan.departureName.empty();
         }},
        {"the version file: no version", "fsx/nav/_version.dat",
         [&] {
             navDatabaseVersion = "OLD";
             readNavDatabaseStatus();
             return navDatabaseVersion.empty();
         }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(documents.path / "fsx");
        makeFolder(c.folder);
        loadedPlan.waypoints = {kept};
        EXPECT_TRUE(c.readsAsWithoutTheFile()) << c.name;
    }
}

} // namespace
