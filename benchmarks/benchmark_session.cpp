/*
 * Builds the world the benchmarks run in, makes the flight plans they measure and runs single
 * frames of the gauge. Starting a session creates a temporary documents folder with its database
 * before the gauge is loaded, then gives a text buffer to each element that has none; stopping
 * undoes this in reverse. Between the two, a benchmark selects a page or installs a plan through
 * global state shared with the gauge, then runs frames and reads the drawn text from the element
 * buffers. Plans depend on nothing but the waypoint count and the current performance data, so
 * repeated runs measure the same work.
 */
#include "benchmark_session.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "bench_system.h"
#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/route_computations.h"
#include "gauge_host.h"
#include "module/gauge.h"
#include "nav_database_generator.h"
#include "sim_state.h"

namespace {

// Stays empty until the temporary folder exists, which tells the clean-up whether there is
// anything to delete.
std::string documentsFolder;
std::string navDataFolderPath;
// Buffers for text elements that the host did not give one.
std::array<std::unique_ptr<char[]>, textElementCount> ownBuffers;

constexpr double pi = 3.141592653589793;
constexpr double frankfurtLat = 50.0333;
constexpr double frankfurtLon = 8.5706;
constexpr double newYorkLat = 40.6398;
constexpr double newYorkLon = -73.7789;

// A point a fraction f of the way along the great circle between two points (degrees).
void greatCirclePoint(double lat1, double lon1, double lat2, double lon2, double f, double& lat,
                      double& lon) {
    const double p1 = lat1 * pi / 180.0;
    const double l1 = lon1 * pi / 180.0;
    const double p2 = lat2 * pi / 180.0;
    const double l2 = lon2 * pi / 180.0;
    // The angle between the two points, in radians. The weights below divide by its sine, so the
    // points must be neither identical nor exactly opposite. At f = 0 the weights are 1 and 0,
    // which gives the first point; at f = 1 they are 0 and 1.
    const double d =
        std::acos(std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(l2 - l1));
    const double a = std::sin((1.0 - f) * d) / std::sin(d);
    const double b = std::sin(f * d) / std::sin(d);
    const double x = a * std::cos(p1) * std::cos(l1) + b * std::cos(p2) * std::cos(l2);
    const double y = a * std::cos(p1) * std::sin(l1) + b * std::cos(p2) * std::sin(l2);
    const double z = a * std::sin(p1) + b * std::sin(p2);
    lat = std::atan2(z, std::sqrt(x * x + y * y)) * 180.0 / pi;
    lon = std::atan2(y, x) * 180.0 / pi;
}

// A small deterministic generator (xorshift) for the scatter and the idents.
struct Scatter {
    // Must not be zero: shifts and exclusive-ors would keep it zero for good.
    uint64_t state;
    // Ranges from -0.5 to 0.499999, so a caller scales it by the full width of the spread it
    // wants.
    double next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state % 1000000) / 1000000.0 - 0.5;
    }
    // The factor just below 26 keeps the largest draw at 25, which is 'Z'; the smallest gives 'A'.
    char letter() { return static_cast<char>('A' + static_cast<int>((next() + 0.5) * 25.99)); }
};

} // namespace

const std::string& benchmarkDocumentsFolder() {
    return documentsFolder;
}

const std::string& benchmarkNavDataFolder() {
    return navDataFolderPath;
}

// After a failed gauge load the folder is left on disk, so the caller has to stop the session on
// failure too.
bool startBenchmarkSession(std::string& error) {
    // mkdtemp replaces the six X characters in place, so afterwards this string holds the real
    // path.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "mcdu-benchmarks-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot create a temporary folder";
        return false;
    }
    documentsFolder = pattern;
    const std::filesystem::path fsxFiles =
        std::filesystem::path(documentsFolder) / "Flight Simulator X files";
    navDataFolderPath = (fsxFiles / "KVVosk_NavData").string();
    std::filesystem::create_directories(navDataFolderPath);
    std::filesystem::create_directories(fsxFiles / "KVVosk_FlightPlans");
    generateNavDatabase(navDataFolderPath);

    benchResetSystem();
    resetSimState();
    // Tanks full for the crossing to New York.
    setSimVariable("A:FUEL TOTAL QUANTITY WEIGHT, pounds", numberValue(42000));
    benchUseDocumentsFolder(documentsFolder);
    // The host looks the exported records up in the library it loads; the empty name loads the
    // running program itself, which holds the module.
    if (!loadGauge("", error)) {
        return false;
    }
    for (int i = 0; i < textElementCount; ++i) {
        StringElement& element = textElements[i];
        if (element.textBuffer == nullptr) {
            // One extra byte for the terminator; a negative count is taken as 0. The new buffer is
            // zeroed, so it reads as empty text before the first frame.
            const size_t size = static_cast<size_t>(std::max(element.characterCount, 0)) + 1;
            ownBuffers[i] = std::make_unique<char[]>(size);
            element.textBuffer = ownBuffers[i].get();
        }
    }
    return true;
}

void stopBenchmarkSession() {
    unloadGauge();
    for (int i = 0; i < textElementCount; ++i) {
        // An entry here marks a buffer lent by the session; buffers the element already had are
        // left alone.
        if (ownBuffers[i]) {
            textElements[i].textBuffer = nullptr;
            ownBuffers[i].reset();
        }
    }
    if (!documentsFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(documentsFolder, ignored);
    }
}

// A count of 0 gives an empty plan and 1 gives just the present position, with the fraction held
// at 0 to avoid dividing by zero.
FlightPlan makeBenchmarkPlan(int32_t waypointCount) {
    FlightPlan plan;
    Scatter scatter{0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(waypointCount)};
    static constexpr int32_t enRouteKinds[] = {kindIntersection, kindIntersection, kindVor,
                                               kindIntersection, kindNdb};
    for (int32_t i = 0; i < waypointCount; ++i) {
        Waypoint w;
        const double f = waypointCount > 1 ? static_cast<double>(i) / (waypointCount - 1) : 0.0;
        greatCirclePoint(frankfurtLat, frankfurtLon, newYorkLat, newYorkLon, f, w.latitude,
                         w.longitude);
        w.phase = phaseCruise;
        if (i == 0) {
            w.ident = "ACFT";
            w.kind = kindPresentPosition;
            w.altitude = 364.0;
        } else if (i == waypointCount - 1) {
            w.ident = "KJFK";
            w.region = "JOHN F KENNEDY INTL";
            w.kind = kindAirport;
            w.altitude = 13.0;
            w.speed = 250;
        } else {
            // Scatter of up to a quarter degree off the great circle.
            w.latitude += scatter.next() * 0.5;
            w.longitude += scatter.next() * 0.5;
            w.kind = enRouteKinds[i % 5];
            const int identLength = w.kind == kindIntersection ? 5 : 3;
            for (int c = 0; c < identLength; ++c) {
                w.ident += scatter.letter();
            }
            // Regions change at each third of the route: with 10 waypoints, entries 1 and 2 get
            // ED, 3 to 5 get EG and 6 to 8 get CY.
            w.region = i < waypointCount / 3 ? "ED" : i < 2 * waypointCount / 3 ? "EG" : "CY";
            // Every fourth entry has no airway; entry 5 gets UN505, and the numbers repeat after a
            // hundred entries.
            w.airway = i % 4 == 0 ? "" : "UN" + std::to_string(500 + i % 100);
        }
        plan.waypoints.push_back(w);
    }
    return plan;
}

// Needs at least one waypoint, since the first and last are read unchecked. The departure is a
// changed copy, so the first entry of the plan remains ACFT.
void installActivePlan(int32_t waypointCount) {
    activePlan = makeBenchmarkPlan(waypointCount);
    Waypoint departure = activePlan.waypoints.front();
    departure.ident = "EDDF";
    departure.region = "FRANKFURT MAIN";
    departure.kind = kindAirport;
    activePlan.departure = departure;
    activePlan.destination = activePlan.waypoints.back();
    activePlan.title = "EDDF to KJFK";
    activePlan.fpType = "IFR";
    activePlan.routeType = "HighAlt";
    activePlan.departureName = departure.region;
    activePlan.destinationName = activePlan.destination.region;
    activePlan.cruiseAltitude = perfData.cruiseAltitude;
    // As a route reader leaves a plan: every leg measured and the predictions computed.
    recomputeDistances(activePlan, false);
    computeVerticalProfile(activePlan, perfData);
    computeLegTimes(activePlan, perfData);
    computeFuelPrediction(activePlan, perfData);
    // The host's GPS counter stands at 0: the tick sequences nothing.
    activePlan.lastGpsWaypointCounter = 1;
    setGpsWaypointCounter(0);
}

void resetKeyState() {
    pendingLineKey = lineKeyNone;
    clearPressed = 0;
    scratchpadInput.clear();
    planListSubPage = 0;
    clrArmed = false;
}

void showPage(int32_t page) {
    // Clears input left from the previous page before the new one draws. Of the sub-page settings
    // this resets just the plan list's, so callers set the others themselves.
    resetKeyState();
    currentPage = page;
}

// The pre-update comes first because the page is drawn there; the element callbacks then fill the
// text buffers.
void runUnitFrame() {
    gaugeCallback(&gaugeHeader, servicePreUpdate, 0);
    for (StringElement& element : textElements) {
        element.updateCallback(&element);
    }
}

void runFrames(benchmark::State& state) {
    for (auto _ : state) {
        runUnitFrame();
        // Makes the compiler treat the written memory as observed, so the frame's writes are not
        // optimised away.
        benchmark::ClobberMemory();
    }
}

// The index is not checked. The pointer refers to the live buffer, so later frames overwrite the
// text and it must not be kept past the end of the session.
const char* elementText(int index) {
    const char* text = textElements[index].textBuffer;
    return text != nullptr ? text : "";
}
