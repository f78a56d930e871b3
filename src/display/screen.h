// The screen model the pages write: a title, six rows of label and data half-lines on two sides
// and a scratchpad, with the colour of each line; the functions that fit a text to a width; and
// the 26 text elements that carry the model to the host every frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_records.h"

struct DisplayLine {
    std::string text; // as the page wrote it, not yet fitted
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

constexpr int32_t colourWhite = 0;
constexpr int32_t colourGreen = 1;
constexpr int32_t colourCyan = 2;
constexpr int32_t colourAmber = 3;
constexpr int32_t colourYellow = 4;
constexpr int32_t colourMagenta = 5;

// Entry k (1 to 6) of each vector is row k from the top; entry 0 is never shown.
extern std::string blankPadding;
extern DisplayLine titleLine;
extern std::vector<DisplayLine> leftDataLines;
extern std::vector<DisplayLine> rightDataLines;
extern std::vector<DisplayLine> leftLabelLines;
extern std::vector<DisplayLine> rightLabelLines;
extern std::string scratchpadLine;

constexpr int32_t titleWidth = 22;
constexpr int32_t labelWidth = 18;
constexpr int32_t dataWidth = 12;
constexpr int32_t scratchpadWidth = 22;

// A copy of the line in the colour of the code; a code outside 0 to 5 changes nothing.
DisplayLine colourLine(DisplayLine line, int32_t code);
// A copy of the vector with every entry, entry 0 included, in the colour of the code.
std::vector<DisplayLine> colourLines(std::vector<DisplayLine> lines, int32_t code);
// Title and labels white, data lines green.
void resetLineColours();

std::string alignLeft(std::string text, int32_t width);
std::string alignRight(std::string text, int32_t width);
// One character short of the width when the blanks to add are odd in number.
std::string alignCenter(std::string text, int32_t width);
// "[" + the text fitted left to the width + "]".
std::string entryField(std::string text, int32_t width);

// The text elements, in the order of the face's element list: title, the labels row by row
// (left, right), the data lines row by row (left, right), the scratchpad.
constexpr int textElementCount = 26;
extern std::array<StringElement, textElementCount> textElements;

// The update callbacks. Each label and data element has one of its own, made from these
// templates for its row (1 to 6) and side, so that it draws its own line whatever element record
// the host hands it (a host may pass a copy of the record).
constexpr int32_t sideLeft = 0;
constexpr int32_t sideRight = 1;
double MCDU_HOSTAPI updateTitleElement(StringElement* element);
template <int32_t row, int32_t side> double MCDU_HOSTAPI updateLabelElement(StringElement* element);
template <int32_t row, int32_t side> double MCDU_HOSTAPI updateDataElement(StringElement* element);
double MCDU_HOSTAPI updateScratchpadElement(StringElement* element);
