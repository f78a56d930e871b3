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
