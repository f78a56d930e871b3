cmake_minimum_required(VERSION 3.25)

# Runs the by-hand recipe of docs/windows.md ("By hand, ..." in "The bench scripts under Wine")
# as it stands there, with bash from the repository's folder, and checks that it works from this
# clone: the bench runs the script of this clone's tests/scripts/ (not one of another checkout at
# a fixed place) and prints that script's expected output.
#
#   cmake -DWINE=<wine> -DSOURCE_DIR=<repository> -DWORK_DIR=<folder> -P run_by_hand_recipe.cmake
#
# The recipe's "wine" is a shell function here that notes the arguments and then runs Wine. It
# uses the prefix and its documents link, as the script runs do: the test holds their lock.

foreach(definition WINE SOURCE_DIR WORK_DIR)
    if(NOT DEFINED ${definition})
        message(FATAL_ERROR "run_by_hand_recipe.cmake needs -D${definition}=...")
    endif()
endforeach()

# The recipe: the indented lines after the paragraph that begins with "By hand,". (The text is
# taken as a string, not as a list of lines: its lines end in backslashes and hold semicolons.)
file(READ "${SOURCE_DIR}/docs/windows.md" text)
set(recipe "")
string(FIND "${text}" "\nBy hand," start)
if(start GREATER_EQUAL 0)
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "\n\n    " start)
endif()
if(start GREATER_EQUAL 0)
    math(EXPR start "${start} + 2")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(REGEX MATCH "^((    [^\n]*)?\n)+" block "${text}")
    string(REGEX REPLACE "(^|\n)    " "\\1" recipe "${block}")
endif()
if(recipe STREQUAL "")
    message(FATAL_ERROR "docs/windows.md has no recipe after a paragraph that begins \"By hand,\"")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(argumentsFile "${WORK_DIR}/wine-arguments")
file(WRITE "${WORK_DIR}/recipe.sh" "set -e
wine() {
    printf '%s\\n' \"$@\" >'${argumentsFile}'
    '${WINE}' \"$@\"
}
${recipe}")
unset(ENV{MCDU_SIMCONNECT_LOG})
unset(ENV{MCDU_BENCH_X87_PRECISION})
execute_process(COMMAND bash "${WORK_DIR}/recipe.sh"
                WORKING_DIRECTORY "${SOURCE_DIR}"
                INPUT_FILE /dev/null
                OUTPUT_FILE "${WORK_DIR}/output"
                ERROR_VARIABLE errors
                RESULT_VARIABLE exitCode
                TIMEOUT 300)

set(failures "")
if(NOT exitCode EQUAL 0)
    string(APPEND failures "the recipe ended with ${exitCode}\n")
endif()
# The script the bench was given, as a Unix path: Wine's drive Z: is the Unix root.
set(script "")
if(EXISTS "${argumentsFile}")
    file(STRINGS "${argumentsFile}" arguments)
    list(FIND arguments "--script" at)
    if(at GREATER_EQUAL 0)
        math(EXPR at "${at} + 1")
        list(GET arguments ${at} script)
    endif()
endif()
string(REGEX REPLACE "^[Zz]:" "" unixScript "${script}")
string(REPLACE "\\" "/" unixScript "${unixScript}")
get_filename_component(unixScript "${unixScript}" REALPATH)
get_filename_component(scriptsFolder "${SOURCE_DIR}/tests/scripts" REALPATH)
get_filename_component(scriptFolder "${unixScript}" DIRECTORY)
if(script STREQUAL "" OR NOT scriptFolder STREQUAL scriptsFolder OR NOT EXISTS "${unixScript}")
    string(APPEND failures "the bench was given the script '${script}', which is not a script of "
                           "${scriptsFolder}\n")
else()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${unixScript}.expected"
                            "${WORK_DIR}/output" RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        file(READ "${WORK_DIR}/output" output)
        string(APPEND failures "its output differs from ${unixScript}.expected:\n${output}\n")
    endif()
endif()
if(NOT failures STREQUAL "")
    message(FATAL_ERROR "the by-hand recipe of docs/windows.md, run from ${SOURCE_DIR}:\n"
                        "${recipe}\n${failures}error output:\n${errors}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
