// Allocations that fail on demand, as they may inside the simulator's crowded 32-bit process.
// A test binary that links failing_allocation.cpp has its global operator new and delete
// replaced: while a failure is armed, the allocations it names throw std::bad_alloc (the nothrow
// forms give null), and every other allocation is an ordinary malloc.
#pragma once

#include <cstddef>
#include <cstdint>

struct AllocationFailure {
    bool armed = false;
    // Counted from the arming: the failFrom-th allocation fails, and every later one too unless
    // onlyOnce (memory that has run out, or one allocation that could not be served).
    size_t failFrom = SIZE_MAX;
    bool onlyOnce = false;
    // Every allocation of at least this many bytes fails.
    size_t atLeast = SIZE_MAX;
    size_t asked = 0;  // allocations asked for since the arming
    size_t failed = 0; // allocations that failed since the arming
};

extern AllocationFailure allocationFailure;

// Arms a failure: from the n-th allocation on (n counted from 1), or only the n-th.
void failAllocationsFrom(size_t n, bool onlyOnce = false);
// Arms a failure of every allocation of at least that many bytes.
void failAllocationsOfAtLeast(size_t bytes);
// Disarms; the counts of the armed run stay readable.
void stopFailingAllocations();
