// The layout of the MCDU face: every key's place and legend in face pixels (the face is 455 by
// 686). The module builds its mouse rectangles from this table and the face artwork is drawn
// from it, so the picture and the clickable areas cannot drift apart.
#pragma once

#include <array>
#include <cstdint>

struct KeyDefinition {
    const char* name;   // the key's short name (the bench's script uses it)
    const char* legend; // the text on the key; '\n' separates two lines; "" for none
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

constexpr int32_t faceWidth = 455;
constexpr int32_t faceHeight = 686;

// The 67 clickable areas, in the order of the gauge's mouse-rectangle list.
constexpr std::array<KeyDefinition, 67> keyDefinitions{{
    {"SCREEN", "", 65, 33, 332, 277},
    {"L1", "", 30, 77, 28, 22},
    {"L2", "", 30, 112, 28, 22},
    {"L3", "", 30, 147, 28, 22},
    {"L4", "", 30, 182, 28, 22},
    {"L5", "", 30, 217, 28, 22},
    {"L6", "", 30, 252, 28, 22},
    {"R1", "", 408, 77, 28, 22},
    {"R2", "", 408, 112, 28, 22},
    {"R3", "", 408, 147, 28, 22},
    {"R4", "", 408, 182, 28, 22},
    {"R5", "", 408, 217, 28, 22},
    {"R6", "", 408, 252, 28, 22},
    {"DIR", "DIR", 66, 344, 52, 34},
    {"PROG", "PROG", 125, 344, 52, 34},
    {"PERF", "PERF", 185, 344, 52, 34},
    {"CKPTNAV", "CKPT\nNAV", 244, 344, 52, 34},
    {"AP", "A/P", 304, 344, 52, 34},
    {"FPLAN", "F-PLAN", 66, 386, 52, 34},
    {"RADNAV", "RAD\nNAV", 125, 386, 52, 34},
    {"CHECKLIST", "CHECK\nLIST", 185, 386, 52, 34},
    {"STBYFPLAN", "STBY\nF-PLAN", 244, 386, 52, 34},
    {"APPRST", "A/P\nPRST", 304, 386, 52, 34},
    {"ONOFF", "ON\nOFF", 368, 386, 52, 34},
    {"PREVPAGE", "PREV\nPAGE", 66, 425, 52, 34},
    {"NEXTPAGE", "NEXT\nPAGE", 66, 465, 52, 34},
    {"UP", "^", 125, 425, 52, 34},
    {"DOWN", "v", 125, 465, 52, 34},
    {"CLR", "CLR", 373, 635, 34, 32},
    {"A", "A", 208, 429, 34, 34},
    {"B", "B", 249, 429, 34, 34},
    {"C", "C", 290, 429, 34, 34},
    {"D", "D", 332, 429, 34, 34},
    {"E", "E", 372, 429, 34, 34},
    {"F", "F", 208, 470, 34, 34},
    {"G", "G", 249, 470, 34, 34},
    {"H", "H", 290, 470, 34, 34},
    {"I", "I", 332, 470, 34, 34},
    {"J", "J", 372, 470, 34, 34},
    {"K", "K", 208, 511, 34, 34},
    {"L", "L", 249, 511, 34, 34},
    {"M", "M", 290, 511, 34, 34},
    {"N", "N", 332, 511, 34, 34},
    {"O", "O", 372, 511, 34, 34},
    {"P", "P", 208, 552, 34, 34},
    {"Q", "Q", 249, 552, 34, 34},
    {"R", "R", 290, 552, 34, 34},
    {"S", "S", 332, 552, 34, 34},
    {"T", "T", 372, 552, 34, 34},
    {"U", "U", 208, 593, 34, 34},
    {"V", "V", 249, 593, 34, 34},
    {"W", "W", 290, 593, 34, 34},
    {"X", "X", 332, 593, 34, 34},
    {"Y", "Y", 372, 593, 34, 34},
    {"Z", "Z", 208, 634, 34, 34},
    {"1", "1", 62, 510, 40, 40},
    {"2", "2", 111, 510, 40, 40},
    {"3", "3", 160, 510, 40, 40},
    {"4", "4", 62, 550, 40, 40},
    {"5", "5", 111, 550, 40, 40},
    {"6", "6", 160, 550, 40, 40},
    {"7", "7", 62, 590, 40, 40},
    {"8", "8", 111, 590, 40, 40},
    {"9", "9", 160, 590, 40, 40},
    {"0", "0", 111, 630, 40, 40},
    {"DOT", ".", 62, 630, 40, 40},
    {"SLASH", "/", 160, 630, 40, 40},
}};

// Keys the face shows that have no rectangle: a click on them does nothing.
constexpr std::array<KeyDefinition, 3> deadKeyDefinitions{{
    {"MINUS", "-", 249, 634, 34, 34},
    {"PLUS", "+", 290, 634, 34, 34},
    {"OVFY", "OVFY", 332, 634, 34, 34},
}};

// Where the screen's text lines lie on the face (the face artwork leaves this area dark).
constexpr int32_t screenAreaX = 65;
constexpr int32_t screenAreaY = 33;
constexpr int32_t screenAreaWidth = 332;
constexpr int32_t screenAreaHeight = 277;
