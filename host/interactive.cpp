#include "interactive.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <iostream>
#include <vector>

#include "bench_system.h"
#include "cockpit_controls.h"
#include "flight_model.h"
#include "gauge_host.h"
#include "host_os.h"
#include "screen_pages.h"
#include "script_runner.h"
#include "sim_state.h"
#include "similar_names.h"
#include "terminal.h"

namespace {

constexpr int screenInnerWidth = 38;
constexpr int screenColumn = 9; // first column of the screen's frame
constexpr size_t recentEventCount = 6;
// The drawing's extent: the unit with its line keys, the event log beside it, the legend below.
constexpr int neededColumns = 84; // the event log and the status lines use any columns beyond
// The legend starts at row 20 with six rows of keys and four of help, and the two message rows
// take 30 and 31. A new legend row needs a higher value here.
constexpr int neededRows = 31;
// The right line keys end at column 54 (the frame's last column is 48, the key starts at 50 and is
// five cells wide), so the events begin clear of them.
constexpr int eventColumn = 57;
constexpr int leverRow = 12; // the levers beside the unit, below the events
constexpr int legendRow = 20;
// Two rows of 83 cells show up to 166 characters of a message; the rest is cut off.
constexpr int messageRows = 2;
// The time factors ';+' and ';-' step through.
constexpr int timeFactors[] = {1, 2, 4, 8, 16};
constexpr int timeFactorCount = sizeof(timeFactors) / sizeof(timeFactors[0]);

// Where a drawn key lies on the terminal, for mouse clicks.
struct KeyArea {
    // Rows and columns count from 1, as in the terminal's own sequences, and lastColumn still
    // belongs to the key.
    int row;
    int firstColumn;
    int lastColumn;
    std::string key;
};

// The key is the name that press passes to the face; the label is only what is drawn between the
// brackets.
struct LegendKey {
    const char* key;
    const char* label;
};

// The keys the prefix ';' reaches, by the letter that follows it.
struct PrefixKey {
    char letter;
    const char* key;
};

// A letter used here must not be q, =, + or -, nor a lever's letter, because handlePrefixed tests
// those first and this entry would not be reached.
const PrefixKey prefixKeys[] = {
    {'d', "DIR"},       {'p', "PROG"},   {'e', "PERF"},   {'k', "CKPTNAV"},
    {'a', "AP"},        {'f', "FPLAN"},  {'r', "RADNAV"}, {'c', "CHECKLIST"},
    {'s', "STBYFPLAN"}, {'t', "APPRST"}, {'o', "ONOFF"},  {'x', "SCREEN"},
};

// The levers the prefix ';' reaches.
struct LeverKey {
    char letter;
    void (*move)();
};

const LeverKey leverKeys[] = {
    {'u', [] { moveFlapLever(-1); }},
    {'n', [] { moveFlapLever(1); }},
    {'g', [] { moveGearLever(); }},
    {'>', [] { moveThrustLevers(thrustLeverStepPercent); }},
    {'<', [] { moveThrustLevers(-thrustLeverStepPercent); }},
};

// Each row must end within neededColumns. The widest, from F-PLAN to ON OFF, starts at column 2
// and ends exactly at column 84, so a longer label there needs a wider terminal.
const std::vector<std::vector<LegendKey>> legendRows = {
    {{"DIR", "DIR ;d"},
     {"PROG", "PROG ;p"},
     {"PERF", "PERF ;e"},
     {"CKPTNAV", "CKPT NAV ;k"},
     {"AP", "A/P ;a"}},
    {{"FPLAN", "F-PLAN ;f"},
     {"RADNAV", "RAD NAV ;r"},
     {"CHECKLIST", "CHECK LIST ;c"},
     {"STBYFPLAN", "STBY F-PLAN ;s"},
     {"APPRST", "A/P PRST ;t"},
     {"ONOFF", "ON OFF ;o"}},
    {{"PREVPAGE", "PREV PAGE PgUp"},
     {"NEXTPAGE", "NEXT PAGE PgDn"},
     {"UP", "^ Up"},
     {"DOWN", "v Down"},
     {"CLR", "CLR Bksp"}},
    {{"A", "A"},
     {"B", "B"},
     {"C", "C"},
     {"D", "D"},
     {"E", "E"},
     {"F", "F"},
     {"G", "G"},
     {"H", "H"},
     {"I", "I"},
     {"J", "J"},
     {"K", "K"},
     {"L", "L"},
     {"M", "M"}},
    {{"N", "N"},
     {"O", "O"},
     {"P", "P"},
     {"Q", "Q"},
     {"R", "R"},
     {"S", "S"},
     {"T", "T"},
     {"U", "U"},
     {"V", "V"},
     {"W", "W"},
     {"X", "X"},
     {"Y", "Y"},
     {"Z", "Z"}},
    {{"1", "1"},
     {"2", "2"},
     {"3", "3"},
     {"4", "4"},
     {"5", "5"},
     {"6", "6"},
     {"7", "7"},
     {"8", "8"},
     {"9", "9"},
     {"0", "0"},
     {"DOT", "."},
     {"SLASH", "/"}},
};

// Escape sequences of the function and movement keys.
struct SequenceKey {
    const char* sequence;
    const char* key;
};

// F1 to F4 appear twice because terminals send them in two forms. The first entry that matches the
// input wins, so no sequence may be the beginning of a later one.
const SequenceKey sequenceKeys[] = {
    {"\x1bOP", "L1"},        {"\x1bOQ", "L2"},        {"\x1bOR", "L3"},   {"\x1bOS", "L4"},
    {"\x1b[11~", "L1"},      {"\x1b[12~", "L2"},      {"\x1b[13~", "L3"}, {"\x1b[14~", "L4"},
    {"\x1b[15~", "L5"},      {"\x1b[17~", "L6"},      {"\x1b[18~", "R1"}, {"\x1b[19~", "R2"},
    {"\x1b[20~", "R3"},      {"\x1b[21~", "R4"},      {"\x1b[23~", "R5"}, {"\x1b[24~", "R6"},
    {"\x1b[5~", "PREVPAGE"}, {"\x1b[6~", "NEXTPAGE"}, {"\x1b[A", "UP"},   {"\x1b[B", "DOWN"},
    {"\x1b[3~", "CLR"},
};

// One line of the recent events; an event repeated frame after frame (COCKPIT NAV's) is one line
// with its count.
struct RecentEvent {
    std::string line;
    int count = 1;
};

struct InteractiveState {
    std::vector<KeyArea> keyAreas;
    std::deque<RecentEvent> recentEvents;
    char pendingPrefix = 0; // ';', '[' or ']' while waiting for the next key
    bool prompting = false;
    std::string promptText;
    std::string message;
    bool quit = false;
    std::string documentsDescription;
    std::string lastDrawn;
    bool trueColour = false;
    bool unitOn = false; // as the bench follows the ON OFF key
    // The terminal as the keys read next find it: too small for the unit, it shows what it needs
    // in place of the unit and takes only the quit keys.
    bool tooSmall = false;
    bool tooSmallShown = false;
    int terminalColumns = 0;
    int terminalRows = 0;
    int columns = neededColumns; // the terminal's, once it is known to be wide enough
    // The simulated clock runs at timeFactors[timeFactorIndex] times the wall clock, from the
    // moment the factor was last changed.
    int timeFactorIndex = 0;
    uint64_t wallBaseMs = 0;
    uint64_t simulatedBaseMs = 0;
};

InteractiveState state;

// The nearest entry of the 256-colour palette: the 6x6x6 cube or the grey ramp.
int paletteIndex(int red, int green, int blue) {
    // The cube's steps are uneven (0, 95, 135, 175, 215, 255), so the limits lie about halfway
    // between them: 47 gives level 0, 114 level 1, 115 level 2 and 255 level 5.
    const auto cubeLevel = [](int value) {
        return value < 48 ? 0 : value < 115 ? 1 : (value - 35) / 40;
    };
    const int levels[] = {0, 95, 135, 175, 215, 255};
    const int r = cubeLevel(red);
    const int g = cubeLevel(green);
    const int b = cubeLevel(blue);
    const auto distance = [&](int cr, int cg, int cb) {
        return (red - cr) * (red - cr) + (green - cg) * (green - cg) + (blue - cb) * (blue - cb);
    };
    const int cubeDistance = distance(levels[r], levels[g], levels[b]);
    // The 24 greys run from 8 to 238 in steps of 10; the added 5 rounds to the nearest one, and
    // the clamp holds very dark and very light colours on the ramp.
    const int grey = std::clamp(((red + green + blue) / 3 - 8 + 5) / 10, 0, 23);
    const int greyValue = 8 + grey * 10;
    // The smaller squared distance wins, and a tie goes to the cube. For 60, 60, 60 the cube
    // offers 95 (distance 3675) and the ramp 58 (distance 12), so the result is 232 + 5 = 237.
    if (distance(greyValue, greyValue, greyValue) < cubeDistance) {
        return 232 + grey;
    }
    return 16 + 36 * r + 6 * g + b;
}

// A foreground (38) or background (48) colour in the form the terminal takes.
std::string colourEscape(uint32_t colour, int plane = 38) {
    // Red is in the lowest byte, then green, then blue, the order in which rgb packs them.
    const int red = static_cast<int>(colour & 0xFF);
    const int green = static_cast<int>((colour >> 8) & 0xFF);
    const int blue = static_cast<int>((colour >> 16) & 0xFF);
    if (state.trueColour) {
        return "\x1b[" + std::to_string(plane) + ";2;" + std::to_string(red) + ";" +
               std::to_string(green) + ";" + std::to_string(blue) + "m";
    }
    return "\x1b[" + std::to_string(plane) + ";5;" +
           std::to_string(paletteIndex(red, green, blue)) + "m";
}

constexpr uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return red | green << 8 | blue << 16;
}

std::string screenBackground() {
    return colourEscape(rgb(0, 0, 0), 48);
}

const std::string plain = "\x1b[0m";

std::string keyStyle() {
    return colourEscape(rgb(60, 60, 60), 48) + colourEscape(rgb(231, 231, 231));
}

// Row and column count from 1, with the terminal's top left cell at 1, 1.
std::string moveTo(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Replaces each byte outside printable ASCII with a question mark. A control byte in a gauge text
// or message could otherwise move the cursor, and every byte kept fills exactly one cell, as
// padded assumes.
std::string printable(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        shown += (c >= 32 && c < 127) ? c : '?';
    }
    return shown;
}

// Returns exactly width characters, cut or filled with blanks. It counts bytes, so colour
// sequences must be added afterwards, as coloured does; inside the text they would be counted as
// cells or cut in half.
std::string padded(const std::string& text, size_t width, bool right) {
    const std::string cut = text.size() > width ? text.substr(0, width) : text;
    const std::string blanks(width - cut.size(), ' ');
    return right ? blanks + cut : cut + blanks;
}

// The text cut to the width between words: what is cut off goes whole, so no number is cut in
// two, and a double-quoted text (a path, a title) counts as one word, blanks and all, so it never
// shows with its quote left open. A single word wider than the width is cut where the width ends.
std::string wholeWords(const std::string& text, size_t width) {
    if (text.size() <= width) {
        return text;
    }
    size_t end = std::string::npos; // the last blank outside quotes that the width reaches
    bool quoted = false;
    for (size_t at = 0; at <= width; ++at) {
        if (text[at] == '"') {
            quoted = !quoted;
        } else if (text[at] == ' ' && !quoted) {
            end = at;
        }
    }
    if (end == std::string::npos) {
        return text.substr(0, width);
    }
    while (end > 0 && text[end - 1] == ' ') {
        --end;
    }
    return text.substr(0, end);
}

// The fields, three blanks apart, as many as the width holds: a field goes whole or not at all,
// and the fields after it go with it.
std::string wholeFields(const std::vector<std::string>& fields, size_t width) {
    std::string line;
    for (const std::string& field : fields) {
        const std::string longer = line.empty() ? field : line + "   " + field;
        if (longer.size() > width) {
            break;
        }
        line = longer;
    }
    return line;
}

// The text wrapped between words onto rows of the width, as many as there are rows.
std::vector<std::string> wrappedRows(const std::string& text, size_t width, size_t rows) {
    std::vector<std::string> wrapped;
    size_t at = 0;
    while (wrapped.size() < rows) {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
        const std::string row = wholeWords(text.substr(at), width);
        wrapped.push_back(row);
        at += row.size();
    }
    return wrapped;
}

// Where the event log and the levers begin, to the terminal's right edge.
size_t sideWidth() {
    return static_cast<size_t>(state.columns - eventColumn + 1);
}

// The lines under the heading and the message rows, from column 2 to the terminal's right edge.
size_t lineWidth() {
    return static_cast<size_t>(state.columns - 1);
}

// An element that is not found is shown as a default one, so callers need no null check.
const ScreenElement& element(const std::string& name) {
    static const ScreenElement none;
    const ScreenElement* found = findScreenElement(name);
    return found != nullptr ? *found : none;
}

std::string coloured(const ScreenElement& shown, size_t width, bool right) {
    return colourEscape(shown.colour) + padded(printable(shown.text), width, right);
}

// One line inside the screen: the left and right parts, each in its colour.
std::string screenRow(const std::string& left, size_t leftWidth, const std::string& right,
                      size_t rightWidth) {
    // The gap is unsigned, so the two widths together must not exceed 36. Labels (18 and 18) leave
    // 0, data lines (12 and 12) leave 12 and the scratchpad (22 and 0) leaves 14.
    const size_t gap = static_cast<size_t>(screenInnerWidth) - 2 - leftWidth - rightWidth;
    return screenBackground() + " " + left + std::string(gap, ' ') + right + " " + plain;
}

std::string drawKey(int row, int column, const std::string& key, const std::string& label) {
    // The area covers both brackets: a label of 3 characters drawn at column 2 fills columns 2 to
    // 6.
    state.keyAreas.push_back({row, column, column + static_cast<int>(label.size()) + 1, key});
    return moveTo(row, column) + keyStyle() + "[" + label + "]" + plain;
}

std::string drawScreen() {
    std::string out;
    int row = 3;
    // The column of the frame's right border: 9 + 38 + 1 = 48.
    const int right = screenColumn + screenInnerWidth + 1;
    state.keyAreas.push_back({row, screenColumn, right, "SCREEN"});
    out += moveTo(row++, screenColumn) + "+" + std::string(screenInnerWidth, '-') + "+";
    const ScreenElement& title = element("title");
    const std::string titleText = printable(title.text);
    // Centres the title. Nine characters get (38 - 9) / 2 = 14 blanks before them, and padded
    // fills the other 24 cells. Counting at most 36 characters leaves a blank before even the
    // longest title.
    const size_t titleLeft = (screenInnerWidth - std::min<size_t>(titleText.size(), 36)) / 2;
    out += moveTo(row, screenColumn) + "|" + screenBackground() + std::string(titleLeft, ' ') +
           colourEscape(title.colour) + padded(titleText, screenInnerWidth - titleLeft, false) +
           plain + "|";
    state.keyAreas.push_back({row++, screenColumn, right, "SCREEN"});
    // Each pass draws two rows, the labels and below them the data. The line keys stand beside the
    // data row, and the row number moves on only after the right key is drawn.
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        out += moveTo(row, screenColumn) + "|" +
               screenRow(coloured(element("label L" + n), 18, false), 18,
                         coloured(element("label R" + n), 18, true), 18) +
               "|";
        state.keyAreas.push_back({row++, screenColumn, right, "SCREEN"});
        out += drawKey(row, 2, "L" + n, "L" + n + " ");
        out += moveTo(row, screenColumn) + "|" +
               screenRow(coloured(element("data L" + n), 12, false), 12,
                         coloured(element("data R" + n), 12, true), 12) +
               "|";
        state.keyAreas.push_back({row, screenColumn, right, "SCREEN"});
        out += drawKey(row++, right + 2, "R" + n, " R" + n);
    }
    out += moveTo(row, screenColumn) + "|" +
           screenRow(coloured(element("scratchpad"), 22, false), 22, "", 0) + "|";
    state.keyAreas.push_back({row++, screenColumn, right, "SCREEN"});
    out += moveTo(row, screenColumn) + "+" + std::string(screenInnerWidth, '-') + "+";
    return out;
}

// The last key events, beside the unit to the terminal's edge, each cut between words to the room
// there is.
std::string drawEvents(int row) {
    const size_t width = sideWidth();
    std::string out = moveTo(row++, eventColumn) + padded("Last key events:", width, false);
    size_t shown = 0;
    for (const RecentEvent& event : state.recentEvents) {
        const std::string repeated = event.count > 1 ? " x" + std::to_string(event.count) : "";
        // The count stays in view when the line is cut.
        const std::string line = wholeWords(printable(event.line), width - repeated.size());
        out += moveTo(row++, eventColumn) + padded(line + repeated, width, false);
        ++shown;
    }
    for (; shown < recentEventCount; ++shown) {
        out += moveTo(row++, eventColumn) + std::string(width, ' ');
    }
    return out;
}

// The pilot's levers beside the unit, below the events: where each stands, what follows it, and
// the keys that move them.
std::string drawLevers(int row) {
    const size_t width = sideWidth();
    const LeverPositions levers = leverPositions();
    char text[4][64];
    std::snprintf(text[0], sizeof(text[0]), "flaps %d  slats %.0f flaps %.0f", levers.flapNotch,
                  simNumber("A:LEADING EDGE FLAPS LEFT ANGLE,degree"),
                  simNumber("A:TRAILING EDGE FLAPS LEFT ANGLE,degree"));
    std::snprintf(text[1], sizeof(text[1]), "gear %s  legs %.0f%%", levers.gearDown ? "down" : "up",
                  simNumber("A:GEAR LEFT POSITION,percent"));
    std::snprintf(text[2], sizeof(text[2]), "thrust %.0f%% %.0f%%", levers.thrust1, levers.thrust2);
    std::snprintf(text[3], sizeof(text[3]), ";> ;< thrust %d%%",
                  static_cast<int>(thrustLeverStepPercent));
    const std::string lines[] = {"Levers:", text[0], text[1], text[2], ";u ;n flaps  ;g gear",
                                 text[3]};
    std::string out;
    for (const std::string& line : lines) {
        out += moveTo(row++, eventColumn) + padded(line, width, false);
    }
    return out;
}

std::string drawLegend(int row) {
    std::string out;
    for (const std::vector<LegendKey>& keys : legendRows) {
        int column = 2;
        for (const LegendKey& key : keys) {
            out += drawKey(row, column, key.key, key.label);
            column += static_cast<int>(std::string(key.label).size()) + 3;
        }
        ++row;
    }
    out += moveTo(row++, 2) +
           "L1-L6: F1-F6 or [1..[6   R1-R6: F7-F12 or ]1..]6   screen: ;x   click any key";
    // What each page takes into its scratchpad, as the unit's keyboard decides: letters on F-PLAN,
    // digits on INIT, RADIO NAV and AUTOPILOT, '.' on RADIO NAV, '/' on AUTOPILOT (the pages
    // named by the keys that open them); elsewhere the typing keys do nothing.
    out += moveTo(row++, 2) +
           "A-Z type on F-PLAN (up to 4); 0-9 on INIT, RAD NAV, A/P; '.' on RAD NAV; '/' on A/P";
    out += moveTo(row++, 2) + ";= set a variable (NAME = VALUE)   ;q or Ctrl-C quit";
    out += moveTo(row++, 2) + ";+ ;- time x1 x2 x4 x8 x16   a loaded plan is flown at the airspeed";
    // The prompt or the last message, over the two last rows.
    std::string text;
    if (state.prompting) {
        text = "set> " + printable(state.promptText) + "_";
    } else if (state.pendingPrefix != 0) {
        text = std::string(1, state.pendingPrefix) + " ...";
    } else {
        text = printable(state.message);
    }
    const size_t width = lineWidth();
    for (const std::string& line : wrappedRows(text, width, messageRows)) {
        out += moveTo(row++, 2) + padded(line, width, false);
    }
    return out;
}

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// The fields of the flight: time factor, GPS counter and the point flown towards, airspeed,
// heading and fuel.
std::vector<std::string> flightStatus() {
    const GpsProgress gps = gpsProgress();
    std::vector<std::string> fields{"time x" + std::to_string(timeFactors[state.timeFactorIndex])};
    if (!gps.hasPlan) {
        fields.emplace_back("GPS: no plan");
    } else if (gps.arrived) {
        fields.push_back("GPS " + std::to_string(gps.counter) + ": arrived at " +
                         printable(gps.nextIdent));
    } else if (gps.nextIdent.empty()) {
        fields.push_back("GPS " + std::to_string(gps.counter) + ": past the plan");
    } else {
        fields.push_back("GPS " + std::to_string(gps.counter) + "/" +
                         std::to_string(gps.pointCount - 1) + " -> " + printable(gps.nextIdent) +
                         formatted(" %.1f NM", gps.distanceNm));
    }
    fields.push_back(formatted("%.0f kt", simNumber("A:AIRSPEED INDICATED, knots")));
    fields.push_back(formatted("hdg %03.0f", simNumber("A:PLANE HEADING DEGREES TRUE, degrees")));
    fields.push_back(formatted("fuel %.0f lb", simNumber("A:FUEL TOTAL QUANTITY WEIGHT, pounds")));
    return fields;
}

// A new time factor takes effect from now: the simulated clock goes on from where it stands.
void changeTimeFactor(int step) {
    const int index = std::clamp(state.timeFactorIndex + step, 0, timeFactorCount - 1);
    // Both bases move to the present moment, so the new factor applies only to time still to come.
    // Going from x1 to x2 at 60,000 ms gives 80,000 ten seconds later; with the old bases at 0 the
    // clock would jump to 140,000. At either end of the table the factor stays as it is.
    state.simulatedBaseMs = benchClockMs();
    state.wallBaseMs = wallClockMs();
    state.timeFactorIndex = index;
    state.message = "time x" + std::to_string(timeFactors[index]);
}

// The page shown (as the bench reads it off the screen), the time factor and the flight.
std::string statusLine() {
    std::vector<std::string> fields{"page " + shownPageName(screenElements(), state.unitOn)};
    const std::vector<std::string> flight = flightStatus();
    fields.insert(fields.end(), flight.begin(), flight.end());
    return wholeFields(fields, lineWidth());
}

// The terminal's size, looked at before the keys are read, so that the keys act on what the
// terminal shows: after a resize everything is drawn anew, and a terminal made large enough again
// starts with no key pending, as none typed while it was too small counts.
void checkTerminalSize() {
    int columns = neededColumns;
    int rows = neededRows;
    const bool sizeKnown = terminalSize(columns, rows);
    const bool wasTooSmall = state.tooSmall;
    state.tooSmall = sizeKnown && (columns < neededColumns || rows < neededRows);
    if (terminalResized() || state.tooSmall != wasTooSmall) {
        state.lastDrawn.clear(); // from a cleared screen
        state.tooSmallShown = false;
    }
    if (wasTooSmall && !state.tooSmall) {
        state.pendingPrefix = 0;
    }
    state.terminalColumns = columns;
    state.terminalRows = rows;
    if (!state.tooSmall) {
        state.columns = sizeKnown ? columns : neededColumns;
    }
}

// In place of the drawing on a terminal the unit does not fit: what it needs and what it has.
void drawTooSmall() {
    const std::string message = "terminal too small: needs " + std::to_string(neededColumns) + "x" +
                                std::to_string(neededRows) + ", this one is " +
                                std::to_string(state.terminalColumns) + "x" +
                                std::to_string(state.terminalRows);
    writeTerminal(plain + "\x1b[2J\x1b[H" + message + "\r\n;q quits");
}

void redraw() {
    if (state.tooSmall) {
        if (!state.tooSmallShown) {
            drawTooSmall();
            state.tooSmallShown = true;
        }
        return;
    }
    state.keyAreas.clear();
    const uint64_t zulu = static_cast<uint64_t>(clockTokenValue(6, benchClockMs())) * 3600 +
                          static_cast<uint64_t>(clockTokenValue(7, benchClockMs())) * 60 +
                          static_cast<uint64_t>(clockTokenValue(5, benchClockMs()));
    char clock[32];
    std::snprintf(clock, sizeof(clock), "%02u:%02u:%02uZ", static_cast<unsigned>(zulu / 3600),
                  static_cast<unsigned>(zulu / 60 % 60), static_cast<unsigned>(zulu % 60));
    const size_t width = lineWidth();
    const std::string heading = wholeFields(
        {"MCDU bench", clock, "documents: " + printable(state.documentsDescription)}, width);
    std::string out = "\x1b[H" + moveTo(1, 2) + padded(heading, width, false);
    out += moveTo(2, 2) + padded(statusLine(), width, false);
    out += drawScreen();
    out += drawEvents(4);
    out += drawLevers(leverRow);
    out += drawLegend(legendRow);
    if (out != state.lastDrawn) {
        const bool first = state.lastDrawn.empty();
        state.lastDrawn = out;
        writeTerminal((first ? plain + "\x1b[2J" : std::string()) + out);
    }
}

// Clicks the named key on the face and clears the message. For ON OFF the screen has to be read
// before the click, since the click may change the page: unit on and INIT shown gives off, every
// other case gives on.
void press(const std::string& key) {
    if (key == "ONOFF") {
        // ON OFF switches the unit off from INIT only; from anywhere else it shows INIT.
        state.unitOn = !(state.unitOn && screenShowsInitPage(screenElements()));
    }
    pressFaceKey(key);
    state.message.clear();
}

std::string shownValue(const SimValue& value) {
    if (value.isText) {
        return "\"" + value.text + "\"";
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%g", value.number);
    return text;
}

// Parses the typed text and sets the variable only when its name is known; otherwise the message
// gives the reason. The prompt closes in every case, so a mistyped line has to be entered again.
void finishPrompt() {
    std::string name;
    SimValue value;
    std::string error;
    if (!parseAssignment(state.promptText, name, value, error)) {
        state.message = "not set: " + error;
    } else if (!variableKnown(name)) {
        state.message = "unknown variable " + name + "; known: " + similarVariableNames(name);
    } else {
        setSimVariable(name, value, benchClockMs());
        // Reads the variable back, so the message shows the value the simulator state now answers
        // with, which need not be the one typed.
        const auto set = findSimVariable(name, benchClockMs());
        state.message = "set " + name + " = " + (set ? shownValue(*set) : "(not answered)");
    }
    state.prompting = false;
    state.promptText.clear();
}

// Enter finishes, Esc discards the text and Backspace removes one character, leaving an empty
// prompt open. Other control bytes and bytes beyond ASCII are ignored.
void handlePromptByte(char c) {
    if (c == '\r' || c == '\n') {
        finishPrompt();
    } else if (c == 0x1b) {
        state.prompting = false;
        state.promptText.clear();
    } else if (c == 0x7f || c == 0x08) {
        if (!state.promptText.empty()) {
            state.promptText.pop_back();
        }
    } else if (c >= 32 && c < 127) {
        state.promptText += c;
    }
}

void handlePrefixed(char prefix, char c) {
    if (prefix == '[' || prefix == ']') {
        // After a bracket only 1 to 6 mean a key; any other character is dropped without a
        // message, and the prefix is used up.
        if (c >= '1' && c <= '6') {
            press(std::string(prefix == '[' ? "L" : "R") + c);
        }
        return;
    }
    if (c == 'q') {
        state.quit = true;
        return;
    }
    if (c == '=') {
        state.prompting = true;
        state.promptText.clear();
        return;
    }
    if (c == '+' || c == '-') {
        changeTimeFactor(c == '+' ? 1 : -1);
        return;
    }
    // Levers act on the simulated aircraft directly and not through the face, so they clear the
    // message themselves, as press does for keys.
    for (const LeverKey& lever : leverKeys) {
        if (lever.letter == c) {
            lever.move();
            state.message.clear();
            return;
        }
    }
    for (const PrefixKey& key : prefixKeys) {
        if (key.letter == c) {
            press(key.key);
            return;
        }
    }
    state.message = std::string("no key for ;") + c;
}

void handleMouse(const std::string& report) {
    // "\x1b[<button;column;rowM" for a press
    int button = 0;
    int column = 0;
    int row = 0;
    char kind = 0;
    // All four fields must be read. A release ends in a small m, and other buttons, the wheel and
    // drags carry a nonzero button number, so only a plain left press goes on.
    if (std::sscanf(report.c_str(), "\x1b[<%d;%d;%d%c", &button, &column, &row, &kind) != 4 ||
        kind != 'M' || button != 0) {
        return;
    }
    // The line keys sit on the screen's rows, so they are looked up before the screen itself.
    for (const bool screenArea : {false, true}) {
        // Rows and columns in the report count from 1, just as the recorded areas do, so they are
        // compared without an offset.
        for (const KeyArea& area : state.keyAreas) {
            if ((area.key == "SCREEN") == screenArea && area.row == row &&
                column >= area.firstColumn && column <= area.lastColumn) {
                press(area.key);
                return;
            }
        }
    }
}

// The key whose escape sequence stands at the input's position, or null.
const SequenceKey* sequenceKeyAt(const std::string& input, size_t at) {
    for (const SequenceKey& key : sequenceKeys) {
        const std::string sequence = key.sequence;
        if (input.compare(at, sequence.size(), sequence) == 0) {
            return &key;
        }
    }
    return nullptr;
}

// The length of the escape sequence at the input's position: a mouse report up to its final M
// or m, the sequence of a key the bench knows, or any other sequence up to its final byte.
size_t escapeSequenceLength(const std::string& input, size_t at) {
    if (input.compare(at, 3, "\x1b[<") == 0) {
        const size_t end = input.find_first_of("Mm", at + 3);
        return end == std::string::npos ? input.size() - at : end + 1 - at;
    }
    if (const SequenceKey* key = sequenceKeyAt(input, at)) {
        return std::string(key->sequence).size();
    }
    size_t end = at + 2;
    while (end < input.size() && !(input[end] >= '@' && input[end] <= '~')) {
        ++end;
    }
    return std::min(end + 1, input.size()) - at;
}

// One whole escape sequence: a mouse report or a key; the bench uses no other.
void handleSequence(const std::string& sequence) {
    if (sequence.compare(0, 3, "\x1b[<") == 0) {
        handleMouse(sequence);
    } else if (const SequenceKey* key = sequenceKeyAt(sequence, 0)) {
        if (!state.prompting) {
            press(key->key);
        }
    }
}

void handleByte(char c) {
    if (state.prompting) {
        handlePromptByte(c);
    } else if (state.pendingPrefix != 0) {
        const char prefix = state.pendingPrefix;
        state.pendingPrefix = 0;
        if (c != 0x1b) {
            handlePrefixed(prefix, c);
        }
    } else if (c == ';' || c == '[' || c == ']') {
        state.pendingPrefix = c;
    } else if (c == 0x7f || c == 0x08) {
        press("CLR");
    } else if (c == '.') {
        press("DOT");
    } else if (c == '/') {
        press("SLASH");
    } else if (c >= 'a' && c <= 'z') {
        press(std::string(1, static_cast<char>(c - 'a' + 'A')));
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        press(std::string(1, c));
    }
}

// The keys typed while the terminal is too small act on nothing, as nothing of the unit is shown:
// only ;q, which that screen offers, quits (Ctrl-C is taken before).
void handleByteWhileTooSmall(char c) {
    if (state.pendingPrefix == ';' && c == 'q') {
        state.quit = true;
    }
    state.pendingPrefix = c == ';' ? ';' : 0;
}

void handleInput(const std::string& input) {
    size_t i = 0;
    while (i < input.size() && !state.quit) {
        const char c = input[i];
        if (c == 0x1b && i + 1 < input.size()) {
            const size_t length = escapeSequenceLength(input, i);
            if (!state.tooSmall) {
                handleSequence(input.substr(i, length));
            }
            i += length;
            continue;
        }
        ++i;
        if (c == 0x03 || c == 0x1c) {
            state.quit = true; // Ctrl-C, Ctrl-backslash: whatever the bench waits for
        } else if (state.tooSmall) {
            handleByteWhileTooSmall(c);
        } else {
            handleByte(c);
        }
    }
}

// The aircraft flies its plan, and the surfaces follow their levers.
void moveWorld(uint64_t fromMs, uint64_t toMs) {
    flyBetween(fromMs, toMs);
    moveSurfaces(fromMs, toMs);
}

void collectEvents() {
    for (const HostLogEntry& entry : takeHostLog()) {
        // Only the newest line is compared: A, A, B, A becomes A x2, B, A. The order of events is
        // kept.
        if (!state.recentEvents.empty() && state.recentEvents.back().line == entry.line) {
            ++state.recentEvents.back().count;
            continue;
        }
        state.recentEvents.push_back({entry.line});
        while (state.recentEvents.size() > recentEventCount) {
            state.recentEvents.pop_front();
        }
    }
}

} // namespace

int runInteractive(const std::string& gaugeLibraryPath, const std::string& documentsDescription) {
    if (!terminalIsInteractive()) {
        std::cerr << "mcdu-bench: interactive mode needs a terminal (use --script FILE)\n";
        return 2;
    }
    std::string error;
    if (!loadGauge(gaugeLibraryPath, error)) {
        std::cerr << "mcdu-bench: cannot load the gauge: " << error << "\n";
        return 2;
    }
    if (!enterTerminalMode()) {
        std::cerr << "mcdu-bench: cannot set up the terminal\n";
        unloadGauge();
        return 2;
    }
    state = InteractiveState{};
    state.documentsDescription = documentsDescription;
    state.trueColour = terminalHasTrueColour();
    // The simulated clock follows the wall clock (times the time factor) from here on, and the
    // aircraft flies whatever plan the gauge loads.
    state.wallBaseMs = wallClockMs();
    state.simulatedBaseMs = benchClockMs();
    while (!state.quit && !terminalStopRequested()) {
        checkTerminalSize();
        const std::string input = readTerminalInput(10);
        handleInput(input);
        const uint64_t factor = static_cast<uint64_t>(timeFactors[state.timeFactorIndex]);
        advanceClock(state.simulatedBaseMs + (wallClockMs() - state.wallBaseMs) * factor,
                     moveWorld);
        collectEvents();
        redraw();
    }
    leaveTerminalMode();
    unloadGauge();
    return 0;
}
