cmake_minimum_required(VERSION 3.25)

# Runs one bench script and compares what it prints with the expected output.
#
#   cmake -DBENCH=<mcdu-bench> -DSCRIPT=<file.bench> [-DWORK_DIR=<folder>] [-DUPDATE=1]
#         -P run_script_test.cmake
#
# The bench runs in script mode in a fresh working folder; its standard output must equal
# <file.bench>.expected byte for byte. Comment lines at the top of the script may say:
#   # exit: N          the exit code the bench must end with (default 0)
#   # args: ...        arguments put before --script (${SCRIPT_DIR} stands for the script's folder)
#   # stderr: TEXT     a text the bench's error output must contain
#   # fixture: DIR     a documents folder (relative to the script's folder) copied into the
#                      working folder; the bench runs on the copy, so the source tree is not written
# With -DUPDATE=1 the expected file is written from the output instead (review it before use).

if(NOT BENCH OR NOT SCRIPT)
    message(FATAL_ERROR "run_script_test.cmake needs -DBENCH=<mcdu-bench> and -DSCRIPT=<file>")
endif()
get_filename_component(SCRIPT "${SCRIPT}" ABSOLUTE)
get_filename_component(BENCH "${BENCH}" ABSOLUTE)
get_filename_component(SCRIPT_DIR "${SCRIPT}" DIRECTORY)
get_filename_component(SCRIPT_NAME "${SCRIPT}" NAME_WE)
set(EXPECTED_FILE "${SCRIPT}.expected")

# The header comments.
set(expectedExit 0)
set(benchArguments "")
set(expectedStderr "")
file(STRINGS "${SCRIPT}" scriptLines)
foreach(line IN LISTS scriptLines)
    if(NOT line MATCHES "^#")
        break()
    endif()
    if(line MATCHES "^# *exit: *([0-9]+)")
        set(expectedExit "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# *args: *(.*)$")
        string(REPLACE "\${SCRIPT_DIR}" "${SCRIPT_DIR}" argumentText "${CMAKE_MATCH_1}")
        separate_arguments(benchArguments UNIX_COMMAND "${argumentText}")
    elseif(line MATCHES "^# *stderr: *(.*)$")
        set(expectedStderr "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# *fixture: *(.*)$")
        set(fixture "${CMAKE_MATCH_1}")
    endif()
endforeach()

if(NOT WORK_DIR)
    set(WORK_DIR "${CMAKE_CURRENT_BINARY_DIR}/bench-work/${SCRIPT_NAME}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
if(fixture)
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

set(failures "")
if(NOT "${exitCode}" STREQUAL "${expectedExit}")
    string(APPEND failures "exit code ${exitCode}, expected ${expectedExit}\n")
endif()
if(NOT expectedStderr STREQUAL "")
    string(FIND "${errors}" "${expectedStderr}" stderrAt)
    if(stderrAt EQUAL -1)
        string(APPEND failures "error output lacks: ${expectedStderr}\n")
    endif()
endif()
if(NOT EXISTS "${EXPECTED_FILE}")
    string(APPEND failures "no expected output ${EXPECTED_FILE}\n")
else()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED_FILE}" "${actualFile}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        execute_process(COMMAND diff -u "${EXPECTED_FILE}" "${actualFile}"
                        OUTPUT_VARIABLE difference RESULT_VARIABLE diffResult)
        if(NOT diffResult EQUAL 1)
            file(READ "${EXPECTED_FILE}" expected)
            file(READ "${actualFile}" actual)
            set(difference "expected:\n${expected}\nfound:\n${actual}\n")
        endif()
        string(APPEND failures "output differs from ${EXPECTED_FILE}:\n${difference}")
    endif()
endif()

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "script ${SCRIPT_NAME} failed:\n${failures}\nerror output:\n${errors}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(REMOVE "${actualFile}")
