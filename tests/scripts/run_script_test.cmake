cmake_minimum_required(VERSION 3.25)

# Runs one bench script and compares what it prints with the expected output.
#
#   cmake -DBENCH=<mcdu-bench> -DSCRIPT=<file.bench> [-DWORK_DIR=<folder>] [-DUPDATE=1]
#         -P run_script_test.cmake
#
# The bench runs in script mode in a fresh working folder; its standard output must equal
# <file.bench>.expected byte for byte. The header comments a script may carry (the exit code,
# bench arguments, an error text, a documents folder to copy) are those of script_checks.cmake;
# the bench runs on the copy of a fixture, so the source tree is never written.
# With -DUPDATE=1 the expected file is written from the output instead (review it before use).

if(NOT BENCH OR NOT SCRIPT)
    message(FATAL_ERROR "run_script_test.cmake needs -DBENCH=<mcdu-bench> and -DSCRIPT=<file>")
endif()
get_filename_component(SCRIPT "${SCRIPT}" ABSOLUTE)
get_filename_component(BENCH "${BENCH}" ABSOLUTE)
get_filename_component(SCRIPT_DIR "${SCRIPT}" DIRECTORY)
get_filename_component(SCRIPT_NAME "${SCRIPT}" NAME_WE)
set(EXPECTED_FILE "${SCRIPT}.expected")

include(${CMAKE_CURRENT_LIST_DIR}/script_checks.cmake)
read_script_header("${SCRIPT}" "${SCRIPT_DIR}")

if(NOT WORK_DIR)
    set(WORK_DIR "${CMAKE_CURRENT_BINARY_DIR}/bench-work/${SCRIPT_NAME}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
string(FIND ";${benchArguments};" ";--documents;none;" noDocuments)
if(fixture AND NOT noDocuments EQUAL -1)
    # No documents folder: the gauge's paths resolve against the current folder, which gets the
    # fixture.
    file(COPY "${SCRIPT_DIR}/${fixture}/" DESTINATION "${WORK_DIR}")
elseif(fixture)
    file(MAKE_DIRECTORY "${WORK_DIR}/documents")
    file(COPY "${SCRIPT_DIR}/${fixture}/" DESTINATION "${WORK_DIR}/documents")
    list(APPEND benchArguments --documents "${WORK_DIR}/documents")
endif()

# The output goes to a file, so that it is compared byte for byte (carriage returns included).
set(actualFile "${WORK_DIR}.actual")
execute_process(
    COMMAND "${BENCH}" ${benchArguments} --script "${SCRIPT}"
    WORKING_DIRECTORY "${WORK_DIR}"
    OUTPUT_FILE "${actualFile}"
    ERROR_VARIABLE errors
    RESULT_VARIABLE exitCode)

if(UPDATE)
    file(COPY_FILE "${actualFile}" "${EXPECTED_FILE}")
    message(STATUS "wrote ${EXPECTED_FILE} (exit ${exitCode})")
endif()

check_script_result("${SCRIPT_NAME}" "${EXPECTED_FILE}" "${actualFile}" "${exitCode}"
                    "${expectedExit}" "${expectedStderr}" "${errors}" "")
file(REMOVE_RECURSE "${WORK_DIR}")
file(REMOVE "${actualFile}")
