// The module's shell: the exported records, module init and deinit, and the gauge callback's
// start-up, per-frame and pre-draw services.
#include <gtest/gtest.h>

#include "bench_system.h"
#include "display/page_dispatch.h"
#include "display/screen.h"
#include "module/gauge.h"
#include "pages/cockpit_nav_page.h"
#include "support/colour_checks.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"

namespace {

// Calls the module's entry points the way the simulator would and checks the exported records, the
// client connection, the timers and the drawing state they leave behind. The gauge callback
// chooses its work by service number: pre-initialize binds data and starts the scroll timer,
// pre-update draws the page, and pre-draw handles a requested background redraw. Pre-initialize
// can arrive more than once, so several tests call it twice.
class Gauge : public FreshUnit {
protected:
    void SetUp() override {
        FreshUnit::SetUp();
        benchCreateMainWindow();
    }
};

TEST_F(Gauge, ExportedRecordsDescribeTheGauge) {
    EXPECT_EQ(Linkage.moduleId, 0x13);
    EXPECT_EQ(Linkage.moduleInit, openSimConnect);
    EXPECT_EQ(Linkage.moduleDeinit, closeSimConnect);
    EXPECT_EQ(Linkage.moduleVersion, 0x900u);
    EXPECT_EQ(Linkage.gauges[0], &gaugeHeader);
    EXPECT_EQ(Linkage.gauges[1], nullptr);
    EXPECT_EQ(ImportTable.panels.id, 0xF);
    EXPECT_EQ(ImportTable.end.id, 0);
    EXPECT_EQ(ImportTable.end.pointer, nullptr);

    EXPECT_EQ(gaugeHeader.headerVersion, 0x320u);
    EXPECT_STREQ(gaugeHeader.gaugeName, "MCDU");
    EXPECT_EQ(gaugeHeader.horizontalSize, 455u);
    EXPECT_EQ(gaugeHeader.elementList[0], &backgroundElement.header);
    EXPECT_EQ(gaugeHeader.gaugeCallback, gaugeCallback);

    EXPECT_EQ(backgroundElement.header.elementType, elementTypeStaticImage);
    EXPECT_EQ(backgroundElement.header.resourceId, 256);
    EXPECT_EQ(backgroundElement.header.failures, nullptr);
    // The child list ends with a null pointer, so its length must be textElementCount with the
    // null right behind it.
    ElementHeader** children = backgroundElement.header.nextElements;
    for (int i = 0; i < textElementCount; ++i) {
        EXPECT_EQ(children[i], &textElements[i].header) << i;
        EXPECT_EQ(children[i]->gaugeHeader, &gaugeHeader);
    }
    EXPECT_EQ(children[textElementCount], nullptr);
}

TEST_F(Gauge, ModuleInitAndDeinitOpenAndCloseTheClient) {
    openSimConnect();
    EXPECT_TRUE(benchSimConnectIsOpen());
    EXPECT_NE(simConnectHandle, nullptr);
    gaugeCallback(&gaugeHeader, servicePreInitialize, 0);
    startRouteTimer();
    // The scroll timer comes from pre-initialize and the route timer from startRouteTimer; closing
    // has to stop both, or one could still fire after the client is gone.
    EXPECT_EQ(benchRunningTimers().size(), 2u);
    closeSimConnect();
    EXPECT_TRUE(benchRunningTimers().empty());
    EXPECT_FALSE(benchSimConnectIsOpen());
    EXPECT_EQ(benchTakeSimConnectLog(),
              (std::vector<std::string>{"simconnect open \"VoskGauge\"", "simconnect close"}));
    // Even a long step forward in time finds no timer to fire.
    EXPECT_FALSE(benchFireNextTimer(100000));
}

TEST_F(Gauge, PreInitializeBindsGpsDataColoursLinesAndStartsOneScrollTimer) {
    gaugeCallback(&gaugeHeader, servicePreInitialize, 0);
    EXPECT_EQ(gpsData, fakeHost.gpsData.data());
    EXPECT_TRUE(lineColoursInitDone);
    EXPECT_TRUE(hasColour(titleLine, colourWhite));
    EXPECT_TRUE(hasColour(leftDataLines[1], colourGreen));

    // A second pre-initialize repeats nothing that is done and leaves one scroll timer.
    leftDataLines[1] = colourLine(leftDataLines[1], colourAmber);
    gaugeCallback(&gaugeHeader, servicePreInitialize, 0);
    // Amber serves as a marker: colouring the lines a second time would have turned this one green
    // again.
    EXPECT_TRUE(hasColour(leftDataLines[1], colourAmber));
    const auto timers = benchRunningTimers();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0].timerId, scrollTimerId);
}

TEST_F(Gauge, PreInitializeBuildsThePanelWindowsOnce) {
    gaugeCallback(&gaugeHeader, servicePreInitialize, 0);
    EXPECT_TRUE(panelWindowsInitDone);
    ASSERT_EQ(panelWindows.size(), 13u);
    // One entry is removed as a marker. A rebuild would bring back 13, so 12 shows that the second
    // call skipped the list.
    panelWindows.pop_back();
    gaugeCallback(&gaugeHeader, servicePreInitialize, 0);
    EXPECT_EQ(panelWindows.size(), 12u);
}

// The lookup is repeated as long as the pointer is null, unlike the colours and the window list,
// which are set up once.
TEST_F(Gauge, UnknownGpsDataIsLookedUpAgainAtTheNextPreInitialize) {
    fakeHost.knowsGpsData = false;
    gaugeCallback(&gaugeHeader, servicePreInitialize, 0);
    EXPECT_EQ(gpsData, nullptr);
    fakeHost.knowsGpsData = true;
    gaugeCallback(&gaugeHeader, servicePreInitialize, 0);
    EXPECT_EQ(gpsData, fakeHost.gpsData.data());
}

// The old texts stand for an earlier frame; drawing has to clear both even when the page puts
// nothing in their place.
TEST_F(Gauge, PreUpdateDrawsTheCurrentPage) {
    titleLine.text = "OLD";
    scratchpadLine = "OLD";
    gaugeCallback(&gaugeHeader, servicePreUpdate, 0);
    EXPECT_EQ(titleLine.text, "");
    EXPECT_EQ(scratchpadLine, "");
}

// The redraw request and all the image flags are set beforehand, so a service that wrongly ran the
// pre-draw step would clear bit 31 and the request.
TEST_F(Gauge, OtherServicesChangeNothing) {
    titleLine.text = "KEEP";
    backgroundRedrawRequested = true;
    backgroundElement.header.imageFlags = 0xFFFFFFFFu;
    for (int32_t service : {0, 1, 2, 3, 5, 7, 8, 9, 11, 12, 13, 15, -1, 1000}) {
        gaugeCallback(&gaugeHeader, service, 123);
    }
    EXPECT_EQ(titleLine.text, "KEEP");
    EXPECT_TRUE(backgroundRedrawRequested);
    EXPECT_EQ(backgroundElement.header.imageFlags, 0xFFFFFFFFu);
    EXPECT_EQ(gpsData, nullptr);
    EXPECT_TRUE(benchRunningTimers().empty());
}

TEST_F(Gauge, PreDrawClearsBit31OnlyWhenAskedAndOnce) {
    // Bits 0 and 2 are set next to bit 31 to show that they survive when bit 31 is cleared.
    backgroundElement.header.imageFlags = 0x80000005u;
    gaugeCallback(&gaugeHeader, servicePreDraw, 0);
    EXPECT_EQ(backgroundElement.header.imageFlags, 0x80000005u);

    backgroundRedrawRequested = true;
    gaugeCallback(&gaugeHeader, servicePreDraw, 0);
    EXPECT_EQ(backgroundElement.header.imageFlags, 0x00000005u);
    EXPECT_FALSE(backgroundRedrawRequested);

    // The request was used up by the previous call, so a bit 31 that is set again stays until
    // another request is made.
    backgroundElement.header.imageFlags = 0x80000000u;
    gaugeCallback(&gaugeHeader, servicePreDraw, 0);
    EXPECT_EQ(backgroundElement.header.imageFlags, 0x80000000u);
}

} // namespace
