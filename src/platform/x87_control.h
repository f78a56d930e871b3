// The x87 unit's control word on 32-bit x86: precision (bits 8-9), rounding (bits 10-11) and the
// exception masks (bits 0-5). Read and written directly, so that nothing else of the
// floating-point state (the SSE control register, the pending exceptions) changes. Used by the
// Windows target of the platform layer, and by the Windows bench host to call the gauge as a
// simulator thread at another precision would.
#pragma once

#include <cstdint>

#if defined(__i386__)

constexpr uint16_t x87PrecisionMask = 0x0300;
constexpr uint16_t x87Precision24 = 0x0000;
constexpr uint16_t x87Precision53 = 0x0200;
constexpr uint16_t x87Precision64 = 0x0300;
constexpr uint16_t x87RoundingMask = 0x0C00;
constexpr uint16_t x87RoundToNearest = 0x0000;

inline uint16_t readX87ControlWord() {
    uint16_t word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

inline void writeX87ControlWord(uint16_t word) {
    __asm__ __volatile__("fldcw %0" : : "m"(word));
}

#endif
