// Frame costs of the aircraft pages on the bench host's panel services: the gauge callback's
// pre-update (the page reads its variables through the bench's calculator evaluator, refreshes
// the clock tokens and sends its key events through the bench's trigger) and the update callbacks
// of the 26 text elements. None of these pages shows a plan.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "benchmark_session.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "gauge_host.h"

namespace {

// Frames of the page shown. The host logs every key event it is sent; the log is emptied every
// few thousand frames so that a page that sends one each frame (COCKPIT NAV) does not grow it
// without bound. That cost is part of the figure, spread over the frames.
void runFrames(benchmark::State& state, const char* title) {
    runUnitFrame();
    if (std::strstr(elementText(0), title) == nullptr) {
        state.SkipWithError((std::string("the page drew no title ") + title).c_str());
        return;
    }
    int sinceTake = 0;
    for (auto _ : state) {
        runUnitFrame();
        if (++sinceTake == 4096) {
            takeHostLog();
            sinceTake = 0;
        }
        benchmark::ClobberMemory();
    }
    takeHostLog();
}

void autopilotPageFrame(benchmark::State& state) {
    showPage(pageAutopilot);
    runFrames(state, "AUTOPILOT");
}
BENCHMARK(autopilotPageFrame)->Name("frame/AUTOPILOT");

void autopilotPresetsPageFrame(benchmark::State& state) {
    showPage(pageAutopilotPresets);
    runFrames(state, "AUTOPILOT PRESETS");
}
BENCHMARK(autopilotPresetsPageFrame)->Name("frame/AUTOPILOT_PRESETS");

void statusPageFrame(benchmark::State& state) {
    static constexpr const char* subPageNames[] = {"position, times, weights, speeds", "lights",
                                                   "flaps and gear"};
    const auto subPage = static_cast<int32_t>(state.range(0));
    showPage(pageStatus);
    statusSubPage = subPage;
    runFrames(state, "STATUS");
    statusSubPage = 0;
    state.SetLabel(subPageNames[subPage]);
}
BENCHMARK(statusPageFrame)->Name("frame/STATUS")->DenseRange(0, 2);

void cockpitNavPageFrame(benchmark::State& state) {
    showPage(pageCockpitNav);
    runFrames(state, "COCKPIT NAV");
    state.SetLabel("13 panel windows, one panel-window event a frame");
}
BENCHMARK(cockpitNavPageFrame)->Name("frame/COCKPIT_NAV");

} // namespace
