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

// The searches a word at a time find what a search a byte at a time finds, wherever the bytes lie
// in a word and whatever stands around them: the byte searched for, a byte one off from it, NUL
// and high bytes.
TEST(WordSearches, FindWhatAByteAtATimeFinds) {
    const char fills[] = {'x', '\x01', '\x7F', '\x80', '\xFF', '\0', '\n' + 1, '\n' - 1};
    for (const char c : {'\n', '\0', '<', '\x80', '\xFF'}) {
        for (const char fill : fills) {
            for (size_t count = 0; count <= 20; ++count) {
                for (size_t at = 0; at <= count; ++at) { // at == count: not there
                    // A buffer with room before the bytes, so that they start at every alignment.
                    std::string buffer(count + 8, fill);
                    for (size_t offset = 0; offset < 8; ++offset) {
                        std::string bytes(buffer.size(), fill == c ? 'x' : fill);
                        if (at < count) {
                            bytes[offset + at] = c;
                        }
                        const char* first = bytes.data() + offset;
                        const char* expected = at < count ? first + at : nullptr;
                        EXPECT_EQ(findByte(first, count, c), expected)
                            << int(c) << " " << int(fill) << " " << count << " " << at;
                    }
                }
            }
        }
    }
    for (size_t count = 0; count <= 20; ++count) {
        for (const char fill : {'x', '\x01', '\x7F', ' '}) {
            const std::string clean(count, fill);
            EXPECT_FALSE(dropsAnyByte(clean.data(), count)) << count << " " << int(fill);
            for (size_t at = 0; at < count; ++at) {
                for (const char dropped : {'\0', '\x80', '\xFF'}) {
                    std::string bytes = clean;
                    bytes[at] = dropped;
                    EXPECT_TRUE(dropsAnyByte(bytes.data(), count)) << count << " " << at;
                }
            }
        }
    }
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

LineCapture captureRule(size_t headLimit, char opening, char closing, size_t valueLimit) {
    LineCapture capture;
    capture.headLimit = headLimit;
    capture.opening = opening;
    capture.closing = closing;
    capture.valueLimit = valueLimit;
    return capture;
}

// What a reader is handed of a line, held: the value only when it is not too long, as a reader
// takes it.
struct Handed {
    std::string head;
    uint64_t length = 0;
    bool hasValue = false;
    bool valueTooLong = false;
    std::string value;
    bool operator==(const Handed&) const = default;
};

void PrintTo(const Handed& line, std::ostream* out) {
    *out << "head \"" << line.head << "\", length " << line.length
         << (line.hasValue ? ", value \"" + line.value + "\"" : ", no value")
         << (line.valueTooLong ? " too long" : "");
}

Handed handed(const CleanedLine& line) {
    const bool taken = line.hasValue && !line.valueTooLong;
    return {std::string(line.head), line.length, line.hasValue, line.valueTooLong,
            taken ? std::string(line.value) : ""};
}

// The line given in pieces of pieceSize bytes (the whole line in one when 0) to the capture, as a
// line of many pieces is taken.
Handed inPieces(const std::string& line, size_t pieceSize, LineCapture capture) {
    const size_t step = pieceSize == 0 ? std::max<size_t>(line.size(), 1) : pieceSize;
    for (size_t pos = 0; pos < line.size(); pos += step) {
        captureCleaned(capture, line.data() + pos, std::min(step, line.size() - pos));
    }
    return handed(capturedLine(capture));
}

// The line given whole, as a line of one piece is taken.
Handed whole(const std::string& line, LineCapture capture) {
    return handed(wholeLine(capture, line));
}

// A line gives its head, its length and its value as cleanLine, xmlText and textAfterEquals give
// them from the whole line, as long as the value fits; whole or gathered from its pieces.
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
        std::string(" \0\x90 \tid=\xC3\xA9x\0", 12),
    };
    for (const std::string& line : lines) {
        const std::string cleaned = cleanLine(line);
        const std::string xmlValue = xmlText(cleaned);
        const bool xmlHasValue = cleaned.find('<', cleaned.find('>')) != std::string::npos &&
                                 cleaned.find('>') != std::string::npos;
        const Handed xml{cleaned.substr(0, 4), cleaned.size(), xmlHasValue, false, xmlValue};
        EXPECT_EQ(whole(line, captureRule(4, '>', '<', 100)), xml) << line;
        EXPECT_EQ(inPieces(line, 0, captureRule(4, '>', '<', 100)), xml) << line;
        const Handed key{cleaned.substr(0, 4), cleaned.size(),
                         cleaned.find('=') != std::string::npos, false, textAfterEquals(cleaned)};
        EXPECT_EQ(whole(line, captureRule(4, '=', '\0', 100)), key) << line;
        EXPECT_EQ(inPieces(line, 0, captureRule(4, '=', '\0', 100)), key) << line;
    }
}

// However the line's bytes come in pieces, or whole, a reader is handed the same.
TEST(LineCapture, ThePiecesMakeNoDifference) {
    const std::string lines[] = {
        "  <Title>" + std::string(40, 'x') + std::string("\x80\0y", 3) + "</Title>junk>x<",
        std::string("\t \0\xC3\xA9id=") + std::string(30, 'v') + "\xFF=w",
        "plain text without the bytes",
        "<a><b>",
        "id=" + std::string(11, 'v'),
    };
    for (const std::string& line : lines) {
        for (const auto& [opening, closing] : {std::pair{'>', '<'}, std::pair{'=', '\0'}}) {
            const LineCapture rule = captureRule(4, opening, closing, 10);
            const Handed expected = whole(line, rule);
            for (size_t piece = 1; piece <= line.size(); ++piece) {
                EXPECT_EQ(inPieces(line, piece, rule), expected) << line << " " << piece;
            }
            EXPECT_EQ(expected.length, cleanLine(line).size()) << line;
        }
    }
}

TEST(LineCapture, AValueIsHeldUpToItsLimit) {
    const std::string longValue(5000, 'v');
    const LineCapture rule = captureRule(8, '>', '<', 10);
    for (const Handed& closed : {whole("<I>" + longValue + "</I>" + longValue, rule),
                                 inPieces("<I>" + longValue + "</I>" + longValue, 7, rule)}) {
        EXPECT_TRUE(closed.valueTooLong);
        EXPECT_EQ(closed.head, "<I>vvvvv");
    }
    LineCapture gathered = rule;
    captureCleaned(gathered, "<I>", 3);
    captureCleaned(gathered, longValue.data(), longValue.size());
    captureCleaned(gathered, "</I>", 4);
    EXPECT_EQ(gathered.value, longValue.substr(0, 10)); // no more is held
    EXPECT_EQ(gathered.valueLength, 5000u);
    // Never closed, the element has no value at all, so none that is too long.
    EXPECT_FALSE(whole("<I>" + longValue, rule).hasValue);
    EXPECT_FALSE(whole("<I>" + longValue, rule).valueTooLong);
    // Exactly the limit fits; short values after a long line stay exact.
    const LineCapture key = captureRule(8, '=', '\0', 10);
    EXPECT_FALSE(whole("id=0123456789", key).valueTooLong);
    EXPECT_TRUE(whole("id=0123456789X", key).valueTooLong);
    const Handed junk = whole("<I>ok</I>" + longValue, rule);
    EXPECT_FALSE(junk.valueTooLong);
    EXPECT_EQ(junk.value, "ok");
    // Leading blanks and high bytes, however many, are not part of the line.
    const Handed blanks = inPieces(std::string(3 << 20, ' ') + "\xC3\xA9id=X", 1 << 16, key);
    EXPECT_EQ(blanks.head, "id=X");
    EXPECT_EQ(blanks.length, 4u);
}

TEST(LineCapture, TheHeadIsComparedInLowerCase) {
    LineCapture key = captureRule(8, '=', '\0', 10);
    EXPECT_TRUE(headStartsWithLower(wholeLine(key, "ID=x"), "id="));
    EXPECT_FALSE(headStartsWithLower(wholeLine(key, "id"), "id="));
    EXPECT_EQ(firstLower(wholeLine(key, "  Lat=1")), 'l');
    EXPECT_EQ(firstLower(wholeLine(key, " ")), '\0');
}

// Every line of a stream comes to the reader as wholeLine gives it, whether it lies in one piece
// or comes in many; lines that keep no byte do not come at all.
TEST(ReadCleanedLines, HandsOverEveryLineThatKeepsAByte) {
    const std::string text = std::string("<a>1</a>\r\n \t\n\x80\n") + std::string(300, 'x') +
                             "<b>2</b>\nid=3\r\r\n\n<c>" + std::string(100, 'y') + "</c>";
    LineCapture rule = captureRule(4, '>', '<', 100);
    std::vector<Handed> expected;
    for (const std::string& line : allLines(text)) {
        if (!cleanLine(line).empty()) {
            expected.push_back(whole(line, rule));
        }
    }
    ASSERT_EQ(expected.size(), 4u);
    for (const size_t block : {size_t{4}, size_t{64}, size_t{1} << 16}) {
        std::istringstream in(text);
        LineCapture capture = rule;
        std::vector<Handed> lines;
        EXPECT_TRUE(readCleanedLines(
            in, capture,
            [&](const CleanedLine& line) {
                lines.push_back(handed(line));
                return true;
            },
            block));
        EXPECT_EQ(lines, expected) << "block " << block;
    }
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
