// Reading text files: lines cut at LF with the CR of a CR LF pair dropped, and the search for the
// lines that start with a prefix, read in blocks.
#include "text/text_file.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

} // namespace
