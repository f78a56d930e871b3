// facegen: draws the MCDU face bitmaps from the key table, so that the artwork and the gauge's
// mouse rectangles come from one source and cannot drift apart.
//
//   facegen --face FACE.bmp --lit LIT.bmp [--png FACE.png] [--lit-png LIT.png]
//       Writes the face (resource 256) and the same face darker with lit legends (resource
//       40256) as 455x686 bitmaps of 8 bits per pixel with a palette, and optionally either as a
//       PNG picture.
//   facegen --check FACE.bmp LIT.bmp
//       Reads two such bitmaps back and checks them against the key table: the format, every
//       key's legend ink inside the key's rectangle, the screen area dark, and the lit face the
//       same picture, darker, with the same legend pixels lit. Exit status 0 when all holds.
//
// Both bitmaps hold the same palette indices; only their palettes differ, which is what makes
// the lit face exactly the day face redrawn in night colours.
//
// Plain C++ with its own 5x7 bitmap font, BMP writer and PNG writer (with a small deflate of its
// own).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/key_table.h"

namespace {

// [SECTION] Palette ------------------------------------------------------------------------------

struct Rgb {
    // Channels are eight bits each and are compared exactly in the check, so a picture whose
    // legend is off by one step in a channel no longer counts as legend.
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

bool operator==(const Rgb& a, const Rgb& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Palette indices of the picture.
enum PaletteIndex : uint8_t {
    // The order here must match the rows of dayColours, because makePalette pairs the two by
    // index. Both bitmaps store these numbers as their pixel values, and the check reads entry
    // colourCasing of a file's palette back by position.
    colourScreen = 0,
    colourCasing,
    colourCasingLight,
    colourCasingDark,
    colourBezel,
    colourBezelEdge,
    colourFunctionKey,
    colourAlphaKey,
    colourKeyLight,
    colourKeyDark,
    colourLegend,
    // Last in the list, so it equals the number of colours, 11. It sizes dayColours and bounds the
    // loop in makePalette.
    paletteUsed
};

constexpr std::array<Rgb, paletteUsed> dayColours{{
    {4, 6, 8},       // screen
    {78, 82, 88},    // casing
    {120, 124, 132}, // casing light edge
    {38, 40, 44},    // casing dark edge
    {26, 27, 30},    // screen bezel
    {58, 60, 64},    // bezel edge
    {46, 48, 52},    // function and line-select keys
    {64, 67, 72},    // letter and digit keys
    {104, 108, 116}, // key light edge
    {22, 23, 26},    // key dark edge
    {238, 238, 238}, // legend
}};

// The night face: everything at about a third of its day brightness, legends lit.
constexpr Rgb litLegend{255, 222, 150};

Rgb darkened(Rgb colour) {
    // The products are computed as int, so 238 * 35 does not overflow a byte, and the division
    // drops the fraction. The casing {78, 82, 88} becomes {27, 28, 30}.
    return {static_cast<uint8_t>(colour.r * 35 / 100), static_cast<uint8_t>(colour.g * 35 / 100),
            static_cast<uint8_t>(colour.b * 35 / 100)};
}

std::array<Rgb, 256> makePalette(bool lit) {
    // The braces zero the whole array, so entries 11 to 255 stay black. An 8-bit bitmap still
    // carries all 256.
    std::array<Rgb, 256> palette{};
    for (int i = 0; i < paletteUsed; ++i) {
        palette[i] = lit ? darkened(dayColours[i]) : dayColours[i];
    }
    // This has to follow the loop, which has already darkened the legend entry to {83, 83, 83};
    // the lit colour replaces that.
    if (lit) {
        palette[colourLegend] = litLegend;
    }
    return palette;
}

int luminance(Rgb c) {
    // The weights add up to 1000, so the result stays within 0 to 255. The day casing gives 81488
    // / 1000 = 81, and the day screen gives 5.
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

// [SECTION] Font --------------------------------------------------------------------------------

struct Glyph {
    char character;
    std::array<uint8_t, 7> rows; // five bits per row, bit 4 is the leftmost pixel
};

// Capitals, digits and four signs make up the whole set. A legend holding a space or a lower-case
// letter has no glyph here and makes drawText fail, except "v", which drawLegend turns into an
// arrow before the font is consulted.
constexpr std::array<Glyph, 40> font{{
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
}};

constexpr int glyphWidth = 5;
constexpr int glyphHeight = 7;

// Returns nullptr for a character outside the font. drawText reports that and gives up, so a new
// character in the key table needs a new row above.
const Glyph* findGlyph(char c) {
    for (const Glyph& glyph : font) {
        if (glyph.character == c) {
            return &glyph;
        }
    }
    return nullptr;
}

// [SECTION] Canvas -------------------------------------------------------------------------------

struct Canvas {
    int width = faceWidth;
    int height = faceHeight;
    // One palette index per pixel, row by row from the top, so the pixel at x, y is at y * width +
    // x. The vector is sized from the face constants, so changing width or height alone would
    // break that indexing.
    std::vector<uint8_t> pixels = std::vector<uint8_t>(faceWidth * faceHeight, colourCasing);
};

struct Box {
    int x;
    int y;
    int width;
    int height;
};

Box boxOf(const KeyDefinition& key) {
    return {key.x, key.y, key.width, key.height};
}

bool contains(const Box& box, int x, int y) {
    // The right and bottom edges are exclusive: a box at x 10 with width 5 covers 10 to 14. Two
    // keys that touch therefore never share a pixel.
    return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

void plot(Canvas& canvas, int x, int y, uint8_t colour) {
    // Pixels off the canvas are dropped silently. The other drawing functions go through here, so
    // a shape that overhangs an edge is cut off and does not wrap into the next row.
    if (x >= 0 && x < canvas.width && y >= 0 && y < canvas.height) {
        canvas.pixels[y * canvas.width + x] = colour;
    }
}

void fillBox(Canvas& canvas, const Box& box, uint8_t colour) {
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            plot(canvas, x, y, colour);
        }
    }
}

// A raised panel: light top and left edges, dark bottom and right edges.
void bevelBox(Canvas& canvas, const Box& box, uint8_t face, uint8_t light, uint8_t dark, int edge) {
    // The face goes down first and the edges are drawn over it, one ring per step, each ring one
    // pixel further in. Passing the dark colour as light and the light one as dark makes the panel
    // look sunken.
    fillBox(canvas, box, face);
    for (int i = 0; i < edge; ++i) {
        for (int x = box.x + i; x < box.x + box.width - i; ++x) {
            plot(canvas, x, box.y + i, light);
            plot(canvas, x, box.y + box.height - 1 - i, dark);
        }
        // The columns come after the rows and overwrite the shared corners: the top right pixel of
        // each ring ends up dark and the bottom left one light.
        for (int y = box.y + i; y < box.y + box.height - i; ++y) {
            plot(canvas, box.x + i, y, light);
            plot(canvas, box.x + box.width - 1 - i, y, dark);
        }
    }
}

// [SECTION] Legends ------------------------------------------------------------------------------

struct LegendLayout {
    std::vector<std::string> lines;
    int scale = 1;
    // In canvas coordinates, not relative to the key. drawText starts from this box, so moving it
    // moves the text, which is how layoutOverfly shifts its word.
    Box ink{0, 0, 0, 0}; // the box the legend's pixels lie in
};

int lineWidth(const std::string& line, int scale) {
    // Each character takes six columns, five of glyph and one of gap, and the gap after the last
    // one is taken off. Four characters at scale 1 give 4 * 6 - 1 = 23, one at scale 2 gives 12 -
    // 2 = 10. Without the test an empty line would get a negative width.
    return line.empty() ? 0 : static_cast<int>(line.size()) * (glyphWidth + 1) * scale - scale;
}

// A single character is drawn twice the size; longer legends in the small font, lines 3 pixels
// apart, the whole block centred in the key.
LegendLayout layoutText(const std::string& legend, const Box& key) {
    LegendLayout layout;
    size_t start = 0;
    while (true) {
        const size_t end = legend.find('\n', start);
        // When no line break is left, end is npos and the count is huge; substr cuts it to what
        // remains. An empty legend still yields one empty line, so lines is not empty afterwards.
        layout.lines.push_back(legend.substr(start, end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    // The test is on the whole legend, not on each line, so a legend of two one-letter lines stays
    // at scale 1.
    layout.scale = legend.size() == 1 ? 2 : 1;
    int widest = 0;
    for (const std::string& line : layout.lines) {
        widest = std::max(widest, lineWidth(line, layout.scale));
    }
    const int lineCount = static_cast<int>(layout.lines.size());
    // Two lines take 2 * 7 + 3 = 17 pixels, a single large character 14. The line step at the end
    // of drawText uses the same glyph height and gap; change both together or the box no longer
    // matches the ink.
    const int blockHeight = lineCount * glyphHeight * layout.scale + (lineCount - 1) * 3;
    // The halves are rounded down, so an odd spare pixel goes to the right or the bottom: a word
    // 23 wide in a key 40 wide starts 8 in and leaves 9. A legend larger than the key gets a box
    // that sticks out, which checkLegends reports.
    layout.ink = {key.x + (key.width - widest) / 2, key.y + (key.height - blockHeight) / 2, widest,
                  blockHeight};
    return layout;
}

bool drawText(Canvas& canvas, const LegendLayout& layout) {
    const int scale = layout.scale;
    int y = layout.ink.y;
    for (const std::string& line : layout.lines) {
        // Shorter lines are centred within the widest one, whose own offset comes out as 0.
        int x = layout.ink.x + (layout.ink.width - lineWidth(line, scale)) / 2;
        for (char c : line) {
            const Glyph* glyph = findGlyph(c);
            // Stops at the first unknown character with the earlier ones already on the canvas.
            // drawFace passes the false on and main then exits before writing a file, so no
            // half-drawn picture is saved.
            if (glyph == nullptr) {
                std::fprintf(stderr, "facegen: no glyph for '%c'\n", c);
                return false;
            }
            for (int row = 0; row < glyphHeight; ++row) {
                for (int column = 0; column < glyphWidth; ++column) {
                    // Column 0 tests bit 4 and column 4 tests bit 0. A row of 0x11, binary 10001,
                    // therefore inks the outermost two columns. Each set bit becomes a square of
                    // scale by scale pixels.
                    if ((glyph->rows[row] >> (glyphWidth - 1 - column)) & 1) {
                        fillBox(canvas, {x + column * scale, y + row * scale, scale, scale},
                                colourLegend);
                    }
                }
            }
            x += (glyphWidth + 1) * scale;
        }
        y += glyphHeight * scale + 3;
    }
    return true;
}

// A filled isosceles triangle with its apex up or down, inside `box`.
void drawTriangle(Canvas& canvas, const Box& box, bool apexUp) {
    for (int row = 0; row < box.height; ++row) {
        const int fromApex = apexUp ? row : box.height - 1 - row;
        // The half width grows from the apex to the base and rounds down. For the 13 by 7 arrow
        // head it runs from 6 * 1 / 7 = 0, one pixel, to 6 * 7 / 7 = 6, all 13. Give the box an
        // odd width: with an even one the base would reach one pixel past its right edge.
        const int half = (box.width / 2) * (fromApex + 1) / box.height;
        const int centre = box.x + box.width / 2;
        for (int x = centre - half; x <= centre + half; ++x) {
            plot(canvas, x, box.y + row, colourLegend);
        }
    }
}

// The arrow keys: an arrow head of 13 by 7 pixels on a stem of 3 by 8, 15 pixels tall in all.
Box arrowInk(const Box& key) {
    return {key.x + (key.width - 13) / 2, key.y + (key.height - 15) / 2, 13, 15};
}

void drawArrow(Canvas& canvas, const Box& key, bool up) {
    const Box ink = arrowInk(key);
    // Pointing up, the head takes rows 0 to 6 and the stem 7 to 14; pointing down, the stem takes
    // rows 0 to 7 and the head 8 to 14. The stem starts 5 columns in, which centres its 3 columns
    // under the apex at column 6.
    const Box head{ink.x, up ? ink.y : ink.y + 8, 13, 7};
    const Box stem{ink.x + 5, up ? ink.y + 7 : ink.y, 3, 8};
    drawTriangle(canvas, head, up);
    fillBox(canvas, stem, colourLegend);
}

// The line-select keys carry no legend; a short bar marks them.
Box barInk(const Box& key) {
    // The bar is 12 by 2, that is 24 pixels, and checkLegends asks for just that many on a key
    // without a legend. Changing its size means changing that number too.
    return {key.x + (key.width - 12) / 2, key.y + key.height / 2 - 1, 12, 2};
}

// OVFY: the word with a small triangle under it.
constexpr int overflyGap = 3;
constexpr int overflyTriangleHeight = 5;

LegendLayout layoutOverfly(const Box& key) {
    LegendLayout layout = layoutText("OVFY", key);
    // Moves the word up by half of what is added below it, (3 + 5) / 2 = 4 pixels, so that word
    // and triangle together sit in the middle of the key.
    layout.ink.y -= (overflyGap + overflyTriangleHeight) / 2;
    return layout;
}

Box overflyTriangle(const LegendLayout& word) {
    // The word is 23 wide, so the triangle starts at 11 - 4 = 7 and its middle column, 4 further
    // on, falls on column 11, the middle of the word.
    return {word.ink.x + word.ink.width / 2 - 4, word.ink.y + word.ink.height + overflyGap, 9,
            overflyTriangleHeight};
}

// The box that all of a key's legend pixels lie in.
Box legendInk(const KeyDefinition& key) {
    // The cases here have to mirror those of drawLegend. This function supplies the box that the
    // check tests against the key, so a new kind of legend added to one alone would be drawn in
    // one place and checked in another.
    const Box box = boxOf(key);
    const std::string legend = key.legend;
    if (legend.empty()) {
        return std::string(key.name) == "SCREEN" ? Box{box.x, box.y, 0, 0} : barInk(box);
    }
    if (legend == "^" || legend == "v") {
        return arrowInk(box);
    }
    if (legend == "OVFY") {
        const LegendLayout word = layoutOverfly(box);
        const Box triangle = overflyTriangle(word);
        // Taking the smaller x and the larger width gives the right box because the triangle lies
        // within the word's width. The height is 7 + 3 + 5 = 15.
        return {std::min(word.ink.x, triangle.x), word.ink.y,
                std::max(word.ink.width, triangle.width),
                triangle.y + triangle.height - word.ink.y};
    }
    return layoutText(legend, box).ink;
}

bool drawLegend(Canvas& canvas, const KeyDefinition& key) {
    const Box box = boxOf(key);
    const std::string legend = key.legend;
    // The screen entry has an empty legend too and would get a bar here; drawFace skips it before
    // calling.
    if (legend.empty()) {
        fillBox(canvas, barInk(box), colourLegend);
        return true;
    }
    // Only the lower-case "v" is an arrow. A capital V goes on to the font like other letters.
    if (legend == "^" || legend == "v") {
        drawArrow(canvas, box, legend == "^");
        return true;
    }
    if (legend == "OVFY") {
        const LegendLayout word = layoutOverfly(box);
        drawTriangle(canvas, overflyTriangle(word), true);
        return drawText(canvas, word);
    }
    return drawText(canvas, layoutText(legend, box));
}

// [SECTION] The face -----------------------------------------------------------------------------

bool isScreen(const KeyDefinition& key) {
    return std::string(key.name) == "SCREEN";
}

bool isAlphanumeric(const KeyDefinition& key) {
    const std::string legend = key.legend;
    // Goes by length alone, so a single sign such as "-" or "/" counts as well and gets the letter
    // key's cap colour. The two arrows are ruled out because they are one character long too.
    return legend.size() == 1 && legend != "^" && legend != "v";
}

void drawKey(Canvas& canvas, const KeyDefinition& key) {
    // Keys that touch their neighbours keep a visible gap: the cap is inset by two pixels.
    const Box cap{key.x + 2, key.y + 2, key.width - 4, key.height - 4};
    const uint8_t face = isAlphanumeric(key) ? colourAlphaKey : colourFunctionKey;
    bevelBox(canvas, cap, face, colourKeyLight, colourKeyDark, 1);
    // Rounded corners.
    for (const auto& [x, y] : {std::pair{cap.x, cap.y}, std::pair{cap.x + cap.width - 1, cap.y},
                               std::pair{cap.x, cap.y + cap.height - 1},
                               std::pair{cap.x + cap.width - 1, cap.y + cap.height - 1}}) {
        // Must come after bevelBox, which would paint over these four pixels. They take the casing
        // colour, so the corners seem cut away.
        plot(canvas, x, y, colourCasing);
    }
}

// Paints from back to front, each layer covering part of the one before: casing, bezel, glass,
// keyboard field, then for each key its cap and its legend. Reversing any overlapping pair hides
// the later detail.
bool drawFace(Canvas& canvas) {
    bevelBox(canvas, {0, 0, faceWidth, faceHeight}, colourCasing, colourCasingLight,
             colourCasingDark, 3);
    // The screen: a dark bezel around the dark glass that the text lines are drawn on.
    const Box screen{screenAreaX, screenAreaY, screenAreaWidth, screenAreaHeight};
    // Six pixels more on each side of the glass, hence 12 more in width and height.
    const Box bezel{screen.x - 6, screen.y - 6, screen.width + 12, screen.height + 12};
    bevelBox(canvas, bezel, colourBezel, colourBezelEdge, colourCasingLight, 1);
    fillBox(canvas, screen, colourScreen);
    // The keyboard's recessed field.
    bevelBox(canvas, {50, 334, 382, 342}, colourCasing, colourCasingDark, colourCasingLight, 1);

    for (const KeyDefinition& key : keyDefinitions) {
        if (isScreen(key)) {
            continue;
        }
        drawKey(canvas, key);
        if (!drawLegend(canvas, key)) {
            return false;
        }
    }
    // These keys come from a table of their own but are drawn in the same way, so they look no
    // different on the face.
    for (const KeyDefinition& key : deadKeyDefinitions) {
        drawKey(canvas, key);
        if (!drawLegend(canvas, key)) {
            return false;
        }
    }
    return true;
}

// [SECTION] Bitmap and PNG files ------------------------------------------------------------------

void putLe16(std::vector<uint8_t>& out, uint32_t value) {
    // Keeps the low 16 bits and drops the rest, lowest byte first. putLe32 builds on this:
    // 0x01020304 comes out as 04 03 02 01.
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void putLe32(std::vector<uint8_t>& out, uint32_t value) {
    putLe16(out, value & 0xFFFF);
    putLe16(out, value >> 16);
}

void putBe32(std::vector<uint8_t>& out, uint32_t value) {
    // Highest byte first, the order PNG and the zlib checksum use, as opposed to the bitmap fields
    // above.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing before the test matters: buffered bytes may reach the disk only now, and a failure
    // then sets the stream's error state. A file that could not be opened is caught by the same
    // test.
    file.close();
    if (!file) {
        std::fprintf(stderr, "facegen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// 1078 bytes, which is also the offset of the first pixel in the files written here.
constexpr int bmpHeaderSize = 14 + 40 + 256 * 4;

int bmpStride(int width) {
    // Rounds up to a multiple of four: 455 gives 458 / 4 * 4 = 456, so each row of the face has
    // one byte of padding.
    return (width + 3) / 4 * 4;
}

// A Windows bitmap as the resource compiler takes it: file header, BITMAPINFOHEADER, 256
// palette entries, rows bottom-up padded to four bytes.
std::vector<uint8_t> encodeBmp(const Canvas& canvas, const std::array<Rgb, 256>& palette) {
    const int stride = bmpStride(canvas.width);
    const uint32_t imageSize = static_cast<uint32_t>(stride * canvas.height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    putLe32(out, bmpHeaderSize + imageSize);
    putLe32(out, 0);
    putLe32(out, bmpHeaderSize);
    putLe32(out, 40);
    putLe32(out, static_cast<uint32_t>(canvas.width));
    // A positive height declares the rows as bottom-up, so the pixel loop below runs from the last
    // canvas row to the first. Changing one without the other turns the picture upside down.
    putLe32(out, static_cast<uint32_t>(canvas.height));
    putLe16(out, 1);
    putLe16(out, 8);
    putLe32(out, 0); // no compression
    putLe32(out, imageSize);
    putLe32(out, 2835); // 72 dots per inch
    putLe32(out, 2835);
    putLe32(out, 256);
    putLe32(out, 0);
    for (const Rgb& colour : palette) {
        // Palette entries are stored blue, green, red and a zero byte; readBmp reverses this
        // order.
        out.push_back(colour.b);
        out.push_back(colour.g);
        out.push_back(colour.r);
        out.push_back(0);
    }
    for (int y = canvas.height - 1; y >= 0; --y) {
        const auto row = canvas.pixels.begin() + y * canvas.width;
        out.insert(out.end(), row, row + canvas.width);
        out.insert(out.end(), static_cast<size_t>(stride - canvas.width), 0);
    }
    return out;
}

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    // The table is built once, on the first call. Each entry is the result of pushing one byte
    // value through eight steps of the bit-reversed CRC-32 polynomial, which lets the loop below
    // take a whole byte at a time.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    // The value is inverted on entry and again on return, so passing an earlier result as crc
    // continues it over the next piece of data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

uint32_t adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : data) {
        // Reducing at each byte keeps both sums below 65521, so neither can overflow and each fits
        // its 16-bit half of the result.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putBe32(out, static_cast<uint32_t>(data.size()));
    // Remembered as an index because the inserts may move the vector's storage. The checksum
    // covers the type and the data but not the length before them; for the empty IEND chunk it
    // runs over the four type letters alone.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, crc32(out.data() + typeAt, data.size() + 4));
}

// Bits packed into bytes the way deflate packs them: values from their least significant bit,
// Huffman codes from their most significant bit.
struct BitWriter {
    std::vector<uint8_t>& out;
    uint32_t bits = 0;
    int count = 0;

    void put(uint32_t value, int length) {
        bits |= value << count;
        count += length;
        while (count >= 8) {
            out.push_back(static_cast<uint8_t>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    void putCode(uint32_t code, int length) {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) {
            reversed = (reversed << 1) | ((code >> i) & 1);
        }
        put(reversed, length);
    }
    void flush() {
        if (count > 0) {
            out.push_back(static_cast<uint8_t>(bits & 0xFF));
            bits = 0;
            count = 0;
        }
    }
};

// A literal (0-255), the end of the block (256) or a length code (257-285) in deflate's fixed
// Huffman code.
void putLiteralOrLength(BitWriter& writer, uint32_t symbol) {
    if (symbol < 144) {
        writer.putCode(0x30 + symbol, 8);
    } else if (symbol < 256) {
        writer.putCode(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        writer.putCode(symbol - 256, 7);
    } else {
        writer.putCode(0xC0 + symbol - 280, 8);
    }
}

constexpr uint16_t lengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                     15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                     67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t lengthExtraBits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t distanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t distanceExtraBits[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The code of a length or distance: the last base not above the value.
template <size_t size> uint32_t codeFor(const uint16_t (&bases)[size], uint32_t value) {
    uint32_t code = 0;
    while (code + 1 < size && bases[code + 1] <= value) {
        ++code;
    }
    return code;
}

// A zlib stream of one deflate block in the fixed Huffman code, with the repeats found by hash
// chains over the last 32 KB. The face is mostly flat colour: its picture shrinks some seventy
// times, to a file small enough to keep in the repository. The output depends only on the input.
std::vector<uint8_t> deflate(const std::vector<uint8_t>& data) {
    constexpr size_t window = 32768;
    constexpr size_t maxMatch = 258;
    constexpr int maxChain = 64;
    constexpr uint32_t hashMask = 0x7FFF;
    std::vector<uint8_t> out{0x78, 0x01};
    BitWriter writer{out};
    writer.put(1, 1); // the last block
    writer.put(1, 2); // fixed Huffman code
    const size_t n = data.size();
    std::vector<int64_t> head(hashMask + 1, -1);
    std::vector<int64_t> previous(n, -1);
    const auto hashAt = [&](size_t i) {
        return ((uint32_t{data[i]} << 10) ^ (uint32_t{data[i + 1]} << 5) ^ data[i + 2]) & hashMask;
    };
    const auto insert = [&](size_t i) {
        if (i + 3 <= n) {
            const uint32_t hash = hashAt(i);
            previous[i] = head[hash];
            head[hash] = static_cast<int64_t>(i);
        }
    };
    size_t i = 0;
    while (i < n) {
        size_t bestLength = 0;
        size_t bestDistance = 0;
        if (i + 3 <= n) {
            int64_t candidate = head[hashAt(i)];
            for (int chain = 0;
                 candidate >= 0 && i - static_cast<size_t>(candidate) <= window && chain < maxChain;
                 ++chain) {
                const auto from = static_cast<size_t>(candidate);
                size_t length = 0;
                while (length < maxMatch && i + length < n &&
                       data[from + length] == data[i + length]) {
                    ++length;
                }
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - from;
                    if (length == maxMatch) {
                        break;
                    }
                }
                candidate = previous[from];
            }
        }
        if (bestLength >= 3) {
            const uint32_t lengthCode = codeFor(lengthBase, static_cast<uint32_t>(bestLength));
            putLiteralOrLength(writer, 257 + lengthCode);
            writer.put(static_cast<uint32_t>(bestLength) - lengthBase[lengthCode],
                       lengthExtraBits[lengthCode]);
            const uint32_t distanceCode =
                codeFor(distanceBase, static_cast<uint32_t>(bestDistance));
            writer.putCode(distanceCode, 5);
            writer.put(static_cast<uint32_t>(bestDistance) - distanceBase[distanceCode],
                       distanceExtraBits[distanceCode]);
            for (size_t end = i + bestLength; i < end; ++i) {
                insert(i);
            }
        } else {
            putLiteralOrLength(writer, data[i]);
            insert(i);
            ++i;
        }
    }
    putLiteralOrLength(writer, 256);
    writer.flush();
    putBe32(out, adler32(data));
    return out;
}

// An 8-bit RGB PNG of unfiltered rows.
std::vector<uint8_t> encodePng(const Canvas& canvas, const std::array<Rgb, 256>& palette) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < canvas.height; ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < canvas.width; ++x) {
            const Rgb& colour = palette[canvas.pixels[y * canvas.width + x]];
            raw.insert(raw.end(), {colour.r, colour.g, colour.b});
        }
    }
    const std::vector<uint8_t> zlib = deflate(raw);

    std::vector<uint8_t> header;
    putBe32(header, static_cast<uint32_t>(canvas.width));
    putBe32(header, static_cast<uint32_t>(canvas.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter, no interlace

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlib);
    putChunk(out, "IEND", {});
    return out;
}

// [SECTION] Check --------------------------------------------------------------------------------

struct Bitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::array<Rgb, 256> palette{};
    std::vector<uint8_t> pixels; // top-down
};

uint32_t le(const std::vector<uint8_t>& bytes, size_t at, int size) {
    uint32_t value = 0;
    // Starts at the highest byte and shifts down to the lowest. There is no range check, so the
    // caller must know that at + size lies within bytes.
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + i];
    }
    return value;
}

bool readBmp(const std::string& path, Bitmap& bitmap) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>()};
    // A file that cannot be opened yields no bytes and fails the size test. That test has to come
    // first: it makes the header reads below valid, and also the palette reads, whose last byte is
    // at 54 + 4 * 255 + 3 = 1077.
    if (bytes.size() < bmpHeaderSize || bytes[0] != 'B' || bytes[1] != 'M' ||
        le(bytes, 14, 4) != 40) {
        std::fprintf(stderr, "%s: not a bitmap with a BITMAPINFOHEADER\n", path.c_str());
        return false;
    }
    bitmap.width = static_cast<int32_t>(le(bytes, 18, 4));
    const int32_t height = static_cast<int32_t>(le(bytes, 22, 4));
    // A negative height means the rows are stored top-down. The sign is kept in the local height
    // for choosing rows later, while the Bitmap gets the plain size.
    bitmap.height = height < 0 ? -height : height;
    bitmap.bitsPerPixel = static_cast<int>(le(bytes, 28, 2));
    const uint32_t compression = le(bytes, 30, 4);
    uint32_t colours = le(bytes, 46, 4);
    // In an 8-bit bitmap a colour count of 0 stands for the full 256. With a smaller count the
    // remaining palette entries stay black.
    colours = colours == 0 ? 256 : colours;
    const uint32_t pixelsAt = le(bytes, 10, 4);
    if (bitmap.bitsPerPixel != 8 || compression != 0 || colours > 256 ||
        bitmap.width != faceWidth || bitmap.height != faceHeight) {
        std::fprintf(stderr, "%s: %dx%d, %d bits per pixel, compression %u; expected %dx%d, 8\n",
                     path.c_str(), bitmap.width, bitmap.height, bitmap.bitsPerPixel, compression,
                     faceWidth, faceHeight);
        return false;
    }
    for (uint32_t i = 0; i < colours; ++i) {
        const size_t at = 54 + 4 * i;
        bitmap.palette[i] = {bytes[at + 2], bytes[at + 1], bytes[at]};
    }
    const int stride = bmpStride(bitmap.width);
    // Has to precede the copy loop, which reads whole rows without looking at the file size again.
    if (bytes.size() < pixelsAt + static_cast<size_t>(stride) * bitmap.height) {
        std::fprintf(stderr, "%s: truncated\n", path.c_str());
        return false;
    }
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        // For a bottom-up file, picture row 0 is file row 685. Padding is left behind because only
        // width bytes are copied from each row.
        const int fileRow = height < 0 ? y : bitmap.height - 1 - y;
        std::memcpy(&bitmap.pixels[y * bitmap.width], &bytes[pixelsAt + fileRow * stride],
                    bitmap.width);
    }
    return true;
}

Rgb colourAt(const Bitmap& bitmap, int x, int y) {
    return bitmap.palette[bitmap.pixels[y * bitmap.width + x]];
}

struct CheckResult {
    int failures = 0;
    void fail(const char* format, const char* what, int a = 0, int b = 0) {
        // Counts the failure and returns, so one run can report several. The first conversion in
        // format must be %s for what; up to two %d may follow, and unused numbers are ignored by
        // fprintf.
        ++failures;
        std::fprintf(stderr, "check failed: ");
        std::fprintf(stderr, format, what, a, b);
        std::fprintf(stderr, "\n");
    }
};

// Every key's legend ink lies inside its rectangle (with room to spare), every key shows ink, and
// no legend pixel lies outside all key rectangles.
void checkLegends(const Bitmap& bitmap, Rgb legend, const char* which, CheckResult& result) {
    std::vector<Box> keys;
    auto checkKey = [&](const KeyDefinition& key) {
        const Box box = boxOf(key);
        // Stored before the screen is skipped, so that the screen takes entry 0 and the search
        // further down can start at 1. This relies on the screen being the first key definition.
        keys.push_back(box);
        if (isScreen(key)) {
            return;
        }
        // This test uses the computed layout, not the picture, and wants at least one free pixel
        // on each side. The counts after it come from the bitmap itself.
        const Box ink = legendInk(key);
        if (ink.x <= box.x || ink.y <= box.y || ink.x + ink.width >= box.x + box.width ||
            ink.y + ink.height >= box.y + box.height) {
            result.fail("key %s: legend box exceeds the key's rectangle", key.name);
        }
        int inked = 0;
        int capPixels = 0;
        for (int y = box.y; y < box.y + box.height; ++y) {
            for (int x = box.x; x < box.x + box.width; ++x) {
                const Rgb colour = colourAt(bitmap, x, y);
                inked += colour == legend ? 1 : 0;
                capPixels +=
                    colour == legend || luminance(colour) != luminance(bitmap.palette[colourCasing])
                        ? 1
                        : 0;
            }
        }
        // 24 is the full bar of a key without a legend. 12 is a floor for the others: even the
        // period, the glyph with the fewest bits, gives 4 * 4 = 16 pixels at double size.
        const int wanted = std::string(key.legend).empty() ? 24 : 12;
        if (inked < wanted) {
            result.fail("key %s (%d): %d legend pixels inside its rectangle", key.name,
                        static_cast<int>(keys.size()), inked);
        }
        // The cap must fill at least half the rectangle, which leaves room for the inset and the
        // corners. A 40 by 30 key has 36 * 26 - 4 = 932 cap pixels out of 1200.
        if (capPixels * 2 < box.width * box.height) {
            result.fail("key %s: no key cap drawn in its rectangle", key.name);
        }
    };
    for (const KeyDefinition& key : keyDefinitions) {
        checkKey(key);
    }
    for (const KeyDefinition& key : deadKeyDefinitions) {
        checkKey(key);
    }
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (!(colourAt(bitmap, x, y) == legend)) {
                continue;
            }
            bool inside = false;
            for (size_t k = 1; k < keys.size() && !inside; ++k) { // entry 0 is the screen
                inside = contains(keys[k], x, y);
            }
            if (!inside) {
                result.fail("%s: legend pixel at %d,%d outside every key", which, x, y);
                // One stray pixel ends the search, as a misplaced legend would otherwise print a
                // line for each of its pixels.
                return;
            }
        }
    }
}

void checkScreenDark(const Bitmap& bitmap, const char* which, CheckResult& result) {
    for (int y = screenAreaY; y < screenAreaY + screenAreaHeight; ++y) {
        for (int x = screenAreaX; x < screenAreaX + screenAreaWidth; ++x) {
            // The day screen colour has luminance 5 and the bezel around it 27, so by day a glass
            // area that is shifted into the bezel fails.
            if (luminance(colourAt(bitmap, x, y)) > 16) {
                result.fail("%s: screen pixel at %d,%d is not dark", which, x, y);
                return;
            }
        }
    }
}

int runCheck(const std::string& facePath, const std::string& litPath) {
    Bitmap face;
    Bitmap lit;
    // readBmp accepts nothing but the size of the face, which is why the loops below can index
    // both pictures with the same coordinates.
    if (!readBmp(facePath, face) || !readBmp(litPath, lit)) {
        return 1;
    }
    CheckResult result;
    checkLegends(face, dayColours[colourLegend], "face", result);
    checkLegends(lit, litLegend, "lit face", result);
    checkScreenDark(face, "face", result);
    checkScreenDark(lit, "lit face", result);
    // The lit face is the same picture: legends where the day face has them, every other pixel
    // no brighter than by day, and the whole clearly darker.
    long dayLight = 0;
    long nightLight = 0;
    for (int y = 0; y < faceHeight; ++y) {
        for (int x = 0; x < faceWidth; ++x) {
            const Rgb day = colourAt(face, x, y);
            const Rgb night = colourAt(lit, x, y);
            const bool dayLegend = day == dayColours[colourLegend];
            // Works in both directions: a legend pixel missing from the lit face and an extra one
            // in it are both reported. The first difference ends the whole check.
            if (dayLegend != (night == litLegend)) {
                result.fail("%s: legend pixel at %d,%d differs between the faces", "lit face", x,
                            y);
                return 1;
            }
            if (!dayLegend && luminance(night) > luminance(day)) {
                result.fail("%s: pixel at %d,%d brighter than by day", "lit face", x, y);
                return 1;
            }
            dayLight += luminance(day);
            nightLight += luminance(night);
        }
    }
    // The night total may be at most half of the day total. Dimming to 35 percent leaves room for
    // the legends, which stay nearly as bright as by day, 223 against 238.
    if (nightLight * 2 > dayLight) {
        result.fail("%s: not darker than the day face", "lit face");
    }
    if (result.failures == 0) {
        // One is taken off because the screen is an entry of the table but not a key.
        std::printf("faces match the key table: %zu keys and %zu unassigned keys, screen dark\n",
                    keyDefinitions.size() - 1, deadKeyDefinitions.size());
    }
    return result.failures == 0 ? 0 : 1;
}

int usage() {
    std::fprintf(stderr, "usage: facegen --face FACE.bmp --lit LIT.bmp [--png FACE.png] "
                         "[--lit-png LIT.png]\n"
                         "       facegen --check FACE.bmp LIT.bmp\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--check") {
        return runCheck(args[1], args[2]);
    }
    std::string facePath;
    std::string litPath;
    std::string pngPath;
    std::string litPngPath;
    // Takes the arguments in pairs of option and path; a repeated option keeps the last path. A
    // leftover single argument is not seen here and is caught by the odd count below, as in
    // "--face a.bmp --lit".
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--face") {
            facePath = args[i + 1];
        } else if (args[i] == "--lit") {
            litPath = args[i + 1];
        } else if (args[i] == "--png") {
            pngPath = args[i + 1];
        } else if (args[i] == "--lit-png") {
            litPngPath = args[i + 1];
        } else {
            return usage();
        }
    }
    if (args.size() % 2 != 0 ||
        (facePath.empty() && litPath.empty() && pngPath.empty() && litPngPath.empty())) {
        return usage();
    }
    // Drawn once and encoded up to four times. The output files differ in palette and format, not
    // in what was drawn.
    Canvas canvas;
    if (!drawFace(canvas)) {
        return 1;
    }
    const auto day = makePalette(false);
    const auto night = makePalette(true);
    bool written = true;
    // written stands last in each condition so that the write is still tried after an earlier one
    // failed. With written in front, one bad path would suppress the files after it.
    written = (facePath.empty() || writeFile(facePath, encodeBmp(canvas, day))) && written;
    written = (litPath.empty() || writeFile(litPath, encodeBmp(canvas, night))) && written;
    written = (pngPath.empty() || writeFile(pngPath, encodePng(canvas, day))) && written;
    written = (litPngPath.empty() || writeFile(litPngPath, encodePng(canvas, night))) && written;
    return written ? 0 : 1;
}
