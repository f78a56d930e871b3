// A tiny gauge library for the host tests: two text elements, one key rectangle and one window
// timer. It writes down every call the host makes into it, so the tests can check the order in
// which the host drives a gauge, and offers the host's evaluator to the tests as the gauge sees it.
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_system.h"
#include "platform/host_records.h"

extern "C" {
MCDU_EXPORT extern ImportEntry ImportTable[];
}
extern GaugeHeader fakeHeader;

namespace {

std::string trace;
PanelServiceTable* panels = nullptr;
HostVariableRecord gpsRecord{};
bool redrawAsked = false;

void note(const std::string& what) {
    trace += trace.empty() ? what : " " + what;
}

std::string clockText() {
    return std::to_string(benchClockMs());
}

void MCDU_HOSTAPI timerProc(BenchWindow, uint32_t, uintptr_t timerId, uint32_t) {
    note("tick" + std::to_string(timerId) + "@" + clockText());
}

StringElement& altitudeElement();

void MCDU_HOSTAPI moduleInit() {
    // A test may hold the library open past an unload: start from the load colour each time.
    altitudeElement().foregroundColour = 231 + 231 * 256 + 231 * 65536;
    panels = static_cast<PanelServiceTable*>(ImportTable[0].pointer);
    note(panels != nullptr ? "init" : "init-without-panels");
}

void MCDU_HOSTAPI moduleDeinit() {
    benchKillTimer(benchFindWindow("FS98MAIN"), 3);
    note("deinit");
}

ElementHeader* root() {
    return fakeHeader.elementList[0];
}

int32_t MCDU_HOSTAPI query() {
    note("query");
    return panels->elementListQuery(root());
}
int32_t MCDU_HOSTAPI install(void* resource) {
    note("install");
    return panels->elementListInstall(root(), resource);
}
int32_t MCDU_HOSTAPI initialize() {
    note("initialize");
    return panels->elementListInitialize(root());
}
int32_t MCDU_HOSTAPI update() {
    return panels->elementListUpdate(root());
}
int32_t MCDU_HOSTAPI generate(uint32_t phase) {
    return panels->elementListGenerate(root(), phase);
}
int32_t MCDU_HOSTAPI draw() {
    note("draw");
    return panels->elementListDraw(root());
}
int32_t MCDU_HOSTAPI kill() {
    note("kill");
    return panels->elementListKill(root());
}

void MCDU_HOSTAPI gaugeCallback(GaugeHeader*, int32_t service, uint32_t) {
    if (service == servicePreInitialize) {
        gpsRecord = HostVariableRecord{};
        panels->bindNamedVariable(&gpsRecord, "FS2002 GPS DATA");
        note(gpsRecord.data != nullptr ? "pre-initialize" : "pre-initialize-without-gps");
        benchSetTimer(benchFindWindow("FS98MAIN"), 3, 110, timerProc);
    } else if (service == servicePreUpdate) {
        note("frame@" + clockText());
    } else if (service == servicePreDraw) {
        note("pre-draw");
        if (redrawAsked) {
            root()->imageFlags &= 0x7FFFFFFFu;
            redrawAsked = false;
        }
    }
}

// Writes the integer altitude, as many characters as the element takes.
double MCDU_HOSTAPI updateAltitude(StringElement* element) {
    int32_t altitude = -1;
    panels->evaluateCalculatorCode("(A:PLANE ALTITUDE, feet)", nullptr, &altitude, nullptr);
    char text[32];
    std::snprintf(text, sizeof(text), "%-5d", altitude);
    std::memcpy(element->textBuffer, text, 5);
    element->foregroundColour = 2 + 206 * 256 + 254 * 65536;
    note("update");
    return 0.0;
}

double MCDU_HOSTAPI updateFixed(StringElement* element) {
    std::memcpy(element->textBuffer, "ABC", 3);
    return 0.0;
}

int32_t MCDU_HOSTAPI keyCallback(PixelPoint* point, uint32_t flags) {
    note("click " + std::to_string(point->x) + "," + std::to_string(point->y) + " " +
         std::to_string(flags));
    panels->sendKeyEvent(66042, 90);
    return 0;
}

const FailureEntry noFailures[] = {{0, 0}};

StringElement makeText(int32_t characters, uint32_t colour, StringUpdateCallback callback) {
    StringElement element{};
    element.header.elementType = elementTypeString;
    element.header.resourceId = -1;
    element.header.gaugeHeader = &fakeHeader;
    element.header.failures = noFailures;
    element.characterCount = characters;
    element.foregroundColour = colour;
    element.updateCallback = callback;
    return element;
}

StringElement altitudeText = makeText(5, 231 + 231 * 256 + 231 * 65536, updateAltitude);
StringElement fixedText = makeText(3, 228 + 144 * 256 + 42 * 65536, updateFixed);
StringElement& altitudeElement() {
    return altitudeText;
}
ElementHeader* textList[] = {&altitudeText.header, &fixedText.header, nullptr};

StaticImageElement makeFace() {
    StaticImageElement face{};
    face.header.elementType = elementTypeStaticImage;
    face.header.resourceId = 256;
    face.header.gaugeHeader = &fakeHeader;
    face.header.nextElements = textList;
    return face;
}

StaticImageElement face = makeFace();
ElementHeader* faceList[] = {&face.header};

MouseRectangle keys[] = {
    {mouseRectParent, 0, 0, 0, 0, mouseCursorNone, 0, 0, 0, nullptr, nullptr},
    {mouseRectChild, 100, 200, 20, 10, mouseCursorHand, 0, mouseFlagLeftSingle, 0, keyCallback,
     nullptr},
    {mouseRectParentEnd, 0, 0, 0, 0, mouseCursorNone, 0, 0, 0, nullptr, nullptr},
    {mouseRectEnd, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr},
};

} // namespace

GaugeHeader fakeHeader = {0x320,  "FAKE",   faceList,      query, install, initialize,
                          update, generate, draw,          kill,  0,       455,
                          {},     keys,     gaugeCallback, {}};

extern "C" {
MCDU_EXPORT ModuleLinkage Linkage = {0x13, moduleInit, moduleDeinit,          0,
                                     0,    0x900,      {&fakeHeader, nullptr}};
MCDU_EXPORT ImportEntry ImportTable[] = {{importIdPanels, nullptr}, {0, nullptr}};

// The calls the host made so far, oldest first; reading forgets them.
MCDU_EXPORT const char* fakeGaugeTakeTrace() {
    static std::string taken;
    taken = trace;
    trace.clear();
    return taken.c_str();
}

// The host's answer to "(" + name + ")" as the gauge sees it: each result that was written, with
// the results preset to markers that show when nothing was written.
MCDU_EXPORT const char* fakeGaugeEvaluate(const char* name) {
    static std::string answer;
    double number = -999.5;
    int32_t integer = -999;
    const char* text = nullptr;
    panels->evaluateCalculatorCode((std::string("(") + name + ")").c_str(), &number, &integer,
                                   &text);
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "%g %d ", number, integer);
    answer = buffer;
    answer += text != nullptr ? "\"" + std::string(text) + "\"" : "null";
    return answer.c_str();
}

// Asks for the face to be painted again at the next pre-draw.
MCDU_EXPORT void fakeGaugeAskRedraw() {
    redrawAsked = true;
}

MCDU_EXPORT double fakeGaugeToken(int32_t token) {
    HostVariableRecord record{};
    record.token = token;
    panels->refreshTokenVariable(&record);
    return record.value;
}

MCDU_EXPORT uint32_t fakeGaugeGpsCounter() {
    if (gpsRecord.data == nullptr) {
        return 0xFFFFFFFFu;
    }
    uint32_t counter = 0;
    std::memcpy(&counter, static_cast<const unsigned char*>(gpsRecord.data) + 76, 4);
    return counter;
}

MCDU_EXPORT bool fakeGaugeTextBuffersPresent() {
    return altitudeText.textBuffer != nullptr && fixedText.textBuffer != nullptr;
}
}
