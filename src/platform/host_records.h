// The records the simulator and the gauge exchange: the module linkage, the gauge header, the
// face and text elements, the mouse rectangles, the panel-service table and the variable record.
//
// The simulator reads these records byte by byte in its own format: little-endian, 32-bit fields
// and 32-bit pointers. On the 32-bit Windows build every offset below is checked; on the 64-bit
// bench build the pointer fields are naturally wider and only the bench host, compiled from this
// same header, reads them.
//
// [SECTION] Calling convention and export
// [SECTION] Routine types
// [SECTION] Module linkage and imports
// [SECTION] Gauge header
// [SECTION] Elements
// [SECTION] Mouse rectangles
// [SECTION] Variable record
// [SECTION] Panel-service table
// [SECTION] Offset checks for the 32-bit host
#pragma once

#include <cstddef>
#include <cstdint>

// [SECTION] Calling convention and export -------------------------------------------------------

#if defined(_WIN32) && !defined(_WIN64)
#define MCDU_HOSTAPI __stdcall
#define MCDU_HOST_RECORDS_32 1
#else
#define MCDU_HOSTAPI
#define MCDU_HOST_RECORDS_32 0
#endif

#if defined(_WIN32)
#define MCDU_EXPORT __declspec(dllexport)
#else
#define MCDU_EXPORT __attribute__((visibility("default")))
#endif

struct GaugeHeader;
struct ElementHeader;
struct StringElement;
struct MouseRectangle;
struct HostVariableRecord;

// [SECTION] Routine types -----------------------------------------------------------------------

using ModuleRoutine = void(MCDU_HOSTAPI*)();
using GaugeRoutine = int32_t(MCDU_HOSTAPI*)();
using GaugeInstallRoutine = int32_t(MCDU_HOSTAPI*)(void* resourceHandle);
using GaugeGenerateRoutine = int32_t(MCDU_HOSTAPI*)(uint32_t phase);
using GaugeCallbackRoutine = void(MCDU_HOSTAPI*)(GaugeHeader* gauge, int32_t serviceId,
                                                 uint32_t extraData);
using StringUpdateCallback = double(MCDU_HOSTAPI*)(StringElement* element);

struct PixelPoint {
    int32_t x;
    int32_t y;
};
using MouseCallback = int32_t(MCDU_HOSTAPI*)(PixelPoint* relativePoint, uint32_t mouseFlags);

// [SECTION] Module linkage and imports ----------------------------------------------------------

// The record the simulator finds under the exported name "Linkage".
struct ModuleLinkage {
    int32_t moduleId;           // 0
    ModuleRoutine moduleInit;   // 4
    ModuleRoutine moduleDeinit; // 8
    uint32_t flags;             // 12
    uint32_t status;            // 16
    uint32_t moduleVersion;     // 20
    GaugeHeader* gauges[2];     // 24: the gauge list, ended by a null entry at 28
};

struct ImportEntry {
    int32_t id;    // 0
    void* pointer; // 4
};

// The list the simulator finds under the exported name "ImportTable". The first entry's pointer
// is replaced by the host with the address of its panel-service table before module init.
struct ModuleImports {
    ImportEntry panels; // id 0xF
    ImportEntry end;    // id 0, null
};

constexpr int32_t importIdPanels = 0xF;

// [SECTION] Gauge header ------------------------------------------------------------------------

struct GaugeHeader {
    uint32_t headerVersion;             // 0
    const char* gaugeName;              // 4
    ElementHeader** elementList;        // 8: one entry, the root element
    GaugeRoutine query;                 // 12
    GaugeInstallRoutine install;        // 16
    GaugeRoutine initialize;            // 20
    GaugeRoutine update;                // 24
    GaugeGenerateRoutine generate;      // 28
    GaugeRoutine draw;                  // 32
    GaugeRoutine kill;                  // 36
    uint32_t reserved40;                // 40
    uint32_t horizontalSize;            // 44
    uint32_t reserved48[8];             // 48 to 79
    MouseRectangle* mouseRectangles;    // 80
    GaugeCallbackRoutine gaugeCallback; // 84
    uint32_t hostReserved88[16];        // room the host may use after the fields it names
};

// Services of the gauge callback.
constexpr int32_t servicePreInitialize = 4;
constexpr int32_t servicePreUpdate = 6;
constexpr int32_t servicePreDraw = 10;

// [SECTION] Elements ----------------------------------------------------------------------------

constexpr int32_t elementTypeStaticImage = 0;
constexpr int32_t elementTypeString = 2;

struct FailureEntry {
    int32_t failureKey;
    int32_t action;
};

// The part every element record begins with.
struct ElementHeader {
    int32_t elementType;            // 0
    int32_t resourceId;             // 4
    int32_t positionX;              // 8
    int32_t positionY;              // 12
    uint32_t reserved16[4];         // 16 to 31
    GaugeHeader* gaugeHeader;       // 32
    ElementHeader* previousElement; // 36
    ElementHeader** nextElements;   // 40: null-ended list
    const FailureEntry* failures;   // 44: list ended by {0, 0}
    uint32_t imageFlags;            // 48
};

// The face: a static image element.
struct StaticImageElement {
    ElementHeader header;        // 0 to 51
    uint32_t hostReserved52[32]; // the host keeps its image state here
};

// A text element of the screen.
struct StringElement {
    ElementHeader header;                // 0 to 51
    uint32_t reserved52[33];             // 52 to 183
    char* textBuffer;                    // 184: filled by the host
    uint32_t reserved188;                // 188
    int32_t boxWidth;                    // 192
    int32_t boxHeight;                   // 196
    uint32_t reserved200[2];             // 200, 204
    uint32_t foregroundColour;           // 208: red + green * 256 + blue * 65536
    uint32_t backgroundColour;           // 212
    uint32_t highlightColour;            // 216
    uint32_t reserved220[7];             // 220 to 247
    char fontName[32];                   // 248
    int32_t fontWeight;                  // 280
    int32_t characterSet;                // 284
    uint32_t textFlags;                  // 288
    int32_t characterCount;              // 292
    uint32_t reserved296[4];             // 296 to 311
    StringUpdateCallback updateCallback; // 312
    uint32_t hostReserved316[16];        // room the host may use
};

// Bit 31 of the face's image flags: cleared by the module to have the host paint the face again.
constexpr uint32_t imageFlagsRedrawMask = 0x7FFFFFFFu;

// [SECTION] Mouse rectangles --------------------------------------------------------------------

constexpr int32_t mouseRectEnd = 0;
constexpr int32_t mouseRectParent = 1;
constexpr int32_t mouseRectChild = 2;
constexpr int32_t mouseRectParentEnd = 3;
constexpr int32_t mouseCursorHand = 5;
constexpr int32_t mouseCursorNone = -1;
constexpr uint32_t mouseFlagLeftSingle = 0x20000000u;

struct MouseRectangle {
    int32_t rectangleType;  // 0
    int32_t x;              // 4
    int32_t y;              // 8
    int32_t width;          // 12
    int32_t height;         // 16
    int32_t cursor;         // 20
    int32_t helpId;         // 24
    uint32_t mouseFlags;    // 28
    int32_t eventId;        // 32
    MouseCallback callback; // 36
    void* userData;         // 40
};

// [SECTION] Variable record ---------------------------------------------------------------------

#if MCDU_HOST_RECORDS_32
#pragma pack(push, 4)
#endif
struct HostVariableRecord {
    int32_t token;              // 0: token number for a refresh; 0 for a named lookup
    void* data;                 // 4: the named variable's data block
    uint32_t hostReserved8;     // 8
    double value;               // 12: the token's value after a refresh
    uint32_t hostReserved20[2]; // 20
};
#if MCDU_HOST_RECORDS_32
#pragma pack(pop)
#endif

// [SECTION] Panel-service table -----------------------------------------------------------------

using ElementListService = int32_t(MCDU_HOSTAPI*)(ElementHeader* root);
using ElementListInstallService = int32_t(MCDU_HOSTAPI*)(ElementHeader* root, void* resourceHandle);
using ElementListGenerateService = int32_t(MCDU_HOSTAPI*)(ElementHeader* root, uint32_t phase);
using SendKeyEventService = int32_t(MCDU_HOSTAPI*)(uint32_t eventId, uint32_t value);
using BindNamedVariableService = void(MCDU_HOSTAPI*)(HostVariableRecord* record, const char* name);
using RefreshTokenVariableService = void(MCDU_HOSTAPI*)(HostVariableRecord* record);
using EvaluateCalculatorCodeService = int32_t(MCDU_HOSTAPI*)(const char* code, double* floatResult,
                                                             int32_t* integerResult,
                                                             const char** textResult);

// The host's table of panel services, by slot; slot n lies at byte 4n on the 32-bit host.
struct PanelServiceTable {
    void* reserved0[24];
    ElementListService elementListQuery;                  // slot 24
    ElementListInstallService elementListInstall;         // slot 25
    ElementListService elementListInitialize;             // slot 26
    ElementListService elementListUpdate;                 // slot 27
    ElementListGenerateService elementListGenerate;       // slot 28
    ElementListService elementListDraw;                   // slot 29
    void* reserved30;                                     // slot 30
    ElementListService elementListKill;                   // slot 31
    void* reserved32[4];                                  // slots 32 to 35
    SendKeyEventService sendKeyEvent;                     // slot 36
    void* reserved37[2];                                  // slots 37, 38
    BindNamedVariableService bindNamedVariable;           // slot 39
    RefreshTokenVariableService refreshTokenVariable;     // slot 40
    void* reserved41[28];                                 // slots 41 to 68
    EvaluateCalculatorCodeService evaluateCalculatorCode; // slot 69
    void* reserved70[16];
};

// [SECTION] Offset checks for the 32-bit host ---------------------------------------------------

#if MCDU_HOST_RECORDS_32
static_assert(sizeof(void*) == 4);
static_assert(offsetof(ModuleLinkage, moduleInit) == 4);
static_assert(offsetof(ModuleLinkage, moduleDeinit) == 8);
static_assert(offsetof(ModuleLinkage, flags) == 12);
static_assert(offsetof(ModuleLinkage, status) == 16);
static_assert(offsetof(ModuleLinkage, moduleVersion) == 20);
static_assert(offsetof(ModuleLinkage, gauges) == 24);
static_assert(sizeof(ModuleLinkage) == 32);
static_assert(sizeof(ImportEntry) == 8 && sizeof(ModuleImports) == 16);

static_assert(offsetof(GaugeHeader, gaugeName) == 4);
static_assert(offsetof(GaugeHeader, elementList) == 8);
static_assert(offsetof(GaugeHeader, query) == 12);
static_assert(offsetof(GaugeHeader, install) == 16);
static_assert(offsetof(GaugeHeader, initialize) == 20);
static_assert(offsetof(GaugeHeader, update) == 24);
static_assert(offsetof(GaugeHeader, generate) == 28);
static_assert(offsetof(GaugeHeader, draw) == 32);
static_assert(offsetof(GaugeHeader, kill) == 36);
static_assert(offsetof(GaugeHeader, horizontalSize) == 44);
static_assert(offsetof(GaugeHeader, mouseRectangles) == 80);
static_assert(offsetof(GaugeHeader, gaugeCallback) == 84);

static_assert(offsetof(ElementHeader, resourceId) == 4);
static_assert(offsetof(ElementHeader, positionX) == 8);
static_assert(offsetof(ElementHeader, positionY) == 12);
static_assert(offsetof(ElementHeader, gaugeHeader) == 32);
static_assert(offsetof(ElementHeader, previousElement) == 36);
static_assert(offsetof(ElementHeader, nextElements) == 40);
static_assert(offsetof(ElementHeader, failures) == 44);
static_assert(offsetof(ElementHeader, imageFlags) == 48);
static_assert(offsetof(StaticImageElement, hostReserved52) == 52);

static_assert(offsetof(StringElement, textBuffer) == 184);
static_assert(offsetof(StringElement, boxWidth) == 192);
static_assert(offsetof(StringElement, boxHeight) == 196);
static_assert(offsetof(StringElement, foregroundColour) == 208);
static_assert(offsetof(StringElement, backgroundColour) == 212);
static_assert(offsetof(StringElement, highlightColour) == 216);
static_assert(offsetof(StringElement, fontName) == 248);
static_assert(offsetof(StringElement, fontWeight) == 280);
static_assert(offsetof(StringElement, characterSet) == 284);
static_assert(offsetof(StringElement, textFlags) == 288);
static_assert(offsetof(StringElement, characterCount) == 292);
static_assert(offsetof(StringElement, updateCallback) == 312);

static_assert(offsetof(MouseRectangle, x) == 4);
static_assert(offsetof(MouseRectangle, y) == 8);
static_assert(offsetof(MouseRectangle, width) == 12);
static_assert(offsetof(MouseRectangle, height) == 16);
static_assert(offsetof(MouseRectangle, cursor) == 20);
static_assert(offsetof(MouseRectangle, helpId) == 24);
static_assert(offsetof(MouseRectangle, mouseFlags) == 28);
static_assert(offsetof(MouseRectangle, eventId) == 32);
static_assert(offsetof(MouseRectangle, callback) == 36);
static_assert(offsetof(MouseRectangle, userData) == 40);
static_assert(sizeof(MouseRectangle) == 44);

static_assert(offsetof(HostVariableRecord, data) == 4);
static_assert(offsetof(HostVariableRecord, hostReserved8) == 8);
static_assert(offsetof(HostVariableRecord, value) == 12);
static_assert(offsetof(HostVariableRecord, hostReserved20) == 20);
static_assert(sizeof(HostVariableRecord) == 28);

static_assert(offsetof(PanelServiceTable, elementListQuery) == 0x60);
static_assert(offsetof(PanelServiceTable, elementListInstall) == 0x64);
static_assert(offsetof(PanelServiceTable, elementListInitialize) == 0x68);
static_assert(offsetof(PanelServiceTable, elementListUpdate) == 0x6c);
static_assert(offsetof(PanelServiceTable, elementListGenerate) == 0x70);
static_assert(offsetof(PanelServiceTable, elementListDraw) == 0x74);
static_assert(offsetof(PanelServiceTable, elementListKill) == 0x7c);
static_assert(offsetof(PanelServiceTable, sendKeyEvent) == 0x90);
static_assert(offsetof(PanelServiceTable, bindNamedVariable) == 0x9c);
static_assert(offsetof(PanelServiceTable, refreshTokenVariable) == 0xa0);
static_assert(offsetof(PanelServiceTable, evaluateCalculatorCode) == 0x114);
#endif
