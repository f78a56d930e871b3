// [SECTION] Colours
// [SECTION] Fitting
#include "display/screen.h"

#include <algorithm>
#include <utility>

namespace {

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// The colour codes 0 to 5 index this table, so its order must match the constants in screen.h. A
// new colour needs a row here and a higher upper bound in colourLine.
constexpr Rgb colourTable[] = {
    {231, 231, 231}, // white
    {0, 255, 0},     // green
    {2, 206, 254},   // cyan
    {228, 144, 42},  // amber
    {255, 255, 0},   // yellow
    {214, 0, 147},   // magenta
};

// The blanks a fitting function adds come from the front of the padding text, so one run of
// added blanks is never longer than it.
std::string padding(int32_t count) {
    // A negative count is caught before the cast, which would turn -1 into a huge unsigned number.
    const size_t wanted = count < 0 ? 0 : static_cast<size_t>(count);
    return blankPadding.substr(0, std::min(wanted, blankPadding.size()));
}

std::string firstCharacters(const std::string& text, int32_t width) {
    return text.substr(0, width < 0 ? 0 : static_cast<size_t>(width));
}

} // namespace

// [SECTION] Colours -----------------------------------------------------------------------------

DisplayLine colourLine(DisplayLine line, int32_t code) {
    if (code < colourWhite || code > colourMagenta) {
        return line;
    }
    line.red = colourTable[code].red;
    line.green = colourTable[code].green;
    line.blue = colourTable[code].blue;
    return line;
}

std::vector<DisplayLine> colourLines(std::vector<DisplayLine> lines, int32_t code) {
    for (DisplayLine& line : lines) {
        line = colourLine(std::move(line), code);
    }
    return lines;
}

// The lines are moved through the colour functions, not copied: the reset needs no memory, so
// that it cannot fail, at start-up or at a page key, and leave the lines without their colours.
void resetLineColours() {
    titleLine = colourLine(std::move(titleLine), colourWhite);
    leftDataLines = colourLines(std::move(leftDataLines), colourGreen);
    rightDataLines = colourLines(std::move(rightDataLines), colourGreen);
    leftLabelLines = colourLines(std::move(leftLabelLines), colourWhite);
    rightLabelLines = colourLines(std::move(rightLabelLines), colourWhite);
}

// [SECTION] Fitting -----------------------------------------------------------------------------

std::string alignLeft(std::string text, int32_t width) {
    const auto n = static_cast<int32_t>(text.size());
    if (n >= width) {
        return firstCharacters(text, width);
    }
    return text + padding(width - n);
}

std::string alignRight(std::string text, int32_t width) {
    const auto n = static_cast<int32_t>(text.size());
    // A text that is too long keeps its start here too, so a right-aligned value loses its last
    // characters.
    if (n >= width) {
        return firstCharacters(text, width);
    }
    return padding(width - n) + text;
}

std::string alignCenter(std::string text, int32_t width) {
    const auto n = static_cast<int32_t>(text.size());
    if (n >= width) {
        return firstCharacters(text, width);
    }
    // The same blanks go on both sides: 5 characters in a width of 22 leave 17, halved to 8, which
    // makes 21 in all.
    const std::string half = padding((width - n) / 2);
    return half + text + half;
}

// The brackets come on top of the width: AB fitted to 4 gives a field of six characters.
std::string entryField(std::string text, int32_t width) {
    std::string field = "[";
    field += alignLeft(std::move(text), width);
    field += "]";
    return field;
}
