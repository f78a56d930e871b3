#include "support/failing_allocation.h"

#include <cstdlib>
#include <new>

AllocationFailure allocationFailure;

void failAllocationsFrom(size_t n, bool onlyOnce) {
    allocationFailure = AllocationFailure{};
    allocationFailure.failFrom = n;
    allocationFailure.onlyOnce = onlyOnce;
    allocationFailure.armed = true;
}

void failAllocationsOfAtLeast(size_t bytes) {
    allocationFailure = AllocationFailure{};
    allocationFailure.atLeast = bytes;
    allocationFailure.armed = true;
}

void stopFailingAllocations() {
    allocationFailure.armed = false;
}

namespace {

bool failsNow(std::size_t size) {
    AllocationFailure& failure = allocationFailure;
    if (!failure.armed) {
        return false;
    }
    ++failure.asked;
    const bool fails = (failure.onlyOnce ? failure.asked == failure.failFrom
                                         : failure.asked >= failure.failFrom) ||
                       size >= failure.atLeast;
    if (fails) {
        ++failure.failed;
    }
    return fails;
}

void* allocate(std::size_t size) {
    if (failsNow(size)) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* allocateOrNull(std::size_t size) noexcept {
    if (failsNow(size)) {
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
