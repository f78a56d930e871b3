// The unload frees the gauge library as the simulator's does: once the host has unloaded it, the
// library is no longer mapped into the process, so the next load starts from a fresh copy with
// every global as at load. Checked for the real gauge and for the host tests' fake gauge.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_system.h"
#include "gauge_host.h"
#include "sim_state.h"

namespace {

// Whether the file is mapped into this process (/proc/self/maps names each mapped file by its
// full path).
bool isMapped(const std::string& libraryPath) {
    const std::string path = std::filesystem::canonical(libraryPath).string();
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.size() >= path.size() &&
            line.compare(line.size() - path.size(), path.size(), path) == 0) {
            return true;
        }
    }
    return false;
}

TEST(GaugeUnload, TheLibraryIsNoLongerMappedAfterTheUnload) {
    for (const std::string library : {MCDU_GAUGE_PATH, FAKE_GAUGE_PATH}) {
        SCOPED_TRACE(library);
        benchResetSystem();
        resetGaugeHost();
        resetSimState();
        benchUseNoDocumentsFolder();
        for (int load = 1; load <= 2; ++load) {
            std::string error;
            ASSERT_TRUE(loadGauge(library, error)) << error;
            ASSERT_TRUE(isMapped(library));
            advanceClock(110);
            unloadGauge();
            EXPECT_FALSE(isMapped(library))
                << library << " is still mapped after unload " << load
                << ": it is marked never to be unloaded (look for GNU unique symbols: "
                << "readelf --dyn-syms " << library << " | grep UNIQUE)";
        }
        resetGaugeHost();
        benchResetSystem();
    }
}

} // namespace
