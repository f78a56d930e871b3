// The screen model: fitting a text to a width, the colour functions and the element callbacks.
#include <gtest/gtest.h>

#include <string>

#include "display/screen.h"
#include "support/colour_checks.h"
#include "support/failing_allocation.h"
#include "support/module_reset.h"

namespace {

// Checks how display texts are fitted, coloured and handed to the gauge's text elements. The
// fitting and colour functions are tested on their own values first; the element tests then put
// text into the shared line variables and run an element's updateCallback, which fits the line to
// the element's character count and writes it to textBuffer. Because those lines and elements are
// global, the tests that write to them begin with resetModuleState.
struct FitCase {
    const char* name;
    // The functions share one signature, so a single loop can call them. For entryField the width
    // counts the space between the brackets: width 4 gives 6 characters.
    std::string (*fit)(std::string, int32_t);
    std::string text;
    int32_t width;
    std::string expected;
};

TEST(Fitting, TableOfCases) {
    const std::string nine = "ROUTE 123";
    const std::string six = "F-PLAN";
    const std::string twentyTwo(22, 'x');
    const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    // Centring puts half the gap, rounded down, on both sides: 9 characters in 22 leave 13, so 6
    // blanks go on each side and the result is 21 long. A text too long loses its end, even when
    // aligned right.
    const FitCase cases[] = {
        {"centre odd gap is one short", alignCenter, nine, 22,
         std::string(6, ' ') + nine + std::string(6, ' ')},
        {"centre even gap", alignCenter, six, 22, std::string(8, ' ') + six + std::string(8, ' ')},
        {"centre exact", alignCenter, twentyTwo, 22, twentyTwo},
        {"centre cut", alignCenter, thirty, 22, thirty.substr(0, 22)},
        {"right keeps the beginning when cut", alignRight, "ABCDEFGHIJKLMNO", 12, "ABCDEFGHIJKL"},
        {"right pads in front", alignRight, "ABC", 12, std::string(9, ' ') + "ABC"},
        {"left of empty", alignLeft, "", 12, std::string(12, ' ')},
        {"left cut", alignLeft, "ABCDEFGHIJKLMNO", 12, "ABCDEFGHIJKL"},
        {"entry field pads", entryField, "AB", 4, "[AB  ]"},
        {"entry field cuts", entryField, "ABCDE", 4, "[ABCD]"},
        {"entry field exact", entryField, "EDDF", 4, "[EDDF]"},
    };
    resetModuleState();
    for (const FitCase& c : cases) {
        EXPECT_EQ(c.fit(c.text, c.width), c.expected) << c.name;
    }
}

TEST(Fitting, AddedBlanksAreLimitedByThePadding) {
    resetModuleState();
    // 149 blanks would be needed, but at most 101 are added: 1 + 101 = 102. The empty text below
    // likewise stops at 101 instead of 120.
    EXPECT_EQ(alignLeft("A", 150).size(), 102u);
    EXPECT_EQ(alignRight("", 120).size(), 101u);
}

TEST(Colours, CodesOutsideTheTableChangeNothing) {
    DisplayLine line{"TEXT", 1, 2, 3};
    for (int32_t code : {6, -1, 100}) {
        EXPECT_TRUE(hasColour(colourLine(line, code), Colour{1, 2, 3})) << code;
    }
    const DisplayLine cyan = colourLine(line, colourCyan);
    EXPECT_EQ(cyan.text, "TEXT");
    EXPECT_TRUE(hasColour(cyan, colourCyan));
}

TEST(Colours, EachCodeGivesItsColour) {
    for (const NamedScreenColour& named : screenColours) {
        EXPECT_TRUE(hasColour(colourLine(DisplayLine{}, named.code), named.colour)) << named.name;
    }
}

TEST(Colours, ColourLinesIncludesEntryZero) {
    const auto lines = colourLines(std::vector<DisplayLine>(7), colourMagenta);
    for (const DisplayLine& line : lines) {
        EXPECT_TRUE(hasColour(line, colourMagenta));
    }
}

TEST(Colours, ResetGivesTheDefaults) {
    resetModuleState();
    leftDataLines[3] = colourLine(leftDataLines[3], colourAmber);
    resetLineColours();
    EXPECT_TRUE(hasColour(titleLine, colourWhite));
    for (int row = 0; row < 7; ++row) {
        EXPECT_TRUE(hasColour(leftDataLines[row], colourGreen)) << row;
        EXPECT_TRUE(hasColour(rightDataLines[row], colourGreen)) << row;
        EXPECT_TRUE(hasColour(leftLabelLines[row], colourWhite)) << row;
        EXPECT_TRUE(hasColour(rightLabelLines[row], colourWhite)) << row;
    }
}

// The reset runs at start-up and at page keys; it takes no memory, so it cannot fail half way
// and leave lines in no colour at all.
TEST(Colours, ResetNeedsNoMemory) {
    resetModuleState();
    for (int row = 0; row < 7; ++row) {
        leftDataLines[row].text = std::string(40, 'x');
        rightLabelLines[row].text = std::string(40, 'y');
    }
    failAllocationsFrom(1);
    resetLineColours();
    stopFailingAllocations();
    EXPECT_EQ(allocationFailure.asked, 0u);
    EXPECT_TRUE(hasColour(titleLine, colourWhite));
    EXPECT_TRUE(hasColour(leftDataLines[6], colourGreen));
    EXPECT_EQ(leftDataLines[6].text, std::string(40, 'x'));
    EXPECT_TRUE(hasColour(rightLabelLines[6], colourWhite));
}

// The element callbacks write into a buffer of the element's character count plus its zero.
struct ElementBuffer {
    char bytes[64];
};

std::string runCallback(int index, ElementBuffer& buffer) {
    // The filler shows where the callback wrote: if it set no zero after the text, # signs would
    // follow in the result.
    std::fill(std::begin(buffer.bytes), std::end(buffer.bytes), '#');
    StringElement& element = textElements[index];
    element.textBuffer = buffer.bytes;
    element.updateCallback(&element);
    // The elements outlive the caller's buffer, which is on the stack, so the pointer must not
    // stay behind.
    element.textBuffer = nullptr;
    return std::string(buffer.bytes);
}

TEST(TextElements, CallbacksFitAndColourTheirLines) {
    resetModuleState();
    resetLineColours();
    ElementBuffer buffer;
    titleLine.text = "ROUTE 123";
    EXPECT_EQ(runCallback(0, buffer).size(), 21u);

    // The text has 19 characters and the element takes 18, so the final D is lost.
    rightLabelLines[1].text = "AP/ATHR/HDG/ALT/SPD";
    EXPECT_EQ(runCallback(2, buffer), "AP/ATHR/HDG/ALT/SP");
    EXPECT_EQ(runCallback(2, buffer).size(), 18u);

    leftDataLines[2].text = "EDDF";
    leftDataLines[2] = colourLine(leftDataLines[2], colourCyan);
    EXPECT_EQ(runCallback(15, buffer), "EDDF        ");
    // Colours are packed with red in the lowest byte, then green and blue; cyan here is 2, 206,
    // 254.
    EXPECT_EQ(textElements[15].foregroundColour, 2u + 206u * 256u + 254u * 65536u);

    rightDataLines[6].text = "LOAD ACTIVE<";
    EXPECT_EQ(runCallback(24, buffer), "LOAD ACTIVE<");

    scratchpadLine = "NOT AVAIL";
    EXPECT_EQ(runCallback(25, buffer), "NOT AVAIL" + std::string(13, ' '));
}

TEST(TextElements, ScratchpadKeepsItsAmberWhateverThePagesDo) {
    resetModuleState();
    ElementBuffer buffer;
    const uint32_t amber = 228u + 144u * 256u + 42u * 65536u;
    // The callback of element 25 sets no colour, so the value put here must come through
    // unchanged, whatever the data lines have.
    textElements[25].foregroundColour = amber;
    leftDataLines = colourLines(leftDataLines, colourMagenta);
    runCallback(25, buffer);
    EXPECT_EQ(textElements[25].foregroundColour, amber);
}

TEST(TextElements, RecordsAtLoad) {
    struct Expected {
        int index;
        int32_t x, y, width, height, characters;
        uint32_t flags;
    };
    // The rows are samples from the ends of the label and data groups. From element 2 to 12 and
    // from 14 to 24 the vertical position grows by 180, so in the first and last row the label is
    // 15 above its data line.
    const Expected expected[] = {
        {0, 74, 42, 310, 24, 22, 0x25},    {1, 84, 65, 150, 19, 18, 0x4},
        {2, 225, 65, 150, 19, 18, 0x6},    {12, 225, 245, 150, 19, 18, 0x6},
        {13, 74, 80, 150, 24, 12, 0x24},   {14, 242, 80, 150, 24, 12, 0x26},
        {24, 242, 260, 150, 24, 12, 0x26}, {25, 74, 282, 300, 24, 22, 0x24},
    };
    for (const Expected& e : expected) {
        const StringElement& element = textElements[e.index];
        EXPECT_EQ(element.header.elementType, elementTypeString);
        EXPECT_EQ(element.header.resourceId, -1);
        EXPECT_EQ(element.header.positionX, e.x) << e.index;
        EXPECT_EQ(element.header.positionY, e.y) << e.index;
        EXPECT_EQ(element.boxWidth, e.width) << e.index;
        EXPECT_EQ(element.boxHeight, e.height) << e.index;
        EXPECT_EQ(element.characterCount, e.characters) << e.index;
        EXPECT_EQ(element.textFlags, e.flags) << e.index;
        EXPECT_STREQ(element.fontName, "glass gauge");
        EXPECT_EQ(element.fontWeight, 400);
        EXPECT_EQ(element.characterSet, 1);
        EXPECT_EQ(element.header.imageFlags, 7u);
        EXPECT_EQ(element.header.failures[0].failureKey, 21);
        EXPECT_EQ(element.header.failures[0].action, 3);
        EXPECT_EQ(element.header.failures[1].failureKey, 0);
        EXPECT_EQ(element.highlightColour, 92u + 92u * 256u + 92u * 65536u);
    }
}

} // namespace
