cmake_minimum_required(VERSION 3.25)

# Runs the large-file benchmark under Wine: mcdu_large_files.exe, a 32-bit Windows process, loads
# MCDU.gau as the simulator does and measures each case in a process of its own.
#
#   cmake -DWINE=<wine> -DBENCH=<mcdu_large_files.exe> -DWINEPREFIX_DIR=<prefix> \
#         -P run_large_files_wine.cmake
#
# The benchmark's arguments (--megabytes N, case names) come from the environment variable
# MCDU_LARGE_FILES_ARGS. The Windows build's Wine prefix is used (see
# tests/windows/wine_prefix.cmake): its documents folder, C:\Users\Pilot\Documents, is linked to a
# fresh temporary folder, where the benchmark makes the large files of one case at a time and
# removes them after it; the folder goes at the end. The prefix's one documents link is shared
# with the Windows build's tests: not while they run.

include(${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine_prefix.cmake)
mcdu_require_definitions(WINE BENCH WINEPREFIX_DIR)

if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
    set(temporary "$ENV{TMPDIR}")
else()
    set(temporary "/tmp")
endif()
string(RANDOM LENGTH 12 suffix)
set(documentsFolder "${temporary}/mcdu-large-files-wine-${suffix}")
file(MAKE_DIRECTORY "${documentsFolder}")

mcdu_prepare_wine_prefix("${WINE}" "${WINEPREFIX_DIR}")
mcdu_link_documents_folder("${WINEPREFIX_DIR}" "${documentsFolder}")
unset(ENV{MCDU_SIMCONNECT_LOG})
separate_arguments(arguments UNIX_COMMAND "$ENV{MCDU_LARGE_FILES_ARGS}")
# The report goes to a file, not a pipe: Wine's desktop process, started for the bench's main
# window, inherits the output and lingers after the benchmark ends.
set(reportFile "${documentsFolder}.report")
execute_process(
    COMMAND "${WINE}" "${BENCH}" --documents "${MCDU_DOCUMENTS_WINDOWS_PATH}" ${arguments}
    INPUT_FILE /dev/null
    OUTPUT_FILE "${reportFile}"
    RESULT_VARIABLE exitCode)
mcdu_link_documents_folder("${WINEPREFIX_DIR}" "")
file(REMOVE_RECURSE "${documentsFolder}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${reportFile}")
file(REMOVE "${reportFile}")
if(NOT exitCode EQUAL 0)
    message(FATAL_ERROR "mcdu_large_files.exe under Wine: ${exitCode}")
endif()
