#include "gauge_host.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "bench_system.h"
#include "display/key_table.h"
#include "flight_model.h"
#include "gauge_loader.h"
#include "host_os.h"
#include "platform/host_records.h"
#include "sim_state.h"
#include "window_timers.h"

namespace {

constexpr int32_t maxElementDepth = 16;
constexpr int32_t maxListLength = 4096;

struct GaugeSession {
    GaugeLibraryHandle library = nullptr;
    ModuleLinkage* linkage = nullptr;
    GaugeHeader* gauge = nullptr;
    uint64_t nextFrameMs = 0;
};

GaugeSession session;
PanelServiceTable panelServices{};
std::map<StringElement*, std::unique_ptr<char[]>> textBuffers;
std::vector<ScreenElement> screen;
std::vector<HostLogEntry> logEntries;
std::string textResult;
// Gauge code running (a service, routine or callback): timers wait until it has returned.
int gaugeCallDepth = 0;

void collectSimConnectCalls();

// When the outermost gauge call returns, the SimConnect calls it made go into the log (a Windows
// host learns of them only from the stand-in library's log file).
struct GaugeCall {
    GaugeCall() { ++gaugeCallDepth; }
    ~GaugeCall() {
        if (--gaugeCallDepth == 0) {
            collectSimConnectCalls();
        }
    }
    GaugeCall(const GaugeCall&) = delete;
    GaugeCall& operator=(const GaugeCall&) = delete;
};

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

uint32_t packColour(uint32_t red, uint32_t green, uint32_t blue) {
    return red + green * 256 + blue * 65536;
}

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

// The SimConnect calls made so far go into the log before the entry that follows them.
void collectSimConnectCalls() {
    for (std::string& line : benchTakeSimConnectLog()) {
        HostLogEntry entry;
        entry.line = std::move(line);
        logEntries.push_back(std::move(entry));
    }
}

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
    if (screen.size() != count) {
        resetScreen(count);
    }
    for (size_t i = 0; i < count; ++i) {
        if (StringElement* element = asStringElement(root->nextElements[i])) {
            screen[i].colour = element->foregroundColour;
            screen[i].text = withTexts ? bufferText(element) : "";
        }
    }
}

// ---- Panel services --------------------------------------------------------------------------

int32_t MCDU_HOSTAPI elementListQuery(ElementHeader*) {
    return 0;
}

int32_t MCDU_HOSTAPI elementListInstall(ElementHeader*, void*) {
    return 0;
}

int32_t MCDU_HOSTAPI elementListInitialize(ElementHeader* root) {
    walkElements(root, 0, [](ElementHeader* element) {
        if (StringElement* text = asStringElement(element)) {
            const size_t size = static_cast<size_t>(std::max(text->characterCount, 0)) + 1;
            auto buffer = std::make_unique<char[]>(size); // zero-filled
            text->textBuffer = buffer.get();
            textBuffers[text] = std::move(buffer);
        }
    });
    captureScreen(root, false);
    return 0;
}

int32_t MCDU_HOSTAPI elementListUpdate(ElementHeader* root) {
    walkElements(root, 0, [](ElementHeader* element) {
        if (StringElement* text = asStringElement(element)) {
            if (text->updateCallback != nullptr && text->textBuffer != nullptr) {
                text->updateCallback(text);
            }
        }
    });
    captureScreen(root, true);
    return 0;
}

int32_t MCDU_HOSTAPI elementListGenerate(ElementHeader*, uint32_t) {
    return 0;
}

// The bench draws from the texts the update kept; there is no picture to paint.
int32_t MCDU_HOSTAPI elementListDraw(ElementHeader*) {
    return 0;
}

int32_t MCDU_HOSTAPI elementListKill(ElementHeader* root) {
    walkElements(root, 0, [](ElementHeader* element) {
        if (StringElement* text = asStringElement(element)) {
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
    entry.value = static_cast<int32_t>(value);
    entry.line = "key " + std::to_string(eventId) + " " + std::to_string(entry.value);
    logEntries.push_back(std::move(entry));
    applyKeyEvent(eventId, static_cast<int32_t>(value));
    return 0;
}

void MCDU_HOSTAPI bindNamedVariable(HostVariableRecord* record, const char* name) {
    if (record == nullptr || name == nullptr) {
        return;
    }
    if (std::strcmp(name, "FS2002 GPS DATA") == 0) {
        record->data = simState.gpsData.data();
    }
}

void MCDU_HOSTAPI refreshTokenVariable(HostVariableRecord* record) {
    if (record != nullptr) {
        record->value = clockTokenValue(record->token, benchClockMs());
    }
}

int32_t MCDU_HOSTAPI evaluateCalculatorCode(const char* code, double* floatResult,
                                            int32_t* integerResult, const char** textResult_) {
    if (code == nullptr) {
        return 0;
    }
    const size_t length = std::strlen(code);
    if (length < 2 || code[0] != '(' || code[length - 1] != ')') {
        return 0;
    }
    const auto value = findSimVariable(std::string(code + 1, length - 2), benchClockMs());
    if (!value) {
        return 0;
    }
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
        const double truncated = std::trunc(value->number);
        *integerResult = truncated >= 2147483647.0    ? INT32_MAX
                         : truncated <= -2147483648.0 ? INT32_MIN
                         : std::isnan(truncated)      ? 0
                                                      : static_cast<int32_t>(truncated);
    }
    return 1;
}

void installPanelServices() {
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
}

void sendGaugeService(int32_t serviceId) {
    if (session.gauge != nullptr && session.gauge->gaugeCallback != nullptr) {
        GaugeCall call;
        session.gauge->gaugeCallback(session.gauge, serviceId, 0);
    }
}

void callRoutine(GaugeRoutine routine) {
    if (routine != nullptr) {
        GaugeCall call;
        routine();
    }
}

} // namespace

std::string defaultGaugeLibraryPath() {
    const std::string folder = executableFolder();
    return folder.empty() ? gaugeLibraryFileName() : folder + "/" + gaugeLibraryFileName();
}

bool loadGauge(const std::string& libraryPath, std::string& error) {
    if (session.library != nullptr) {
        error = "the gauge is already loaded";
        return false;
    }
    GaugeLibraryHandle library = openGaugeLibrary(libraryPath, error);
    if (library == nullptr) {
        return false;
    }
    auto* linkage = static_cast<ModuleLinkage*>(findGaugeSymbol(library, "Linkage"));
    auto* imports = static_cast<ImportEntry*>(findGaugeSymbol(library, "ImportTable"));
    if (linkage == nullptr || imports == nullptr || linkage->gauges[0] == nullptr) {
        error = libraryPath + ": no Linkage, ImportTable or gauge header";
        closeGaugeLibrary(library);
        return false;
    }

    installFlightPlanLoader();
    installPanelServices();
    for (int32_t i = 0; i < maxListLength && imports[i].id != 0; ++i) {
        if (imports[i].id == importIdPanels) {
            imports[i].pointer = &panelServices;
        }
    }

    session.library = library;
    session.linkage = linkage;
    session.gauge = linkage->gauges[0];
    session.nextFrameMs = benchClockMs() + framePeriodMs;
    resetScreen(26);

    benchCreateMainWindow();
    if (linkage->moduleInit != nullptr) {
        GaugeCall call;
        linkage->moduleInit();
    }
    callRoutine(session.gauge->query);
    if (session.gauge->install != nullptr) {
        GaugeCall call;
        session.gauge->install(library);
    }
    callRoutine(session.gauge->initialize);
    sendGaugeService(servicePreInitialize);
    return true;
}

bool gaugeIsLoaded() {
    return session.library != nullptr;
}

void unloadGauge() {
    if (session.library == nullptr) {
        return;
    }
    callRoutine(session.gauge->kill);
    if (session.linkage->moduleDeinit != nullptr) {
        GaugeCall call;
        session.linkage->moduleDeinit();
    }
    collectSimConnectCalls();
    benchDestroyMainWindow();
    textBuffers.clear();
    closeGaugeLibrary(session.library);
    session = GaugeSession{};
}

void runFrame() {
    if (session.gauge == nullptr) {
        return;
    }
    sendGaugeService(servicePreUpdate);
    callRoutine(session.gauge->update);
    callRoutine(session.gauge->draw);
    sendGaugeService(servicePreDraw);
}

int advanceClock(uint64_t targetMs, WorldMotion motion, ClockPace pace) {
    int frames = 0;
    if (gaugeCallDepth > 0) {
        return frames;
    }
    beginClockAdvance(targetMs, pace);
    uint64_t worldMs = benchClockMs();
    const auto moveWorldTo = [&](uint64_t ms) {
        if (motion != nullptr && ms > worldMs) {
            motion(worldMs, ms);
        }
        worldMs = std::max(worldMs, ms);
    };
    for (;;) {
        const bool frameDue = session.gauge != nullptr && session.nextFrameMs <= targetMs;
        const uint64_t limit = frameDue ? session.nextFrameMs : targetMs;
        runWindowTimers(limit, moveWorldTo, collectSimConnectCalls);
        if (!frameDue) {
            break;
        }
        benchSetClockMs(std::max(benchClockMs(), session.nextFrameMs));
        moveWorldTo(benchClockMs());
        runFrame();
        session.nextFrameMs += framePeriodMs;
        ++frames;
    }
    benchSetClockMs(std::max(benchClockMs(), targetMs));
    moveWorldTo(benchClockMs());
    return frames;
}

bool clickFace(int32_t x, int32_t y) {
    if (session.gauge == nullptr || session.gauge->mouseRectangles == nullptr) {
        return false;
    }
    int32_t originX = 0;
    int32_t originY = 0;
    const MouseRectangle* rectangle = session.gauge->mouseRectangles;
    for (int32_t i = 0; i < maxListLength && rectangle[i].rectangleType != mouseRectEnd; ++i) {
        const MouseRectangle& r = rectangle[i];
        if (r.rectangleType == mouseRectParent) {
            // Child rectangles lie relative to their parent area.
            originX = r.x;
            originY = r.y;
        } else if (r.rectangleType == mouseRectParentEnd) {
            originX = 0;
            originY = 0;
        } else if (r.rectangleType == mouseRectChild) {
            const int32_t left = originX + r.x;
            const int32_t top = originY + r.y;
            if (x < left || y < top || x >= left + r.width || y >= top + r.height) {
                continue;
            }
            if (r.callback == nullptr || (r.mouseFlags & mouseFlagLeftSingle) == 0) {
                return false;
            }
            PixelPoint relative{x - left, y - top};
            GaugeCall call;
            r.callback(&relative, mouseFlagLeftSingle);
            return true;
        }
    }
    return false;
}

bool faceKeyKnown(const std::string& name) {
    return std::any_of(keyDefinitions.begin(), keyDefinitions.end(),
                       [&](const KeyDefinition& key) { return name == key.name; });
}

bool pressFaceKey(const std::string& name) {
    for (const KeyDefinition& key : keyDefinitions) {
        if (name == key.name) {
            clickFace(key.x + key.width / 2, key.y + key.height / 2);
            return true;
        }
    }
    return false;
}

const std::vector<ScreenElement>& screenElements() {
    if (screen.empty()) {
        resetScreen(26);
    }
    return screen;
}

const ScreenElement* findScreenElement(const std::string& name) {
    for (const ScreenElement& element : screenElements()) {
        if (element.name == name) {
            return &element;
        }
    }
    return nullptr;
}

const std::vector<HostLogEntry>& hostLog() {
    collectSimConnectCalls();
    return logEntries;
}

std::vector<HostLogEntry> takeHostLog() {
    collectSimConnectCalls();
    std::vector<HostLogEntry> taken;
    taken.swap(logEntries);
    return taken;
}

std::string colourName(uint32_t colour) {
    for (const NamedColour& named : unitColours) {
        if (colour == packColour(named.red, named.green, named.blue)) {
            return named.name;
        }
    }
    return std::to_string(colour & 0xFF) + "," + std::to_string((colour >> 8) & 0xFF) + "," +
           std::to_string((colour >> 16) & 0xFF);
}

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
            if (parts[part] > 255) {
                return false;
            }
        } else if (c == ',' && digitSeen && part < 2) {
            ++part;
            digitSeen = false;
        } else {
            return false;
        }
    }
    if (part != 2 || !digitSeen) {
        return false;
    }
    colour = packColour(parts[0], parts[1], parts[2]);
    return true;
}

void resetGaugeHost() {
    unloadGauge();
    screen.clear();
    logEntries.clear();
    benchTakeSimConnectLog();
}
