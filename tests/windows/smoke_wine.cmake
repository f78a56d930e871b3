# Loads the gauge under Wine with the smoke loader and checks what the stand-in SimConnect.dll
# recorded: exactly the connection's open with the client name and its close, three times (the
# loader runs module init and deinit once, then again at 24-bit and at 53-bit x87 precision).
# Usage:
#   cmake -DWINE=wine -DBIN_DIR=build-windows/bin -DWINEPREFIX_DIR=... -P smoke_wine.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required WINE BIN_DIR WINEPREFIX_DIR)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "${required} not given")
    endif()
endforeach()

# The prefix as every test of the Windows build uses it (created on first use).
include(${CMAKE_CURRENT_LIST_DIR}/wine_prefix.cmake)
mcdu_prepare_wine_prefix("${WINE}" "${WINEPREFIX_DIR}")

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
string(REPEAT "simconnect open \"VoskGauge\"\nsimconnect close\n" 3 expectedLog)
if(NOT log STREQUAL expectedLog)
    message(FATAL_ERROR "unexpected SimConnect calls:\n${log}")
endif()
