// [SECTION] Exported records
// [SECTION] Module init and deinit
// [SECTION] Gauge routines
// [SECTION] Gauge callback
// [SECTION] Library entry point
#include "module/gauge.h"

#include <exception>

#include "checklists/phase_checklists.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/screen.h"
#include "flightplan/startup.h"
#include "pages/cockpit_nav_page.h"
#include "platform/entry_point.h"
#include "simlink/simvars.h"

const unsigned char* gpsData = nullptr;
bool backgroundRedrawRequested = false;
SimConnectHandle simConnectHandle = nullptr;

bool panelWindowsInitDone = false;
bool foldersInitDone = false;
bool navDatabaseInitDone = false;
bool aircraftInitDone = false;
bool checklistsInitDone = false;
bool lineColoursInitDone = false;

// [SECTION] Exported records --------------------------------------------------------------------

namespace {

constexpr std::array<ElementHeader*, textElementCount + 1> makeFaceChildren() {
    std::array<ElementHeader*, textElementCount + 1> children{};
    for (int i = 0; i < textElementCount; ++i) {
        children[i] = &textElements[i].header;
    }
    children[textElementCount] = nullptr;
    return children;
}

constinit std::array<ElementHeader*, textElementCount + 1> faceChildren = makeFaceChildren();

constexpr StaticImageElement makeBackgroundElement() {
    StaticImageElement element{};
    element.header.elementType = elementTypeStaticImage;
    element.header.resourceId = faceBitmapId;
    element.header.gaugeHeader = &gaugeHeader;
    element.header.nextElements = faceChildren.data();
    return element;
}

constinit ElementHeader* gaugeElementList[2] = {&backgroundElement.header, nullptr};

constexpr GaugeHeader makeGaugeHeader() {
    GaugeHeader header{};
    header.headerVersion = 0x320;
    header.gaugeName = "MCDU";
    header.elementList = gaugeElementList;
    header.query = gaugeQuery;
    header.install = gaugeInstall;
    header.initialize = gaugeInitialize;
    header.update = gaugeUpdate;
    header.generate = gaugeGenerate;
    header.draw = gaugeDraw;
    header.kill = gaugeKill;
    header.horizontalSize = 455;
    header.mouseRectangles = keyRectangles.data();
    header.gaugeCallback = gaugeCallback;
    return header;
}

ElementHeader* rootElement() {
    return Linkage.gauges[0]->elementList[0];
}

} // namespace

constinit StaticImageElement backgroundElement = makeBackgroundElement();
constinit GaugeHeader gaugeHeader = makeGaugeHeader();

extern "C" {
constinit ModuleLinkage Linkage = {
    0x13, openSimConnect, closeSimConnect, 0, 0, 0x900, {&gaugeHeader, nullptr},
};
constinit ModuleImports ImportTable = {{importIdPanels, nullptr}, {0, nullptr}};
}

// [SECTION] Module init and deinit --------------------------------------------------------------
// Every routine the simulator calls runs through entryPoint (platform/entry_point.h): in the
// module's floating-point state, and with no exception leaving it.

void MCDU_HOSTAPI openSimConnect() {
    entryPoint(
        [] { simConnectOpen(&simConnectHandle, "VoskGauge", nullptr, 0, nullptr, 0xFFFFFFFFu); });
}

void MCDU_HOSTAPI closeSimConnect() {
    entryPoint([] {
        stopScrollTimer();
        stopRouteTimer();
        simConnectClose(simConnectHandle);
    });
}

// [SECTION] Gauge routines ----------------------------------------------------------------------
// Each hands the root of the element tree to the host's element-list service of the same role
// and returns its result; 0 when the routine failed.

int32_t MCDU_HOSTAPI gaugeQuery() {
    return entryPoint(0, [] { return panelServices()->elementListQuery(rootElement()); });
}

int32_t MCDU_HOSTAPI gaugeInstall(void* resourceHandle) {
    return entryPoint(0, [resourceHandle] {
        return panelServices()->elementListInstall(rootElement(), resourceHandle);
    });
}

int32_t MCDU_HOSTAPI gaugeInitialize() {
    return entryPoint(0, [] { return panelServices()->elementListInitialize(rootElement()); });
}

int32_t MCDU_HOSTAPI gaugeUpdate() {
    return entryPoint(0, [] { return panelServices()->elementListUpdate(rootElement()); });
}

int32_t MCDU_HOSTAPI gaugeGenerate(uint32_t phase) {
    return entryPoint(
        0, [phase] { return panelServices()->elementListGenerate(rootElement(), phase); });
}

int32_t MCDU_HOSTAPI gaugeDraw() {
    return entryPoint(0, [] { return panelServices()->elementListDraw(rootElement()); });
}

int32_t MCDU_HOSTAPI gaugeKill() {
    return entryPoint(0, [] { return panelServices()->elementListKill(rootElement()); });
}

// [SECTION] Gauge callback ----------------------------------------------------------------------

namespace {

// One step of pre-initialize. Memory that runs out inside it ends that step alone: failed()
// leaves what its failure shows, and the steps after it still run.
void runAlone(void (*step)(), void (*failed)()) {
    try {
        step();
    } catch (const std::exception&) {
        failed();
    }
}

void leaveAsItIs() {}

// A one-time step, run unless done; one that failed is done as well, as a step that found
// nothing is.
void runStartupStep(bool& done, void (*step)(), void (*failed)()) {
    if (!done) {
        runAlone(step, failed);
        done = true;
    }
}

void bindGpsData() {
    HostVariableRecord record{};
    bindNamedVariable(record, "FS2002 GPS DATA");
    gpsData = static_cast<const unsigned char*>(record.data);
}

void preInitialize() {
    // The host may not know the GPS data yet; the lookup is repeated at every pre-initialize
    // until it does, and so it is after a lookup that failed.
    if (gpsData == nullptr) {
        runAlone(bindGpsData, leaveAsItIs);
    }
    // The one-time steps run in this order (the database status reads the folders set up just
    // before it); each is done once it has returned, whatever it found. The route steps hold
    // their own failures (the documents folder unknown, NO NAV DATA and no stored routes, an
    // aircraft UNKNOWN); an empty list of panel windows or checklists shows the page's title
    // alone. The colour reset takes no memory and does not fail.
    runStartupStep(panelWindowsInitDone, initPanelWindows, [] { panelWindows.clear(); });
    runStartupStep(foldersInitDone, initFolders, leaveAsItIs);
    runStartupStep(navDatabaseInitDone, readNavDatabaseStatus, leaveAsItIs);
    runStartupStep(aircraftInitDone, initAircraftIdentity, leaveAsItIs);
    runStartupStep(checklistsInitDone, buildChecklists, [] { checklists.clear(); });
    runStartupStep(lineColoursInitDone, resetLineColours, leaveAsItIs);
    // Starting the timer again with the same id replaces it: there is only ever one.
    startScrollTimer();
}

void preDraw(GaugeHeader* gauge) {
    if (!backgroundRedrawRequested) {
        return;
    }
    if (gauge != nullptr && gauge->elementList != nullptr && gauge->elementList[0] != nullptr) {
        gauge->elementList[0]->imageFlags &= imageFlagsRedrawMask;
    }
    backgroundRedrawRequested = false;
}

} // namespace

// A frame that failed (its page's drawing or the key it took) is left as it got; the next frame
// draws afresh.
void MCDU_HOSTAPI gaugeCallback(GaugeHeader* gauge, int32_t serviceId, uint32_t) {
    entryPoint([gauge, serviceId] {
        switch (serviceId) {
        case servicePreInitialize:
            preInitialize();
            break;
        case servicePreUpdate:
            drawCurrentPage();
            break;
        case servicePreDraw:
            preDraw(gauge);
            break;
        default:
            break;
        }
    });
}

// [SECTION] Library entry point -----------------------------------------------------------------

#if defined(_WIN32)
// All set-up happens in module init and in the gauge callback.
extern "C" int MCDU_HOSTAPI DllMain(void*, unsigned long, void*) {
    return 1;
}
#endif
