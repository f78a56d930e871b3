// The 26 host text elements of the screen and their update callbacks, which copy the screen
// model into the elements once per frame.
#include <algorithm>
#include <array>
#include <cstring>

#include "display/screen.h"
#include "simlink/module_globals.h"

namespace {

const FailureEntry textElementFailures[2] = {{21, 3}, {0, 0}};

constexpr uint32_t packColour(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<uint32_t>(red) + static_cast<uint32_t>(green) * 256u +
           static_cast<uint32_t>(blue) * 65536u;
}

constexpr uint32_t colourAtLoadWhite = packColour(231, 231, 231);
constexpr uint32_t colourAtLoadGreen = packColour(0, 255, 0);
constexpr uint32_t colourAtLoadAmber = packColour(228, 144, 42);

// Text-drawing flags of the Windows text call.
constexpr uint32_t drawCentre = 0x1;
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
    element.header.gaugeHeader = &gaugeHeader;
    element.header.failures = textElementFailures;
    element.header.imageFlags = 7;
    element.boxWidth = width;
    element.boxHeight = height;
    element.foregroundColour = colour;
    element.backgroundColour = 0;
    element.highlightColour = packColour(92, 92, 92);
    const char font[] = "glass gauge";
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

constexpr int32_t labelRowY(int row) {
    return 65 + 36 * (row - 1);
}
constexpr int32_t dataRowY(int row) {
    return 80 + 36 * (row - 1);
}

constexpr std::array<StringElement, textElementCount> makeTextElements() {
    std::array<StringElement, textElementCount> elements{};
    elements[0] = makeTextElement(74, 42, 310, 24, titleWidth,
                                  drawSingleLine | drawVerticalCentre | drawCentre,
                                  colourAtLoadWhite, updateTitleElement);
    for (int row = 1; row <= 6; ++row) {
        elements[1 + 2 * (row - 1)] =
            makeTextElement(84, labelRowY(row), 150, 19, labelWidth, drawVerticalCentre,
                            colourAtLoadWhite, updateLabelElement);
        elements[2 + 2 * (row - 1)] =
            makeTextElement(225, labelRowY(row), 150, 19, labelWidth,
                            drawVerticalCentre | drawRight, colourAtLoadWhite, updateLabelElement);
        elements[13 + 2 * (row - 1)] = makeTextElement(74, dataRowY(row), 150, 24, dataWidth,
                                                       drawSingleLine | drawVerticalCentre,
                                                       colourAtLoadGreen, updateDataElement);
        elements[14 + 2 * (row - 1)] = makeTextElement(
            242, dataRowY(row), 150, 24, dataWidth, drawSingleLine | drawVerticalCentre | drawRight,
            colourAtLoadGreen, updateDataElement);
    }
    elements[25] =
        makeTextElement(74, 282, 300, 24, scratchpadWidth, drawSingleLine | drawVerticalCentre,
                        colourAtLoadAmber, updateScratchpadElement);
    return elements;
}

int elementIndex(const StringElement* element) {
    return static_cast<int>(element - textElements.data());
}

void writeText(StringElement* element, const std::string& text) {
    if (element->textBuffer == nullptr) {
        return;
    }
    // The host's buffer holds the element's character count and a terminating zero.
    const size_t count = std::min(text.size(), static_cast<size_t>(element->characterCount));
    std::memcpy(element->textBuffer, text.data(), count);
    element->textBuffer[count] = '\0';
}

void writeColour(StringElement* element, const DisplayLine& line) {
    element->foregroundColour = packColour(line.red, line.green, line.blue);
}

} // namespace

constinit std::array<StringElement, textElementCount> textElements = makeTextElements();

double MCDU_HOSTAPI updateTitleElement(StringElement* element) {
    writeText(element, alignCenter(titleLine.text, titleWidth));
    writeColour(element, titleLine);
    return 0.0;
}

double MCDU_HOSTAPI updateLabelElement(StringElement* element) {
    const int index = elementIndex(element) - 1;
    const int row = index / 2 + 1;
    const DisplayLine& line = (index % 2 == 0) ? leftLabelLines[row] : rightLabelLines[row];
    writeText(element, line.text.substr(0, labelWidth));
    writeColour(element, line);
    return 0.0;
}

double MCDU_HOSTAPI updateDataElement(StringElement* element) {
    const int index = elementIndex(element) - 13;
    const int row = index / 2 + 1;
    if (index % 2 == 0) {
        writeText(element, alignLeft(leftDataLines[row].text, dataWidth));
        writeColour(element, leftDataLines[row]);
    } else {
        writeText(element, alignRight(rightDataLines[row].text, dataWidth));
        writeColour(element, rightDataLines[row]);
    }
    return 0.0;
}

double MCDU_HOSTAPI updateScratchpadElement(StringElement* element) {
    writeText(element, alignLeft(scratchpadLine, scratchpadWidth));
    return 0.0;
}
