# Settings shared by the Windows build's parts (the gauge, the stand-in SimConnect.dll and the
# checks of the built libraries). Included from the top-level CMakeLists.txt when building for
# Windows.

# The simulator-connection assembly the gauge's manifest binds and the stand-in provides: the
# simulator's SimConnect redistributable for x86, signed with this public key token.
set(MCDU_SIMCONNECT_ASSEMBLY_NAME "Microsoft.FlightSimulator.SimConnect")
set(MCDU_SIMCONNECT_ASSEMBLY_VERSION "10.0.61259.0")
set(MCDU_SIMCONNECT_ASSEMBLY_TOKEN "67c7c14424d61b5b")

find_program(MCDU_DLLTOOL NAMES ${CMAKE_DLLTOOL} i686-w64-mingw32-dlltool dlltool REQUIRED
             DOC "dlltool, for the import library of SimConnect.dll")
find_program(MCDU_OBJDUMP NAMES ${CMAKE_OBJDUMP} i686-w64-mingw32-objdump objdump
             DOC "objdump, for the inspection of the built libraries")
find_program(MCDU_OBJCOPY NAMES ${CMAKE_OBJCOPY} i686-w64-mingw32-objcopy REQUIRED
             DOC "objcopy, to keep the gauge's debug information in a file of its own")
find_program(MCDU_STRIP NAMES ${CMAKE_STRIP} i686-w64-mingw32-strip REQUIRED
             DOC "strip, for the gauge as it is installed")

# The toolchain file's SSE2 flags reach the targets only through the initial CMAKE_<LANG>_FLAGS;
# a build folder configured without them (before they were there, or with flags of its own)
# would build a gauge whose doubles round differently from the bench's.
get_property(MCDU_LANGUAGES GLOBAL PROPERTY ENABLED_LANGUAGES)
foreach(language IN LISTS MCDU_LANGUAGES)
    if(NOT language MATCHES "^(C|CXX)$")
        continue()
    endif()
    if(NOT CMAKE_${language}_FLAGS MATCHES "-mfpmath=sse" OR
       NOT CMAKE_${language}_FLAGS MATCHES "-msse2")
        message(FATAL_ERROR "CMAKE_${language}_FLAGS ('${CMAKE_${language}_FLAGS}') lack "
                            "-msse2 -mfpmath=sse: configure the build folder afresh with "
                            "cmake/toolchain-i686-w64-mingw32.cmake (remove its CMakeCache.txt)")
    endif()
endforeach()
