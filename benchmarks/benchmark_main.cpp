// The benchmark program: sets up the benchmark session (documents folder, generated navigation
// database, the gauge loaded through the bench host), runs the benchmarks and cleans up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "benchmark_session.h"
#include "nav_database_generator.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::string error;
    if (!startBenchmarkSession(error)) {
        std::fprintf(stderr, "mcdu_benchmarks: cannot start the benchmark session: %s\n",
                     error.c_str());
        stopBenchmarkSession();
        return 1;
    }
    const NavDatabaseSize& size = generatedNavDatabaseSize();
    benchmark::AddCustomContext("nav_database", std::to_string(size.fileCount) + " files, " +
                                                    std::to_string(size.totalBytes / 1024) +
                                                    " KiB, largest " + size.largestFileName + " " +
                                                    std::to_string(size.largestFileBytes / 1024) +
                                                    " KiB");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stopBenchmarkSession();
    return 0;
}
