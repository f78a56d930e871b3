// The boundary between the simulator and the module. Every routine the simulator or the
// connection library calls (module init and deinit, the gauge routines and callback, the element
// update and mouse callbacks, the window timer procedures) runs its body through entryPoint:
// - the body computes in the module's floating-point state, and the caller's state is put back
//   on the way out (enterModuleFpState in platform.h);
// - no exception leaves the module: one that reaches the boundary (an allocation that failed, in
//   the simulator's crowded 32-bit process) ends only the routine, which returns failedResult.
//   The action that failed has reported itself where it can; the unit goes on with the next call.
#pragma once

#include <utility>

#include "platform/platform.h"

namespace entry_point_detail {

// Puts the caller's floating-point state back however the body ends.
struct ModuleFpScope {
    ModuleFpScope() : callerState(enterModuleFpState()) {}
    ~ModuleFpScope() { leaveModuleFpState(callerState); }
    ModuleFpScope(const ModuleFpScope&) = delete;
    ModuleFpScope& operator=(const ModuleFpScope&) = delete;
    CallerFpState callerState;
};

} // namespace entry_point_detail

template <typename Result, typename Body>
Result entryPoint(Result failedResult, Body&& body) noexcept {
    const entry_point_detail::ModuleFpScope scope;
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return failedResult;
    }
}

template <typename Body> void entryPoint(Body&& body) noexcept {
    const entry_point_detail::ModuleFpScope scope;
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}
