/*
 * Drives the fake gauge through the host and reads back the calls the gauge noted, so the order of
 * those calls can be compared as one string. Reading the trace empties it, which is why many tests
 * read it once first to drop the calls made by the load. The fixture opens the library a second
 * time for itself: its function pointers then reach the same globals the host works on and stay
 * usable after the host has unloaded the gauge.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <utility>
#include <vector>

#include "bench_system.h"
#include "gauge_host.h"
#include "sim_state.h"

namespace {

// The fake gauge's own exports, reached as a test reaches them (the host itself never does).
struct FakeGauge {
    // The test's own hold; the pointers below may be called only while it is open.
    void* library = nullptr;
    // The compiler cannot check these signatures against the library, since dlsym returns a bare
    // address: a changed export must be changed here too.
    const char* (*takeTrace)() = nullptr;
    const char* (*evaluate)(const char*) = nullptr;
    double (*token)(int32_t) = nullptr;
    uint32_t (*gpsCounter)() = nullptr;
    bool (*textBuffersPresent)() = nullptr;
    void (*askRedraw)() = nullptr;
};

class GaugeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        benchResetSystem();
        resetGaugeHost();
        resetSimState();
        std::string error;
        ASSERT_TRUE(loadGauge(FAKE_GAUGE_PATH, error)) << error;
        // RTLD_NOLOAD gives a handle only if the library is already mapped, so this adds a hold on
        // the host's copy and never loads one of its own.
        fake.library = dlopen(FAKE_GAUGE_PATH, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(fake.library, nullptr);
        fake.takeTrace =
            reinterpret_cast<const char* (*)()>(dlsym(fake.library, "fakeGaugeTakeTrace"));
        fake.evaluate = reinterpret_cast<const char* (*)(const char*)>(
            dlsym(fake.library, "fakeGaugeEvaluate"));
        fake.token = reinterpret_cast<double (*)(int32_t)>(dlsym(fake.library, "fakeGaugeToken"));
        fake.gpsCounter =
            reinterpret_cast<uint32_t (*)()>(dlsym(fake.library, "fakeGaugeGpsCounter"));
        fake.textBuffersPresent =
            reinterpret_cast<bool (*)()>(dlsym(fake.library, "fakeGaugeTextBuffersPresent"));
        fake.askRedraw = reinterpret_cast<void (*)()>(dlsym(fake.library, "fakeGaugeAskRedraw"));
    }

    // The test's own hold keeps the library mapped through the unload, so the calls of its
    // teardown are read away here and the next test's trace starts at its load.
    void TearDown() override {
        resetGaugeHost();
        // Still null when the set-up failed before the lookups. The call must come before dlclose,
        // as its code lies in the library.
        if (fake.takeTrace != nullptr) {
            fake.takeTrace();
        }
        if (fake.library != nullptr) {
            dlclose(fake.library);
        }
    }

    std::string trace() { return fake.takeTrace(); }

    FakeGauge fake;
};

TEST_F(GaugeHostTest, LoadRunsTheStartUpInOrderWithThePanelsInPlace) {
    // The plain "init" shows that the import table was filled before the module's init ran, and
    // the plain "pre-initialize" that the GPS record was bound; the fake gauge notes a longer word
    // otherwise.
    EXPECT_EQ(trace(), "init query install initialize pre-initialize");
    EXPECT_TRUE(fake.textBuffersPresent());
    ASSERT_EQ(takeHostLog().size(), 0u);
}

TEST_F(GaugeHostTest, FrameRunsPreUpdateUpdateDrawPreDrawAndKeepsTheTexts) {
    trace();
    setSimVariable("A:PLANE ALTITUDE, feet", numberValue(1234.9));
    runFrame();
    EXPECT_EQ(trace(), "frame@0 update draw pre-draw");
    const std::vector<ScreenElement>& elements = screenElements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].name, "title");
    // The integer result drops the fraction of 1234.9, and the gauge pads it to its five
    // characters. The names beside the texts are the host's, as the fake gauge gives its elements
    // none.
    EXPECT_EQ(elements[0].text, "1234 ");
    EXPECT_EQ(colourName(elements[0].colour), "cyan");
    EXPECT_EQ(elements[1].name, "label L1");
    EXPECT_EQ(elements[1].text, "ABC");
    EXPECT_EQ(colourName(elements[1].colour), "amber");
}

TEST_F(GaugeHostTest, FaceRedrawAskedAtPreDrawIsPaintedAndLoggedOnce) {
    runFrame();
    EXPECT_TRUE(takeHostLog().empty());
    // Sets a flag that makes the gauge clear the top bit of the face's image flags at the next
    // pre-draw. The frame after that one must log nothing, so the request may not linger.
    fake.askRedraw();
    runFrame();
    const std::vector<HostLogEntry> log = takeHostLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].line, "face redraw");
    EXPECT_FALSE(log[0].isKeyEvent);
    runFrame();
    EXPECT_TRUE(takeHostLog().empty());
}

TEST_F(GaugeHostTest, ScreenShowsLoadColoursAndNoTextBeforeTheFirstFrame) {
    ASSERT_EQ(screenElements().size(), 2u);
    EXPECT_EQ(screenElements()[0].text, "");
    // The first update turns this element cyan, so white proves that no callback has run yet.
    EXPECT_EQ(colourName(screenElements()[0].colour), "white");
}

TEST_F(GaugeHostTest, ClickCallsTheRectangleThatHoldsThePoint) {
    trace();
    EXPECT_TRUE(clickFace(105, 207));
    // The rectangle starts at 100,200, and the callback gets the point relative to that corner:
    // 105 - 100 = 5 and 207 - 200 = 7.
    EXPECT_EQ(trace(), "click 5,7 536870912");
    // It is 20 wide, so x runs from 100 to 119 and the right edge itself is outside.
    EXPECT_FALSE(clickFace(120, 207)); // just right of the rectangle
    EXPECT_FALSE(clickFace(99, 200));
    EXPECT_EQ(trace(), "");
    const std::vector<HostLogEntry> log = takeHostLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].line, "key 66042 90");
    // The key event sent by the callback is both logged and carried out on the aircraft.
    EXPECT_EQ(simNumber("A:AUTOPILOT HEADING LOCK DIR, degrees"), 90);
}

TEST_F(GaugeHostTest, TimersFireBetweenFramesAndBeforeAFrameDueAtTheSameTime) {
    trace();
    // The timer runs every 110 ms from load; frames every 55 ms.
    EXPECT_EQ(advanceClock(230), 4);
    // At 110 and 220 ms a tick and a frame fall due together, and the tick comes first.
    EXPECT_EQ(trace(), "frame@55 update draw pre-draw tick3@110 frame@110 update draw pre-draw "
                       "frame@165 update draw pre-draw tick3@220 frame@220 update draw pre-draw");
    EXPECT_EQ(benchClockMs(), 230u);
    // The argument is a time to reach, not a span to add, and the result is the number of frames
    // run. The next frame is due at 5 x 55 = 275, not at 230 + 55 = 285.
    EXPECT_EQ(advanceClock(270), 0);
    EXPECT_EQ(advanceClock(275), 1); // the frames keep to multiples of 55 ms
    EXPECT_EQ(trace(), "frame@275 update draw pre-draw");
}

// Filled by recordMotion, a plain function with no object to write to; clear it before use.
std::vector<std::pair<uint64_t, uint64_t>> motions;

void recordMotion(uint64_t fromMs, uint64_t toMs) {
    motions.emplace_back(fromMs, toMs);
}

TEST_F(GaugeHostTest, MotionBringsTheWorldUpToEachMomentTheGaugeRunsAt) {
    trace();
    motions.clear();
    // The same frames and timers as without motion, the world moved before each of them.
    EXPECT_EQ(advanceClock(230, recordMotion), 4);
    EXPECT_EQ(trace(), "frame@55 update draw pre-draw tick3@110 frame@110 update draw pre-draw "
                       "frame@165 update draw pre-draw tick3@220 frame@220 update draw pre-draw");
    // The spans join without a gap or overlap. The one up to 110 appears once although a tick and
    // a frame both run then, and the last brings the world to the end time with no frame there.
    const std::vector<std::pair<uint64_t, uint64_t>> expected = {
        {0, 55}, {55, 110}, {110, 165}, {165, 220}, {220, 230}};
    EXPECT_EQ(motions, expected);
    EXPECT_EQ(benchClockMs(), 230u);
}

// The fake gauge presets the results to -999.5, -999 and null, so those values in an answer mean
// that the host wrote nothing there.
TEST_F(GaugeHostTest, EvaluatorAnswersNumbersTextsAndNothingForUnknownNames) {
    setSimVariable("A:PLANE ALTITUDE, feet", numberValue(-3.7));
    // Names match whatever their case and the space after the comma. The integer is cut towards
    // zero: -3.7 gives -3, not -4.
    EXPECT_STREQ(fake.evaluate("a:plane altitude,FEET"), "-3.7 -3 null");
    EXPECT_STREQ(fake.evaluate("A:TITLE, String"), "-999.5 -999 \"KVVosk_kv_A320_CFM56\"");
    EXPECT_STREQ(fake.evaluate("A:NOT SIMULATED, bool"), "-999.5 -999 null");
    setSimVariable("A:TOTAL WEIGHT, pounds", numberValue(1e12));
    // Too large for 32 bits, so the integer stops at the highest value while the double keeps the
    // full number.
    EXPECT_STREQ(fake.evaluate("A:TOTAL WEIGHT, pounds"), "1e+12 2147483647 null");
}

TEST_F(GaugeHostTest, NamedAndTokenVariablesComeFromTheAircraft) {
    // The gauge bound its record during the load, so reading 7 shows that it sees the live data
    // and not a copy from then.
    setGpsWaypointCounter(7);
    EXPECT_EQ(fake.gpsCounter(), 7u);
    benchSetClockMs(61000);
    EXPECT_EQ(fake.token(7), 31); // 10:31:01 zulu
    EXPECT_EQ(fake.token(5), 1);
    EXPECT_EQ(fake.token(3), 12);
}

TEST_F(GaugeHostTest, UnloadKillsTheGaugeThenDeinitsTheModule) {
    trace();
    advanceClock(55);
    // Drops the calls of the frame, leaving those of the unload alone to be compared.
    trace();
    unloadGauge();
    EXPECT_FALSE(gaugeIsLoaded());
    EXPECT_TRUE(benchRunningTimers().empty());
    // The library stays mapped while the test holds it, so its trace can still be read.
    EXPECT_EQ(trace(), "kill deinit");
    // The host must have taken both text buffers back, leaving no pointers to them in the gauge.
    EXPECT_FALSE(fake.textBuffersPresent());
}

} // namespace
