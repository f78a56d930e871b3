# What the two script runners share: reading a script's header comments and judging a run.
#
# Header comments at the top of a script:
#   # exit: N          the exit code the bench must end with (default 0)
#   # args: ...        arguments put before --script (${SCRIPT_DIR} stands for the script's folder)
#   # stderr: TEXT     a text the bench's error output must contain
#   # fixture: DIR     a documents folder (relative to the script's folder) copied for the run;
#                      with --documents none it is copied into the current folder the bench runs
#                      in, where the gauge's paths then resolve
#   # windows: skip REASON   not run under Wine (the Linux runner ignores it)

# Sets expectedExit, benchArguments, expectedStderr, fixture and skipReason in the caller.
function(read_script_header script scriptDir)
    set(exitCode 0)
    set(arguments "")
    set(stderrText "")
    set(fixtureDir "")
    set(reason "")
    file(STRINGS "${script}" scriptLines)
    foreach(line IN LISTS scriptLines)
        if(NOT line MATCHES "^#")
            break()
        endif()
        if(line MATCHES "^# *exit: *([0-9]+)")
            set(exitCode "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^# *args: *(.*)$")
            string(REPLACE "\${SCRIPT_DIR}" "${scriptDir}" argumentText "${CMAKE_MATCH_1}")
            separate_arguments(arguments UNIX_COMMAND "${argumentText}")
        elseif(line MATCHES "^# *stderr: *(.*)$")
            set(stderrText "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^# *fixture: *(.*)$")
            set(fixtureDir "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^# *windows: *skip *(.*)$")
            set(reason "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    set(expectedExit "${exitCode}" PARENT_SCOPE)
    set(benchArguments "${arguments}" PARENT_SCOPE)
    set(expectedStderr "${stderrText}" PARENT_SCOPE)
    set(fixture "${fixtureDir}" PARENT_SCOPE)
    set(skipReason "${reason}" PARENT_SCOPE)
endfunction()

# Fails the test unless the run ended with the expected exit code, its error output holds the
# expected text, and its standard output (in actualFile) equals the expected file byte for byte.
function(check_script_result name expectedFile actualFile exitCode expectedExit expectedStderr
         errors context)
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
    if(NOT EXISTS "${expectedFile}")
        string(APPEND failures "no expected output ${expectedFile}\n")
    else()
        execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${expectedFile}"
                                "${actualFile}" RESULT_VARIABLE differs)
        if(NOT differs EQUAL 0)
            execute_process(COMMAND diff -u "${expectedFile}" "${actualFile}"
                            OUTPUT_VARIABLE difference RESULT_VARIABLE diffResult)
            if(NOT diffResult EQUAL 1)
                file(READ "${expectedFile}" expected)
                file(READ "${actualFile}" actual)
                set(difference "expected:\n${expected}\nfound:\n${actual}\n")
            endif()
            string(APPEND failures "output differs from ${expectedFile}:\n${difference}")
        endif()
    endif()
    if(NOT failures STREQUAL "")
        message(FATAL_ERROR "script ${name} failed${context}:\n${failures}\nerror output:\n${errors}")
    endif()
endfunction()
