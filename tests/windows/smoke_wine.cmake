# Loads the gauge under Wine with the smoke loader and checks what the stand-in SimConnect.dll
# recorded: exactly the connection's open with the client name and its close.
# Usage:
#   cmake -DWINE=wine -DBIN_DIR=build-windows/bin -DWINEPREFIX_DIR=... -P smoke_wine.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required WINE BIN_DIR WINEPREFIX_DIR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "${required} not given")
    endif()
endforeach()

# No dialogs, no desktop window and no Mono or Gecko installation: the loader needs no window.
set(ENV{WINEPREFIX} "${WINEPREFIX_DIR}")
set(ENV{WINEDEBUG} "-all")
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
if(NOT EXISTS "${WINEPREFIX_DIR}/system.reg")
    message(STATUS "creating the Wine prefix ${WINEPREFIX_DIR}")
    execute_process(COMMAND ${WINE} wineboot --init RESULT_VARIABLE result OUTPUT_QUIET
                    ERROR_QUIET)
    execute_process(COMMAND ${WINE} reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics
                            /d null /f OUTPUT_QUIET ERROR_QUIET)
    # Let the prefix's start-up finish before the loader runs.
    get_filename_component(wine_dir "${WINE}" DIRECTORY)
    find_program(wineserver NAMES wineserver HINTS "${wine_dir}")
    if(wineserver)
        execute_process(COMMAND ${wineserver} -w)
    endif()
endif()

# The stand-in appends to this file; a relative name resolves in the loader's working folder.
set(log_name "simconnect_smoke.log")
file(REMOVE "${BIN_DIR}/${log_name}")
set(ENV{MCDU_SIMCONNECT_LOG} "${log_name}")

execute_process(COMMAND ${WINE} load_gauge.exe MCDU.gau
                WORKING_DIRECTORY "${BIN_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors
                TIMEOUT 120)
string(REPLACE "\r" "" output "${output}")
message("${output}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "load_gauge.exe under Wine failed (${result}): ${errors}")
endif()

if(NOT EXISTS "${BIN_DIR}/${log_name}")
    message(FATAL_ERROR "the stand-in SimConnect.dll recorded nothing")
endif()
file(READ "${BIN_DIR}/${log_name}" log)
message("SimConnect log:\n${log}")
if(NOT log STREQUAL "simconnect open \"VoskGauge\"\nsimconnect close\n")
    message(FATAL_ERROR "unexpected SimConnect calls:\n${log}")
endif()
