// [SECTION] Element texts
// [SECTION] The host log
// [SECTION] The service table
#include "panel_services.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>

#include "bench_system.h"
#include "sim_state.h"

namespace {

// The root is depth 0, so elements down to depth 16 are visited. The limit ends the recursion if
// an element list leads back to one of its own ancestors.
constexpr int32_t maxElementDepth = 16;

// Static, so the pointer that installPanelServices returns stays valid for the whole process.
PanelServiceTable panelServices{};
// Owns the character arrays that the elements' textBuffer fields point to. Each array is a
// separate allocation, so changes to the map never move it.
std::map<StringElement*, std::unique_ptr<char[]>> textBuffers;
std::vector<ScreenElement> screen;
std::vector<HostLogEntry> logEntries;
// Keeps the characters alive for the pointer evaluateCalculatorCode hands out. The next text
// result overwrites them, so a caller must copy what it wants to keep.
std::string textResult;

} // namespace

// [SECTION] Element texts -----------------------------------------------------------------------

namespace {

struct NamedColour {
    const char* name;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

constexpr NamedColour unitColours[] = {
    {"white", 231, 231, 231}, {"green", 0, 255, 0},    {"cyan", 2, 206, 254},
    {"amber", 228, 144, 42},  {"yellow", 255, 255, 0}, {"magenta", 214, 0, 147},
};

// Red is the lowest byte and blue the third: amber is 228 + 144 * 256 + 42 * 65536 = 2789604. Each
// part must be at most 255 or it would spill into the next.
uint32_t packColour(uint32_t red, uint32_t green, uint32_t blue) {
    return red + green * 256 + blue * 65536;
}

// Odd positions in the first block are left and even ones right: position 4 gives row (4 - 1) / 2
// + 1 = 2 and remainder 1, "label R2". The data block repeats this from 13, so 24 is "data R6".
std::string elementNameAt(size_t position) {
    // The module's order: title, the label rows left then right, the data rows, the scratchpad.
    if (position == 0) {
        return "title";
    }
    if (position >= 1 && position <= 12) {
        const size_t row = (position - 1) / 2 + 1;
        return std::string("label ") + ((position - 1) % 2 == 0 ? "L" : "R") + std::to_string(row);
    }
    if (position >= 13 && position <= 24) {
        const size_t row = (position - 13) / 2 + 1;
        return std::string("data ") + ((position - 13) % 2 == 0 ? "L" : "R") + std::to_string(row);
    }
    if (position == 25) {
        return "scratchpad";
    }
    return "element " + std::to_string(position + 1);
}

void resetScreen(size_t count) {
    screen.clear();
    for (size_t i = 0; i < count; ++i) {
        screen.push_back({elementNameAt(i), "", 0});
    }
}

// Visits a parent before its children. A list ends at its first null entry or after maxListLength
// entries, whichever comes first.
template <typename Visit> void walkElements(ElementHeader* element, int32_t depth, Visit visit) {
    if (element == nullptr || depth > maxElementDepth) {
        return;
    }
    visit(element);
    if (element->nextElements == nullptr) {
        return;
    }
    for (int32_t i = 0; i < maxListLength && element->nextElements[i] != nullptr; ++i) {
        walkElements(element->nextElements[i], depth + 1, visit);
    }
}

// The type tag must be checked before the cast, because the lists mix kinds of element behind the
// same header pointer.
StringElement* asStringElement(ElementHeader* element) {
    if (element == nullptr || element->elementType != elementTypeString) {
        return nullptr;
    }
    return reinterpret_cast<StringElement*>(element);
}

std::string bufferText(const StringElement* element) {
    if (element->textBuffer == nullptr) {
        return "";
    }
    // The same size that elementListInitialize allocates: the character count plus a terminator,
    // with a negative count taken as 0. strnlen keeps the read inside the buffer even if no
    // terminator was written.
    const size_t size = static_cast<size_t>(std::max(element->characterCount, 0)) + 1;
    return std::string(element->textBuffer, strnlen(element->textBuffer, size));
}

// The texts and colours of the root's text elements, by their position in its list.
void captureScreen(ElementHeader* root, bool withTexts) {
    if (root == nullptr || root->nextElements == nullptr) {
        return;
    }
    size_t count = 0;
    while (count < maxListLength && root->nextElements[count] != nullptr) {
        ++count;
    }
    // Entries are rebuilt only when the list's length changes; otherwise names stay and just text
    // and colour are refreshed.
    if (screen.size() != count) {
        resetScreen(count);
    }
    for (size_t i = 0; i < count; ++i) {
        // Other kinds of element keep their entry, so that later positions still match their
        // names.
        if (StringElement* element = asStringElement(root->nextElements[i])) {
            screen[i].colour = element->foregroundColour;
            screen[i].text = withTexts ? bufferText(element) : "";
        }
    }
}

} // namespace

// Before any capture this supplies the 26 standard positions, title to scratchpad, with blank
// texts, so lookups by name already work.
const std::vector<ScreenElement>& screenElements() {
    if (screen.empty()) {
        resetScreen(26);
    }
    return screen;
}

// The pointer leads into the live screen list, so it must not be held across a capture or reset
// that rebuilds the list.
const ScreenElement* findScreenElement(const std::string& name) {
    for (const ScreenElement& element : screenElements()) {
        if (element.name == name) {
            return &element;
        }
    }
    return nullptr;
}

void resetScreenElements(size_t count) {
    resetScreen(count);
}

// Frees every buffer without touching the elements, whose textBuffer pointers must not be used
// afterwards.
void releaseTextBuffers() {
    textBuffers.clear();
}

// A colour outside the table is written as decimal red, green and blue, so 197121 gives "1,2,3", a
// form parseColourName reads back.
std::string colourName(uint32_t colour) {
    for (const NamedColour& named : unitColours) {
        if (colour == packColour(named.red, named.green, named.blue)) {
            return named.name;
        }
    }
    return std::to_string(colour & 0xFF) + "," + std::to_string((colour >> 8) & 0xFF) + "," +
           std::to_string((colour >> 16) & 0xFF);
}

std::vector<std::string> unitColourNames() {
    std::vector<std::string> names;
    for (const NamedColour& named : unitColours) {
        names.push_back(named.name);
    }
    return names;
}

// Accepts an exact colour name or three decimal parts from 0 to 255. On failure colour is left
// unchanged.
bool parseColourName(const std::string& text, uint32_t& colour) {
    for (const NamedColour& named : unitColours) {
        if (text == named.name) {
            colour = packColour(named.red, named.green, named.blue);
            return true;
        }
    }
    uint32_t parts[3] = {0, 0, 0};
    size_t part = 0;
    bool digitSeen = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            parts[part] = parts[part] * 10 + static_cast<uint32_t>(c - '0');
            digitSeen = true;
            // Checking after each digit also rules out overflow, since a part never grows beyond
            // 255 * 10 + 9.
            if (parts[part] > 255) {
                return false;
            }
        } else if (c == ',' && digitSeen && part < 2) {
            // A comma needs a digit before it and at most two are taken, which keeps part within
            // the array; "1,,2" is refused.
            ++part;
            digitSeen = false;
        } else {
            return false;
        }
    }
    // Catches input that stops early, such as "1,2" or "1,2,".
    if (part != 2 || !digitSeen) {
        return false;
    }
    colour = packColour(parts[0], parts[1], parts[2]);
    return true;
}

// [SECTION] The host log ------------------------------------------------------------------------

void collectSimConnectCalls() {
    // Moves the pending SimConnect lines into the common log. The functions that add an entry call
    // this first, so that earlier calls stay ahead of it.
    for (std::string& line : benchTakeSimConnectLog()) {
        HostLogEntry entry;
        entry.line = std::move(line);
        logEntries.push_back(std::move(entry));
    }
}

void logFaceRedraw() {
    collectSimConnectCalls();
    HostLogEntry entry;
    entry.line = "face redraw";
    logEntries.push_back(std::move(entry));
}

const std::vector<HostLogEntry>& hostLog() {
    collectSimConnectCalls();
    return logEntries;
}

std::vector<HostLogEntry> takeHostLog() {
    collectSimConnectCalls();
    std::vector<HostLogEntry> taken;
    // The swap hands over all entries and leaves the log empty, so each entry is taken once.
    taken.swap(logEntries);
    return taken;
}

// [SECTION] The service table -------------------------------------------------------------------

namespace {

int32_t MCDU_HOSTAPI elementListQuery(ElementHeader*) {
    return 0;
}

int32_t MCDU_HOSTAPI elementListInstall(ElementHeader*, void*) {
    return 0;
}

// Gives each text element a buffer, then records the colours with blank texts, as no update
// callback has filled the buffers yet.
int32_t MCDU_HOSTAPI elementListInitialize(ElementHeader* root) {
    walkElements(root, 0, [](ElementHeader* element) {
        if (StringElement* text = asStringElement(element)) {
            const size_t size = static_cast<size_t>(std::max(text->characterCount, 0)) + 1;
            auto buffer = std::make_unique<char[]>(size); // zero-filled
            text->textBuffer = buffer.get();
            // Moving the unique_ptr does not move the array, so textBuffer stays valid.
            // Initializing an element again frees its old buffer here, after the pointer already
            // leads to the new one.
            textBuffers[text] = std::move(buffer);
        }
    });
    captureScreen(root, false);
    return 0;
}

int32_t MCDU_HOSTAPI elementListUpdate(ElementHeader* root) {
    walkElements(root, 0, [](ElementHeader* element) {
        if (StringElement* text = asStringElement(element)) {
            // An element without a buffer, either not yet initialized or already killed, is
            // skipped, so a callback always has somewhere to write.
            if (text->updateCallback != nullptr && text->textBuffer != nullptr) {
                text->updateCallback(text);
            }
        }
    });
    // Captured after the whole walk, so the screen shows what the callbacks have just written.
    captureScreen(root, true);
    return 0;
}

int32_t MCDU_HOSTAPI elementListGenerate(ElementHeader*, uint32_t) {
    return 0;
}

// The bench draws from the texts the update kept; there is no picture to paint. The face is on
// screen from its first draw.
int32_t MCDU_HOSTAPI elementListDraw(ElementHeader* root) {
    if (root != nullptr) {
        root->imageFlags |= faceOnScreenBit;
    }
    return 0;
}

int32_t MCDU_HOSTAPI elementListKill(ElementHeader* root) {
    walkElements(root, 0, [](ElementHeader* element) {
        if (StringElement* text = asStringElement(element)) {
            // Cleared along with the buffer so that a later update skips this element. The
            // captured screen keeps its last texts.
            text->textBuffer = nullptr;
            textBuffers.erase(text);
        }
    });
    return 0;
}

int32_t MCDU_HOSTAPI sendKeyEvent(uint32_t eventId, uint32_t value) {
    collectSimConnectCalls();
    HostLogEntry entry;
    entry.isKeyEvent = true;
    entry.eventId = eventId;
    // The value is logged as signed, so 4294967295 appears as -1.
    entry.value = static_cast<int32_t>(value);
    entry.line = "key " + std::to_string(eventId) + " " + std::to_string(entry.value);
    // The note is obtained and the entry logged before applyKeyEvent runs, so anything that call
    // logs comes after the key itself.
    const std::string note = keyEventNote(eventId, entry.value);
    if (!note.empty()) {
        entry.line += " " + note;
    }
    logEntries.push_back(std::move(entry));
    applyKeyEvent(eventId, static_cast<int32_t>(value));
    return 0;
}

void MCDU_HOSTAPI bindNamedVariable(HostVariableRecord* record, const char* name) {
    if (record == nullptr || name == nullptr) {
        return;
    }
    if (std::strcmp(name, "FS2002 GPS DATA") == 0) {
        // The record receives a pointer, not a copy, so later changes to the data show without
        // binding again. Other names leave the record as it was.
        record->data = simState.gpsData.data();
    }
}

void MCDU_HOSTAPI refreshTokenVariable(HostVariableRecord* record) {
    if (record != nullptr) {
        record->value = clockTokenValue(record->token, benchClockMs());
    }
}

// Handles a single variable in parentheses, not general expressions. Returns 1 when the variable
// is found and 0 otherwise, with the outputs untouched on 0.
int32_t MCDU_HOSTAPI evaluateCalculatorCode(const char* code, double* floatResult,
                                            int32_t* integerResult, const char** textResult_) {
    if (code == nullptr) {
        return 0;
    }
    const size_t length = std::strlen(code);
    // The length test comes first because code[length - 1] would lie outside an empty string.
    if (length < 2 || code[0] != '(' || code[length - 1] != ')') {
        return 0;
    }
    // Strips the parentheses: "(L:Foo)" has 7 characters, so the 5 from index 1 give "L:Foo".
    const auto value = findSimVariable(std::string_view(code + 1, length - 2), benchClockMs());
    if (!value) {
        return 0;
    }
    // A text variable fills only the text result and a numeric one only the number results, so a
    // caller sees the other kind unchanged.
    if (value->isText) {
        if (textResult_ != nullptr) {
            textResult = value->text;
            *textResult_ = textResult.c_str();
        }
        return 1;
    }
    if (floatResult != nullptr) {
        *floatResult = value->number;
    }
    if (integerResult != nullptr) {
        // Truncates toward zero, so -2.7 gives -2. Values beyond the int32_t range are clamped
        // because casting them would be undefined; NaN fails both comparisons and becomes 0.
        const double truncated = std::trunc(value->number);
        *integerResult = truncated >= 2147483647.0    ? INT32_MAX
                         : truncated <= -2147483648.0 ? INT32_MIN
                         : std::isnan(truncated)      ? 0
                                                      : static_cast<int32_t>(truncated);
    }
    return 1;
}

} // namespace

PanelServiceTable* installPanelServices() {
    // Starts from an empty table, so an entry not assigned below is null. The log, screen and text
    // buffers are not reset here.
    panelServices = PanelServiceTable{};
    panelServices.elementListQuery = elementListQuery;
    panelServices.elementListInstall = elementListInstall;
    panelServices.elementListInitialize = elementListInitialize;
    panelServices.elementListUpdate = elementListUpdate;
    panelServices.elementListGenerate = elementListGenerate;
    panelServices.elementListDraw = elementListDraw;
    panelServices.elementListKill = elementListKill;
    panelServices.sendKeyEvent = sendKeyEvent;
    panelServices.bindNamedVariable = bindNamedVariable;
    panelServices.refreshTokenVariable = refreshTokenVariable;
    panelServices.evaluateCalculatorCode = evaluateCalculatorCode;
    return &panelServices;
}
