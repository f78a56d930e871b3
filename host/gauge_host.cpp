// The session of the bench with the gauge: the load, the frames, the clock with the window timers
// between frames, the clicks on the face, the unload.
#include "gauge_host.h"

#include <algorithm>

#include "bench_system.h"
#include "display/key_table.h"
#include "flight_model.h"
#include "gauge_loader.h"
#include "host_os.h"
#include "platform/host_records.h"

namespace {

// A null library means that no gauge is loaded. The linkage and gauge pointers refer to records
// inside the library itself, so they are valid only until it is closed.
struct GaugeSession {
    GaugeLibraryHandle library = nullptr;
    ModuleLinkage* linkage = nullptr;
    GaugeHeader* gauge = nullptr;
    // The bench-clock time of the next frame, not a time left to wait.
    uint64_t nextFrameMs = 0;
};

GaugeSession session;
// Gauge code running (a service, routine or callback): timers wait until it has returned.
int gaugeCallDepth = 0;

// The outermost gauge call runs in the simulator thread's floating-point state (host_os.h). When
// it returns, the SimConnect calls it made go into the log (a Windows host learns of them only
// from the stand-in library's log file).
struct GaugeCall {
    GaugeCall() {
        if (gaugeCallDepth++ == 0) {
            hostFpState = enterSimulatorFpState();
        }
    }
    ~GaugeCall() {
        if (--gaugeCallDepth == 0) {
            leaveSimulatorFpState(hostFpState);
            collectSimConnectCalls();
        }
    }
    GaugeCall(const GaugeCall&) = delete;
    GaugeCall& operator=(const GaugeCall&) = delete;
    uint32_t hostFpState = 0;
};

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
    PanelServiceTable* panels = installPanelServices();
    for (int32_t i = 0; i < maxListLength && imports[i].id != 0; ++i) {
        if (imports[i].id == importIdPanels) {
            imports[i].pointer = panels;
        }
    }

    session.library = library;
    session.linkage = linkage;
    session.gauge = linkage->gauges[0];
    session.nextFrameMs = benchClockMs() + framePeriodMs;
    resetScreenElements(26);

    benchAttachGauge(library);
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
    // Kill and deinit are gauge code, so they run while the library, the window and the text
    // buffers still exist.
    callRoutine(session.gauge->kill);
    if (session.linkage->moduleDeinit != nullptr) {
        GaugeCall call;
        session.linkage->moduleDeinit();
    }
    collectSimConnectCalls();
    benchDestroyMainWindow();
    releaseTextBuffers();
    closeGaugeLibrary(session.library);
    // Drops the pointers into the closed library, which also makes gaugeIsLoaded false and a
    // second unload do nothing.
    session = GaugeSession{};
}

void runFrame() {
    if (session.gauge == nullptr) {
        return;
    }
    sendGaugeService(servicePreUpdate);
    callRoutine(session.gauge->update);
    callRoutine(session.gauge->draw);
    ElementHeader* face =
        session.gauge->elementList != nullptr ? session.gauge->elementList[0] : nullptr;
    // The bit is read before pre-draw, so only a bit that was set and then cleared during that
    // call counts as a redraw.
    const bool faceOnScreen = face != nullptr && (face->imageFlags & faceOnScreenBit) != 0;
    sendGaugeService(servicePreDraw);
    // The gauge cleared the bit: the host paints the face again.
    if (faceOnScreen && (face->imageFlags & faceOnScreenBit) == 0) {
        logFaceRedraw();
        face->imageFlags |= faceOnScreenBit;
    }
}

int advanceClock(uint64_t targetMs, WorldMotion motion) {
    int frames = 0;
    if (gaugeCallDepth > 0) {
        return frames;
    }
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
        // The timers due up to the frame, in time order: a timer procedure is a gauge call.
        for (auto due = benchNextTimerDue(); due && *due <= limit; due = benchNextTimerDue()) {
            moveWorldTo(std::max(benchClockMs(), *due));
            GaugeCall call;
            if (!benchFireNextTimer(limit)) {
                break;
            }
        }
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
            // The left and top edges belong to the rectangle, the right and bottom ones do not, so
            // adjoining rectangles never share a point.
            if (x < left || y < top || x >= left + r.width || y >= top + r.height) {
                continue;
            }
            // The search ends at this rectangle even when it takes no left click; later ones that
            // hold the point are not tried.
            if (r.callback == nullptr || (r.mouseFlags & mouseFlagLeftSingle) == 0) {
                return false;
            }
            // The callback gets the point relative to the rectangle's own corner, not to the face.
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
            // The result of the click is dropped: true means that the name is known, not that a
            // rectangle took the click.
            clickFace(key.x + key.width / 2, key.y + key.height / 2);
            return true;
        }
    }
    return false;
}

void resetGaugeHost() {
    // Unloading comes first because it can still write to the host log, which is emptied last.
    unloadGauge();
    resetScreenElements(0);
    takeHostLog();
}
