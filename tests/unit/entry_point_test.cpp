// The boundary between the simulator and the module: no exception leaves an entry point. An
// allocation that fails (as one may in the simulator's crowded 32-bit process) ends only the
// routine the simulator called, and the unit goes on. The allocations fail on purpose
// (support/failing_allocation.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bench_system.h"
#include "display/key_table.h"
#include "display/keyboard.h"
#include "display/screen.h"
#include "module/gauge.h"
#include "support/failing_allocation.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"

namespace {

// Runs call with the allocation after `succeeding` successful ones failing, and only that one;
// true when it failed.
bool failAllocationDuring(size_t succeeding, const std::function<void()>& call) {
    failAllocationsFrom(succeeding + 1, true);
    try {
        call();
    } catch (...) {
        stopFailingAllocations();
        throw;
    }
    stopFailingAllocations();
    return allocationFailure.failed > 0;
}

} // namespace

// [SECTION] The unit through its records -------------------------------------------------------

namespace {

const std::string routeFile =
    "[waypoint]\nid=EDDF\ntype=APT\nlat=50.033333\nlon=8.570556\nfreq=0\n\n"
    "[waypoint]\nid=DKB\ntype=VOR\nlat=49.142361\nlon=10.237889\n"
    "freq=1178000\n\n"
    "[waypoint]\nid=EDDM\ntype=APT\nlat=48.353783\nlon=11.786086\n"
    "freq=0\n";

// The unit as the simulator drives it: only through the exported records.
class EntryPoints : public FreshUnit {
protected:
    GaugeHeader& gauge = *Linkage.gauges[0];

    void SetUp() override {
        FreshUnit::SetUp();
        documents.write("Flight Simulator X files/KVVosk_FlightPlans/EDDFEDDM.txt", routeFile);
        benchCreateMainWindow();
        Linkage.moduleInit();
        gauge.gaugeCallback(&gauge, servicePreInitialize, 0);
    }
    void TearDown() override {
        Linkage.moduleDeinit();
        FreshUnit::TearDown();
    }

    void frame() { gauge.gaugeCallback(&gauge, servicePreUpdate, 0); }
    void press(const std::string& key) {
        for (size_t i = 0; i < keyDefinitions.size(); ++i) {
            if (key == keyDefinitions[i].name) {
                PixelPoint point{1, 1};
                gauge.mouseRectangles[i + 1].callback(&point, mouseFlagLeftSingle);
                return;
            }
        }
        FAIL() << "no key " << key;
    }
    void type(const std::string& text) {
        for (char c : text) {
            press(std::string(1, c));
        }
    }
    // F-PLAN with both idents in, LOAD ACTIVE pressed: the next frame loads the route.
    void prepareLoadActive() {
        press("FPLAN");
        frame();
        type("EDDF");
        press("L1");
        frame();
        type("EDDM");
        press("L2");
        frame();
        press("L4");
    }
    std::string title() {
        auto& element = textElements[0];
        char buffer[64] = {};
        element.textBuffer = buffer;
        element.updateCallback(&element);
        element.textBuffer = nullptr;
        return buffer;
    }
};

TEST_F(EntryPoints, AnAllocationThatFailsInsideALoadStopsAtTheBoundaryAndTheUnitGoesOn) {
    press("ONOFF");
    frame();
    // Each allocation of the frame that loads the route fails in turn, until the load needs no
    // more than those that succeeded.
    long failures = 0;
    for (size_t succeeding = 0;; ++succeeding) {
        SCOPED_TRACE("allocation " + std::to_string(succeeding) + " of the load fails");
        prepareLoadActive();
        bool failed = false;
        EXPECT_NO_THROW(failed = failAllocationDuring(succeeding, [&] { frame(); }));
        if (!failed) {
            frame();
            EXPECT_EQ(title(), "  ROUTE PROGRESS 1/1  ");
            break;
        }
        ++failures;
        // The unit goes on: the next frame draws, and the same load without a failure succeeds.
        frame();
        prepareLoadActive();
        frame();
        frame();
        ASSERT_EQ(title(), "  ROUTE PROGRESS 1/1  ");
    }
    EXPECT_GT(failures, 10);
}

// Every other kind of entry point, each with the first allocation it makes failing. (The gauge
// routines only hand the element tree to the host's services and allocate nothing themselves.)
TEST_F(EntryPoints, EveryKindOfEntryPointStopsAFailedAllocation) {
    press("ONOFF");
    frame();
    prepareLoadActive();
    frame();
    frame();
    ASSERT_EQ(title(), "  ROUTE PROGRESS 1/1  ");
    struct Case {
        const char* entryPoint;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"module init", [] { Linkage.moduleInit(); }},
        {"element update callback", [&] { title(); }},
        {"mouse callback", [&] { press("FPLAN"); }},
        {"window timer procedures",
         [] {
             // The scroll timer's tick allocates nothing; the route tick asks for variables.
             const uint64_t second = benchClockMs() + 1000;
             while (benchFireNextTimer(second)) {
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryPoint);
        bool failed = false;
        EXPECT_NO_THROW(failed = failAllocationDuring(0, c.call));
        EXPECT_TRUE(failed);
    }
    // The unit still answers: F-PLAN shows on the next frame.
    press("FPLAN");
    frame();
    EXPECT_EQ(title(), "        F-PLAN        ");
}

} // namespace
