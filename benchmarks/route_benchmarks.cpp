// The route update once a second (distances, profile, times and fuel of the active plan) and the
// plan file written at every commit, alone and beside a plain write of the same bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
    bool written = true;
    for (auto _ : state) {
        written = saveActivePlanAsPln() && written;
    }
    tempPlnPath = configuredPath;
    std::error_code error;
    const auto fileBytes =
        std::filesystem::file_size(benchmarkDocumentsFolder() + "/_temp.pln", error);
    if (!written || error || fileBytes == 0) {
        state.SkipWithError("the plan file was not written");
        return;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileBytes));
    state.SetLabel("100 waypoints, " + std::to_string(fileBytes) + " bytes");
}
BENCHMARK(saveActivePlanOf100)->Name("saveActivePlanAsPln");

// The plan write against one plain write of the same bytes to the same file (open, one write,
// close), the two alternated in one loop so that both meet the file system in the same state.
// plan/plain is the cost of the plan write in plain writes.
void saveActivePlanAgainstPlainWrite(benchmark::State& state) {
    installActivePlan(100);
    routeTick();
    const std::string configuredPath = tempPlnPath;
    tempPlnPath = "C:\\Users\\Pilot\\Documents\\_temp.pln";
    const std::string hostPath = benchmarkDocumentsFolder() + "/_temp.pln";
    bool written = saveActivePlanAsPln();
    std::string bytes;
    {
        std::ifstream file(hostPath, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration planTime{};
    Clock::duration plainTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        written = saveActivePlanAsPln() && written;
        const auto planEnd = Clock::now();
        {
            std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        const auto plainEnd = Clock::now();
        planTime += planEnd - start;
        plainTime += plainEnd - planEnd;
    }
    tempPlnPath = configuredPath;
    if (!written || bytes.empty()) {
        state.SkipWithError("the plan file was not written");
        return;
    }
    const auto microseconds = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["plan_us"] = microseconds(planTime);
    state.counters["plain_us"] = microseconds(plainTime);
    state.counters["plan/plain"] = microseconds(planTime) / microseconds(plainTime);
    state.SetLabel("100 waypoints, " + std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(saveActivePlanAgainstPlainWrite)->Name("saveActivePlanAsPln/againstPlainWrite");

} // namespace
