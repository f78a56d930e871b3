# Cross build of the gauge for 32-bit Windows with mingw-w64 (Debian package mingw-w64).
# Usage: cmake -S . -B build-windows -G Ninja \
#            -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(MINGW_TRIPLET i686-w64-mingw32 CACHE STRING "Target triplet of the mingw-w64 tools")
# The compilers' thread model: "" for the default (win32), "posix" for the one whose C++ runtime
# has std::mutex and std::thread (the unit tests' GoogleTest needs it).
set(MINGW_THREAD_MODEL "" CACHE STRING "Thread model of the mingw-w64 compilers: empty or posix")
if(MINGW_THREAD_MODEL STREQUAL "")
    set(MINGW_COMPILER_SUFFIX "")
else()
    set(MINGW_COMPILER_SUFFIX "-${MINGW_THREAD_MODEL}")
endif()

set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc${MINGW_COMPILER_SUFFIX})
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++${MINGW_COMPILER_SUFFIX})
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_DLLTOOL ${MINGW_TRIPLET}-dlltool CACHE FILEPATH "The mingw-w64 import library tool")
set(CMAKE_OBJDUMP ${MINGW_TRIPLET}-objdump CACHE FILEPATH "The mingw-w64 object dumper")

# Double arithmetic in SSE2 registers, rounded to double at every step as on the 64-bit bench.
# On the x87 unit a double lives in an 80-bit register until it is stored, and a truncation or
# floor right after the arithmetic sees a value that was never rounded to double (108.05 MHz
# would be tuned as 108.04). Every processor that runs the simulator has SSE2. The flags are the
# initial ones of every target built with this file: the gauge, the bench, the test libraries
# and the tests (cmake/windows.cmake refuses a build folder whose flags lack them).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
