// The check of a line's colour: red, green and blue compared at once, against the screen's six
// colours as the unit shows them (kept here apart from the module's own table, so a wrong entry
// there shows up). Use: EXPECT_TRUE(hasColour(leftDataLines[1], colourGreen)).
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "display/screen.h"

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

inline bool operator==(const Colour& a, const Colour& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

struct NamedScreenColour {
    int32_t code;
    const char* name;
    Colour colour;
};

inline constexpr NamedScreenColour screenColours[] = {
    {colourWhite, "white", {231, 231, 231}}, {colourGreen, "green", {0, 255, 0}},
    {colourCyan, "cyan", {2, 206, 254}},     {colourAmber, "amber", {228, 144, 42}},
    {colourYellow, "yellow", {255, 255, 0}}, {colourMagenta, "magenta", {214, 0, 147}},
};

// "228,144,42 (amber)", or the three channels alone for a colour that is none of the six.
inline std::string describeColour(const Colour& colour) {
    std::string text = std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
                       std::to_string(colour.blue);
    for (const NamedScreenColour& named : screenColours) {
        if (named.colour == colour) {
            return text + " (" + named.name + ")";
        }
    }
    return text;
}

inline ::testing::AssertionResult hasColour(const DisplayLine& line, const Colour& expected) {
    const Colour actual{line.red, line.green, line.blue};
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the line \"" << line.text << "\" is " << describeColour(actual) << ", not "
           << describeColour(expected);
}

// The line is in the screen colour of the code (colourWhite to colourMagenta).
inline ::testing::AssertionResult hasColour(const DisplayLine& line, int32_t code) {
    for (const NamedScreenColour& named : screenColours) {
        if (named.code == code) {
            return hasColour(line, named.colour);
        }
    }
    return ::testing::AssertionFailure() << "no screen colour has the code " << code;
}
