// The route update once a second (distances, profile, times and fuel of the active plan) and the
// plan file written at every commit.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "benchmark_session.h"
#include "flightplan/active_plan.h"
#include "flightplan/plan_file_writer.h"

namespace {

void routeTickOnActivePlan(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    installActivePlan(count);
    routeTick();
    for (auto _ : state) {
        routeTick();
        benchmark::DoNotOptimize(activePlan.waypoints.back().fuelRemaining);
        benchmark::ClobberMemory();
    }
    if (static_cast<int32_t>(activePlan.waypoints.size()) != count) {
        state.SkipWithError("the tick sequenced waypoints away");
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel(std::to_string(count) + " waypoints");
}
BENCHMARK(routeTickOnActivePlan)->Name("routeTick")->Arg(10)->Arg(100)->Arg(1000);

void saveActivePlanOf100(benchmark::State& state) {
    installActivePlan(100);
    routeTick();
    const std::string configuredPath = tempPlnPath;
    tempPlnPath = "C:\\Users\\Pilot\\Documents\\_temp.pln";
    for (auto _ : state) {
        saveActivePlanAsPln();
    }
    tempPlnPath = configuredPath;
    std::error_code error;
    const auto fileBytes =
        std::filesystem::file_size(benchmarkDocumentsFolder() + "/_temp.pln", error);
    if (error || fileBytes == 0) {
        state.SkipWithError("the plan file was not written");
        return;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileBytes));
    state.SetLabel("100 waypoints, " + std::to_string(fileBytes) + " bytes");
}
BENCHMARK(saveActivePlanOf100)->Name("saveActivePlanAsPln");

} // namespace
