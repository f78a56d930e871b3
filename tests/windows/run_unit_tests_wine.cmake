# Runs a GoogleTest program built for Windows (unit_tests.exe) under Wine, all
# its tests in one process, and fails unless every test run passed.
#
#   cmake -DWINE=<wine> -DUNIT_TESTS=<program.exe> -DWINEPREFIX_DIR=<prefix> -DWORK_DIR=<folder>
#         [-DEXCLUDED=<Suite.Test:...>] -P run_unit_tests_wine.cmake
#
# EXCLUDED names the tests that do not run under Wine (tests/windows/CMakeLists.txt gives the
# reasons); GoogleTest leaves them out by its negative filter. The tests make their own temporary
# folders and need nothing of the prefix but its start-up; the run holds the prefix's lock all the
# same, as every test under Wine does.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/wine_prefix.cmake)
mcdu_require_definitions(WINE UNIT_TESTS WINEPREFIX_DIR WORK_DIR)
if(NOT EXISTS "${UNIT_TESTS}")
    message(FATAL_ERROR "no such file: ${UNIT_TESTS}")
endif()
mcdu_prepare_wine_prefix("${WINE}" "${WINEPREFIX_DIR}")

set(arguments --gtest_brief=1)
if(EXCLUDED)
    list(APPEND arguments "--gtest_filter=-${EXCLUDED}")
endif()

# Output to files, not pipes (see run_script_wine.cmake); the working folder is on Wine's drive
# Z:, where the test data's paths resolve.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${WINE}" "${UNIT_TESTS}" ${arguments}
                WORKING_DIRECTORY "${WORK_DIR}"
                INPUT_FILE /dev/null
                OUTPUT_FILE "${WORK_DIR}/output.txt"
                ERROR_FILE "${WORK_DIR}/errors.txt"
                RESULT_VARIABLE exitCode
                TIMEOUT 600)
file(READ "${WORK_DIR}/output.txt" output)
file(READ "${WORK_DIR}/errors.txt" errors)
string(REPLACE "\r" "" output "${output}")
message("${output}")
if(NOT exitCode EQUAL 0 OR NOT output MATCHES "\\[  PASSED  \\] [0-9]+ test")
    message(FATAL_ERROR "${UNIT_TESTS} under Wine failed (exit ${exitCode}):\n${errors}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
