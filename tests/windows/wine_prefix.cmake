# The Wine prefix the Windows build's tests run in, made ready once (include() this file, then
# call mcdu_prepare_wine_prefix). The tests that use the prefix hold the CTest resource lock
# "wineprefix", so they run one at a time and this needs no locking of its own.
#
# - Created on first use (wineboot, about 15 s), with Wine's null graphics driver (registry value
#   Graphics = null under HKCU\Software\Wine\Drivers): without a display Wine would create no
#   windows, and the bench's main window carries the gauge's timers.
# - The user's documents folder is C:\Users\Pilot\Documents, as the gauge reports it on the
#   Linux bench: the "Personal" value under HKCU\...\Explorer\User Shell Folders (and its cache
#   under Shell Folders). C:\Users\Pilot is a folder of the prefix; its Documents entry is a Unix
#   symbolic link that the script runner points at each script's documents folder (and removes
#   for a script without one, so that SHGetFolderPathA fails).
#
# The environment variables WINEPREFIX, WINEDEBUG and WINEDLLOVERRIDES are set for the processes
# the including script runs.

set(MCDU_DOCUMENTS_WINDOWS_PATH "C:\\Users\\Pilot\\Documents")

# Stops the including script unless each named variable is defined (given by -DNAME=...).
function(mcdu_require_definitions)
    get_filename_component(script "${CMAKE_SCRIPT_MODE_FILE}" NAME)
    foreach(required IN LISTS ARGN)
        if(NOT DEFINED ${required})
            message(FATAL_ERROR "${script} needs -D${required}=...")
        endif()
    endforeach()
endfunction()

function(mcdu_prepare_wine_prefix wine prefix)
    set(ENV{WINEPREFIX} "${prefix}")
    set(ENV{WINEDEBUG} "-all")
    # No dialogs about Mono or Gecko: nothing here needs them.
    set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
    get_filename_component(wineDir "${wine}" DIRECTORY)
    find_program(wineserver NAMES wineserver HINTS "${wineDir}" /usr/lib/wine)
    set(stamp "${prefix}/mcdu-prefix-ready")
    if(EXISTS "${stamp}")
        mcdu_keep_wineserver_running("${wine}" "${wineserver}")
        return()
    endif()
    if(NOT EXISTS "${prefix}/system.reg")
        message(STATUS "creating the Wine prefix ${prefix}")
        execute_process(COMMAND ${wine} wineboot --init OUTPUT_QUIET ERROR_QUIET)
    endif()
    set(shellFolders "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer")
    foreach(setting
            "HKCU\\Software\\Wine\\Drivers|Graphics|REG_SZ|null"
            "${shellFolders}\\User Shell Folders|Personal|REG_EXPAND_SZ|${MCDU_DOCUMENTS_WINDOWS_PATH}"
            "${shellFolders}\\Shell Folders|Personal|REG_SZ|${MCDU_DOCUMENTS_WINDOWS_PATH}")
        string(REPLACE "|" ";" setting "${setting}")
        list(GET setting 0 key)
        list(GET setting 1 name)
        list(GET setting 2 type)
        list(GET setting 3 data)
        execute_process(COMMAND ${wine} reg add "${key}" /v "${name}" /t "${type}" /d "${data}" /f
                        RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "cannot set ${key}\\${name} in the Wine prefix ${prefix}")
        endif()
    endforeach()
    file(MAKE_DIRECTORY "${prefix}/drive_c/users/Pilot")
    # Let the prefix's start-up finish and its registry reach the disk before the tests run.
    if(wineserver)
        execute_process(COMMAND ${wineserver} -w)
    endif()
    file(WRITE "${stamp}" "prepared for the MCDU tests\n")
    mcdu_keep_wineserver_running("${wine}" "${wineserver}")
endfunction()

# A Wine server for the prefix that outlives each test by 30 s, started detached from the test's
# output: started by a test's own Wine process, the server and Wine's system processes would
# inherit the output pipes, and CTest would wait for them (seconds per test), while every Wine
# process would pay for the prefix's start-up anew. When a server runs already this does nothing;
# the server ends by itself 30 s after its last program.
function(mcdu_keep_wineserver_running wine wineserver)
    if(NOT wineserver)
        return()
    endif()
    execute_process(COMMAND ${wineserver} -p30 INPUT_FILE /dev/null OUTPUT_FILE /dev/null
                    ERROR_FILE /dev/null RESULT_VARIABLE started)
    if(started EQUAL 0)
        # The system processes start with the first program: a trivial one, detached as well.
        execute_process(COMMAND ${wine} cmd.exe /c exit INPUT_FILE /dev/null OUTPUT_FILE /dev/null
                        ERROR_FILE /dev/null)
    endif()
endfunction()

# Points C:\Users\Pilot\Documents of the prefix at a host folder ("" for none: the entry is
# removed, and the documents folder is then unknown to Windows).
function(mcdu_link_documents_folder prefix hostFolder)
    set(link "${prefix}/drive_c/users/Pilot/Documents")
    if(IS_SYMLINK "${link}")
        file(REMOVE "${link}")
    elseif(EXISTS "${link}")
        message(FATAL_ERROR "${link} is not the runner's link: remove it")
    endif()
    if(NOT hostFolder STREQUAL "")
        file(CREATE_LINK "${hostFolder}" "${link}" SYMBOLIC)
    endif()
endfunction()
