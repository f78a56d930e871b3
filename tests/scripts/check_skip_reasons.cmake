cmake_minimum_required(VERSION 3.25)

# Checks tools/skip-reasons, which tools/test runs after each leg: a small CTest project with a
# test that skips itself (as a bench script under Wine does), one that passes and one that
# prints the skip text without being a skip test, run by CTest; the tool must name the skipped
# test with the reason it printed, and only that test.
#
#   cmake -DTOOL=<tools/skip-reasons> -DWORK_DIR=<folder> -P check_skip_reasons.cmake

foreach(definition TOOL WORK_DIR)
    if(NOT DEFINED ${definition})
        message(FATAL_ERROR "check_skip_reasons.cmake needs -D${definition}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/project")
file(WRITE "${WORK_DIR}/project/CMakeLists.txt" [=[
cmake_minimum_required(VERSION 3.25)
project(skips NONE)
enable_testing()
add_test(NAME script.skipped COMMAND ${CMAKE_COMMAND} -E echo "SKIPPED on Windows: a reason")
set_tests_properties(script.skipped PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED on Windows:")
add_test(NAME script.passed COMMAND ${CMAKE_COMMAND} -E echo "passes")
add_test(NAME script.says_skipped COMMAND ${CMAKE_COMMAND} -E echo "SKIPPED on Windows: not")
]=])
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/project" -B "${WORK_DIR}/build"
                OUTPUT_QUIET RESULT_VARIABLE configured)
execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${WORK_DIR}/build"
                OUTPUT_QUIET RESULT_VARIABLE tested)
if(NOT configured EQUAL 0 OR NOT tested EQUAL 0)
    message(FATAL_ERROR "the small CTest project did not run (${configured}, ${tested})")
endif()
execute_process(COMMAND "${TOOL}" "${WORK_DIR}/build" OUTPUT_VARIABLE printed
                RESULT_VARIABLE status)
set(expected "Skipped in ${WORK_DIR}/build, with the reasons the tests give:
  script.skipped: SKIPPED on Windows: a reason
")
if(NOT status EQUAL 0 OR NOT printed STREQUAL expected)
    message(FATAL_ERROR "tools/skip-reasons exited ${status} and printed:\n${printed}\n"
                        "expected:\n${expected}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
