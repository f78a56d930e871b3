// The gauge's window timers on Windows are real ones: it sets them on the host's main window, and
// the host's message loop fires them (DispatchMessageA calls the timer procedure of a WM_TIMER)
// between frames, never inside gauge code. The clock therefore follows the wall clock: an advance
// of the clock by N ms lasts N ms, and the frames run when the wall clock reaches their moments.
//
// A flight would take as long as it lasts, so it runs faster: flightAcceleration times the wall
// clock (the aircraft moves and the frames run on the clock as ever), while the timers go on at
// their own pace, as they do when the simulator runs at a higher simulation rate. The module's
// route tick (every second) then sees the aircraft less often, but always where the clock says it
// is, as the world is moved up to the clock before each timer fires. The last
// flightRealTimeTailMs of a flight run in step with the wall clock again, so that route ticks see
// the aircraft where the flight ends, as they do on the bench.
#include "window_timers.h"

#include <windows.h>

#include <algorithm>

#include "bench_system.h"
#include "host_os.h"

namespace {

constexpr uint64_t flightAcceleration = 60;
constexpr uint64_t flightRealTimeTailMs = 2000;
// A frame runs this long after its moment, so that a timer due at the same moment (whose message
// the system posts when its own clock passes that moment) fires first, as on the bench.
constexpr uint64_t frameGraceMs = 2;

// How the clock follows the wall clock during one advance: fast up to fastUntilMs, then in step
// with the wall clock from tailWallStartMs on, which is fixed when the fast part is over (so that
// the stretch in step with the wall clock lasts as long as it should even when the frames of the
// fast part fell behind).
struct ClockTie {
    uint64_t clockStartMs = 0;
    uint64_t wallStartMs = 0;
    uint64_t fastUntilMs = 0;
    bool inStep = false;
    uint64_t tailWallStartMs = 0;
};

ClockTie tie;

// The wall-clock time at which the clock reaches clockMs.
uint64_t wallTimeFor(uint64_t clockMs) {
    if (clockMs <= tie.fastUntilMs) {
        return tie.wallStartMs + (clockMs - tie.clockStartMs) / flightAcceleration;
    }
    return tie.tailWallStartMs + (clockMs - tie.fastUntilMs);
}

// The clock's time at wall-clock time wallMs.
uint64_t clockTimeAt(uint64_t wallMs) {
    if (tie.inStep) {
        return tie.fastUntilMs + (wallMs > tie.tailWallStartMs ? wallMs - tie.tailWallStartMs : 0);
    }
    const uint64_t elapsed = wallMs > tie.wallStartMs ? wallMs - tie.wallStartMs : 0;
    return std::min(tie.clockStartMs + elapsed * flightAcceleration, tie.fastUntilMs);
}

} // namespace

void beginClockAdvance(uint64_t targetMs, ClockPace pace) {
    tie = ClockTie{};
    tie.clockStartMs = benchClockMs();
    tie.wallStartMs = wallClockMs();
    tie.fastUntilMs = tie.clockStartMs;
    if (pace == ClockPace::flight && targetMs > tie.clockStartMs + flightRealTimeTailMs) {
        tie.fastUntilMs = targetMs - flightRealTimeTailMs;
    } else {
        tie.inStep = true;
        tie.tailWallStartMs = tie.wallStartMs;
    }
}

void runWindowTimers(uint64_t limitMs, const std::function<void(uint64_t clockMs)>& beforeTimer,
                     const std::function<void()>& afterTimer) {
    if (!tie.inStep && limitMs > tie.fastUntilMs) {
        tie.inStep = true;
        tie.tailWallStartMs = std::max(wallTimeFor(tie.fastUntilMs), wallClockMs());
    }
    const uint64_t deadline = wallTimeFor(limitMs) + frameGraceMs;
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            const bool timer = message.message == WM_TIMER;
            if (timer) {
                const uint64_t now =
                    std::max(benchClockMs(), std::min(clockTimeAt(wallClockMs()), limitMs));
                benchSetClockMs(now);
                beforeTimer(now);
            }
            // A timer procedure is a call into the gauge, made in the simulator thread's
            // floating-point state.
            const uint32_t hostFpState = timer ? enterSimulatorFpState() : 0;
            DispatchMessageA(&message);
            if (timer) {
                leaveSimulatorFpState(hostFpState);
                afterTimer();
            }
        }
        const uint64_t wall = wallClockMs();
        if (wall >= deadline) {
            break;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - wall),
                                  QS_ALLINPUT);
    }
}
