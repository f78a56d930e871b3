cmake_minimum_required(VERSION 3.25)

# Runs one bench script through mcdu-bench.exe under Wine and compares what it prints with the
# same expected output as on Linux, byte for byte.
#
#   cmake -DWINE=<wine> -DBENCH=<mcdu-bench.exe> -DSCRIPT=<file.bench> -DWINEPREFIX_DIR=<prefix>
#         [-DWORK_DIR=<folder>] [-DX87_PRECISION=24|53|64] -P run_script_wine.cmake
#
# X87_PRECISION makes the bench call the gauge at that x87 precision (MCDU_BENCH_X87_PRECISION,
# see host/host_os.h), as a simulator thread at that precision would.
#
# It reads the script's header comments as tests/scripts/run_script_test.cmake does (# exit:,
# # args:, # stderr:, # fixture:) and one more:
#   # windows: skip REASON   the script is not run under Wine; the test reports itself skipped
#                            with the reason (CTest sees "SKIPPED on Windows:")
#
# The documents folder. The gauge asks Windows for it (SHGetFolderPathA, CSIDL_PERSONAL), and the
# prefix answers C:\Users\Pilot\Documents (see wine_prefix.cmake), as the Linux bench does. This
# runner makes that folder the script's: it links the prefix's C:\Users\Pilot\Documents to the
# fresh empty folder WORK_DIR/documents, or to the copy of the # fixture: folder, or to the
# folder an "--documents DIR" argument names, and tells the bench --documents
# C:\Users\Pilot\Documents, so that the bench's `file` and `cat` and the gauge use one folder.
# For "--documents none" it removes the link: the lookup then fails, as on Linux.
#
# Normalisation. This runner is the one place where the Windows output would be adjusted to the
# Linux one; the paths the gauge prints are the same on both targets (the documents folder is
# C:\Users\Pilot\Documents on both, relative paths are relative on both), the bench writes its
# standard output in binary mode, so nothing needs adjusting and the output is compared as it is.
# The runs share the prefix and its one documents link: they hold the resource lock "wineprefix".

include(${CMAKE_CURRENT_LIST_DIR}/wine_prefix.cmake)
mcdu_require_definitions(WINE BENCH SCRIPT WINEPREFIX_DIR)

get_filename_component(SCRIPT "${SCRIPT}" ABSOLUTE)
get_filename_component(BENCH "${BENCH}" ABSOLUTE)
get_filename_component(SCRIPT_DIR "${SCRIPT}" DIRECTORY)
get_filename_component(SCRIPT_NAME "${SCRIPT}" NAME_WE)
set(EXPECTED_FILE "${SCRIPT}.expected")

# A Unix path as the Windows program sees it: Wine's drive Z: is the Unix root, and a Windows
# path may use slashes, so "Z:" before the absolute path names the file (the form the by-hand
# recipe of docs/windows.md builds from the clone's folder).
function(windows_path unixPath result)
    set(${result} "Z:${unixPath}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/../scripts/script_checks.cmake)
read_script_header("${SCRIPT}" "${SCRIPT_DIR}")

if(NOT skipReason STREQUAL "")
    message("SKIPPED on Windows: ${skipReason}")
    return()
endif()

if(NOT WORK_DIR)
    set(WORK_DIR "${CMAKE_CURRENT_BINARY_DIR}/bench-work-windows/${SCRIPT_NAME}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(documentsFolder "${WORK_DIR}/documents")

# --documents DIR becomes the link's target; the bench is told the Windows name of the folder.
set(arguments "")
set(documentsGiven FALSE)
list(LENGTH benchArguments argumentCount)
set(index 0)
while(index LESS argumentCount)
    list(GET benchArguments ${index} argument)
    math(EXPR next "${index} + 1")
    if(argument STREQUAL "--documents" AND next LESS argumentCount)
        list(GET benchArguments ${next} value)
        set(documentsGiven TRUE)
        if(value STREQUAL "none")
            set(documentsFolder "")
            list(APPEND arguments --documents none)
        else()
            get_filename_component(documentsFolder "${value}" ABSOLUTE BASE_DIR "${WORK_DIR}")
            list(APPEND arguments --documents "${MCDU_DOCUMENTS_WINDOWS_PATH}")
        endif()
        set(index ${next})
    else()
        list(APPEND arguments "${argument}")
    endif()
    math(EXPR index "${index} + 1")
endwhile()
if(NOT documentsGiven)
    list(APPEND arguments --documents "${MCDU_DOCUMENTS_WINDOWS_PATH}")
endif()

if(documentsFolder STREQUAL "${WORK_DIR}/documents")
    file(MAKE_DIRECTORY "${documentsFolder}")
    if(NOT fixture STREQUAL "")
        file(COPY "${SCRIPT_DIR}/${fixture}/" DESTINATION "${documentsFolder}")
    endif()
elseif(documentsFolder STREQUAL "" AND NOT fixture STREQUAL "")
    # No documents folder: the fixture goes into the current folder, where the paths resolve.
    file(COPY "${SCRIPT_DIR}/${fixture}/" DESTINATION "${WORK_DIR}")
endif()

mcdu_prepare_wine_prefix("${WINE}" "${WINEPREFIX_DIR}")
mcdu_link_documents_folder("${WINEPREFIX_DIR}" "${documentsFolder}")
# The bench makes its own SimConnect log; an inherited one would mix runs.
unset(ENV{MCDU_SIMCONNECT_LOG})
if(DEFINED X87_PRECISION)
    set(ENV{MCDU_BENCH_X87_PRECISION} "${X87_PRECISION}")
else()
    unset(ENV{MCDU_BENCH_X87_PRECISION})
endif()

windows_path("${SCRIPT}" windowsScript)
# Output and errors go to files, not pipes: Wine's desktop process, started for the bench's main
# window, inherits them and lingers for a second after the bench ends, and a pipe would wait
# for it.
set(actualFile "${WORK_DIR}.actual")
set(errorFile "${WORK_DIR}.errors")
execute_process(
    COMMAND "${WINE}" "${BENCH}" ${arguments} --script "${windowsScript}"
    WORKING_DIRECTORY "${WORK_DIR}"
    INPUT_FILE /dev/null
    OUTPUT_FILE "${actualFile}"
    ERROR_FILE "${errorFile}"
    RESULT_VARIABLE exitCode
    TIMEOUT 600)
mcdu_link_documents_folder("${WINEPREFIX_DIR}" "")
file(READ "${errorFile}" errors)

set(context " under Wine")
if(DEFINED X87_PRECISION)
    set(context " under Wine, called at ${X87_PRECISION}-bit x87 precision")
endif()
check_script_result("${SCRIPT_NAME}" "${EXPECTED_FILE}" "${actualFile}" "${exitCode}"
                    "${expectedExit}" "${expectedStderr}" "${errors}" "${context}")
file(REMOVE_RECURSE "${WORK_DIR}")
file(REMOVE "${actualFile}" "${errorFile}")
