// [SECTION] Update callbacks
// [SECTION] Element records
//
// The 26 host text elements of the screen and their update callbacks, which copy the screen
// model into the elements once per frame.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "display/screen.h"
#include "platform/entry_point.h"
#include "simlink/module_globals.h"

namespace {

// Red goes in the low byte, then green, then blue, as in a Windows COLORREF. Amber gives 228 + 144
// * 256 + 42 * 65536 = 2789604.
constexpr uint32_t packColour(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<uint32_t>(red) + static_cast<uint32_t>(green) * 256u +
           static_cast<uint32_t>(blue) * 65536u;
}

// These repeat the white, green and amber rows of colourTable, which is private to screen.cpp, so
// a change of colour there has to be made here as well.
constexpr uint32_t colourAtLoadWhite = packColour(231, 231, 231);
constexpr uint32_t colourAtLoadGreen = packColour(0, 255, 0);
constexpr uint32_t colourAtLoadAmber = packColour(228, 144, 42);

void writeText(StringElement* element, const std::string& text) {
    // Without a buffer only the text is skipped; callers that set a colour still do so.
    if (element->textBuffer == nullptr) {
        return;
    }
    // The host's buffer holds the element's character count and a terminating zero.
    const size_t count = std::min(text.size(), static_cast<size_t>(element->characterCount));
    std::memcpy(element->textBuffer, text.data(), count);
    // The zero directly follows the copied characters, so a shorter text shows nothing of the
    // previous frame. A full title of 22 characters takes 23 bytes.
    element->textBuffer[count] = '\0';
}

void writeColour(StringElement* element, const DisplayLine& line) {
    element->foregroundColour = packColour(line.red, line.green, line.blue);
}

} // namespace

// [SECTION] Update callbacks ---------------------------------------------------------------------
// The host's element-list service calls them; the element records hold each through
// guardedUpdate, which runs it through entryPoint (platform/entry_point.h) like every routine the
// simulator calls. An element whose update failed keeps the text it had.

double MCDU_HOSTAPI updateTitleElement(StringElement* element) {
    writeText(element, alignCenter(titleLine.text, titleWidth));
    writeColour(element, titleLine);
    return 0.0;
}

template <int32_t row, int32_t side>
double MCDU_HOSTAPI updateLabelElement(StringElement* element) {
    // Entry 0 of the vectors is never shown, so an instance for it is refused at compile time. The
    // vectors must hold at least seven entries, because the subscript does not check its range.
    static_assert(row >= 1 && row <= 6);
    const DisplayLine& line = side == sideLeft ? leftLabelLines[row] : rightLabelLines[row];
    // Labels are cut but not padded; the right-hand ones reach their edge through drawRight, not
    // through blanks.
    writeText(element, line.text.substr(0, labelWidth));
    writeColour(element, line);
    return 0.0;
}

template <int32_t row, int32_t side> double MCDU_HOSTAPI updateDataElement(StringElement* element) {
    static_assert(row >= 1 && row <= 6);
    // The left side gets its blanks behind the text and the right side in front, so 250 on the
    // right is drawn as nine blanks and 250.
    if (side == sideLeft) {
        writeText(element, alignLeft(leftDataLines[row].text, dataWidth));
        writeColour(element, leftDataLines[row]);
    } else {
        writeText(element, alignRight(rightDataLines[row].text, dataWidth));
        writeColour(element, rightDataLines[row]);
    }
    return 0.0;
}

// Writes no colour, because scratchpadLine is a plain string without one; the record starts out
// amber.
double MCDU_HOSTAPI updateScratchpadElement(StringElement* element) {
    writeText(element, alignLeft(scratchpadLine, scratchpadWidth));
    return 0.0;
}

// [SECTION] Element records ----------------------------------------------------------------------

namespace {

const FailureEntry textElementFailures[2] = {{21, 3}, {0, 0}};

template <StringUpdateCallback update> double MCDU_HOSTAPI guardedUpdate(StringElement* element) {
    return entryPoint(0.0, [element] { return update(element); });
}

// Text-drawing flags of the Windows text call.
constexpr uint32_t drawCentre = 0x1;
// Left alignment has no flag, since its Windows value is 0. The left columns and the scratchpad
// simply pass neither this nor drawCentre.
constexpr uint32_t drawRight = 0x2;
constexpr uint32_t drawVerticalCentre = 0x4;
constexpr uint32_t drawSingleLine = 0x20;

constexpr StringElement makeTextElement(int32_t x, int32_t y, int32_t width, int32_t height,
                                        int32_t characters, uint32_t flags, uint32_t colour,
                                        StringUpdateCallback callback) {
    StringElement element{};
    element.header.elementType = elementTypeString;
    element.header.resourceId = -1;
    element.header.positionX = x;
    element.header.positionY = y;
    // The address of a global object is a constant expression, so the record can be built at
    // compile time.
    element.header.gaugeHeader = &gaugeHeader;
    element.header.failures = textElementFailures;
    element.header.imageFlags = 7;
    element.boxWidth = width;
    element.boxHeight = height;
    element.foregroundColour = colour;
    element.backgroundColour = 0;
    element.highlightColour = packColour(92, 92, 92);
    const char font[] = "glass gauge";
    // sizeof counts the terminating zero, so 12 characters are copied for a name of 11.
    for (size_t i = 0; i < sizeof(font); ++i) {
        element.fontName[i] = font[i];
    }
    element.fontWeight = 400;
    element.characterSet = 1;
    element.textFlags = flags;
    element.characterCount = characters;
    element.updateCallback = callback;
    return element;
}

// Rows are 36 pixels apart, which puts the labels at 65 for row 1 and 245 for row 6. The data line
// of a row starts 15 pixels below its label.
constexpr int32_t labelRowY(int row) {
    return 65 + 36 * (row - 1);
}
constexpr int32_t dataRowY(int row) {
    return 80 + 36 * (row - 1);
}

// One callback per row and side, made from the templates of the two kinds of line.
template <int32_t side, int32_t... rows>
constexpr std::array<StringUpdateCallback, 6>
labelCallbacks(std::integer_sequence<int32_t, rows...>) {
    return {guardedUpdate<updateLabelElement<rows + 1, side>>...};
}
template <int32_t side, int32_t... rows>
constexpr std::array<StringUpdateCallback, 6>
dataCallbacks(std::integer_sequence<int32_t, rows...>) {
    return {guardedUpdate<updateDataElement<rows + 1, side>>...};
}

constexpr std::array<StringElement, textElementCount> makeTextElements() {
    constexpr auto rows = std::make_integer_sequence<int32_t, 6>();
    constexpr auto leftLabels = labelCallbacks<sideLeft>(rows);
    constexpr auto rightLabels = labelCallbacks<sideRight>(rows);
    constexpr auto leftData = dataCallbacks<sideLeft>(rows);
    constexpr auto rightData = dataCallbacks<sideRight>(rows);
    std::array<StringElement, textElementCount> elements{};
    elements[0] = makeTextElement(74, 42, 310, 24, titleWidth,
                                  drawSingleLine | drawVerticalCentre | drawCentre,
                                  colourAtLoadWhite, guardedUpdate<updateTitleElement>);
    for (int row = 1; row <= 6; ++row) {
        elements[1 + 2 * (row - 1)] =
            makeTextElement(84, labelRowY(row), 150, 19, labelWidth, drawVerticalCentre,
                            colourAtLoadWhite, leftLabels[row - 1]);
        elements[2 + 2 * (row - 1)] = makeTextElement(225, labelRowY(row), 150, 19, labelWidth,
                                                      drawVerticalCentre | drawRight,
                                                      colourAtLoadWhite, rightLabels[row - 1]);
        elements[13 + 2 * (row - 1)] = makeTextElement(74, dataRowY(row), 150, 24, dataWidth,
                                                       drawSingleLine | drawVerticalCentre,
                                                       colourAtLoadGreen, leftData[row - 1]);
        elements[14 + 2 * (row - 1)] = makeTextElement(
            242, dataRowY(row), 150, 24, dataWidth, drawSingleLine | drawVerticalCentre | drawRight,
            colourAtLoadGreen, rightData[row - 1]);
    }
    elements[25] =
        makeTextElement(74, 282, 300, 24, scratchpadWidth, drawSingleLine | drawVerticalCentre,
                        colourAtLoadAmber, guardedUpdate<updateScratchpadElement>);
    return elements;
}

} // namespace

// Built at compile time but not const, because the records are handed to the update callbacks,
// which change their colour while the gauge runs.
constinit std::array<StringElement, textElementCount> textElements = makeTextElements();
