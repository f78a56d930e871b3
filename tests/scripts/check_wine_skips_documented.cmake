cmake_minimum_required(VERSION 3.25)

# Checks that the README and docs/windows.md name every bench script that is not run under Wine
# (a "# windows: skip REASON" header), so that what they say of the Wine runs' coverage stays
# true when a script is skipped.
#
#   cmake -DSOURCE_DIR=<repository> -P check_wine_skips_documented.cmake

if(NOT DEFINED SOURCE_DIR)
    message(FATAL_ERROR "check_wine_skips_documented.cmake needs -DSOURCE_DIR=...")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/script_checks.cmake)

file(GLOB scripts "${SOURCE_DIR}/tests/scripts/*.bench")
set(missing "")
foreach(script IN LISTS scripts)
    get_filename_component(name "${script}" NAME_WE)
    get_filename_component(folder "${script}" DIRECTORY)
    read_script_header("${script}" "${folder}")
    if(skipReason STREQUAL "")
        continue()
    endif()
    foreach(document README.md docs/windows.md)
        file(READ "${SOURCE_DIR}/${document}" text)
        string(FIND "${text}" "`${name}`" at)
        if(at EQUAL -1)
            string(APPEND missing "  ${name} (skipped under Wine: ${skipReason}) in ${document}\n")
        endif()
    endforeach()
endforeach()
if(NOT missing STREQUAL "")
    message(FATAL_ERROR "scripts skipped under Wine that the documents do not name as `name`:\n"
                        "${missing}")
endif()
