cmake_minimum_required(VERSION 3.25)

# Checks the include rule of the module's sources:
#   cmake -DSOURCE_DIR=<repository>/src -P check_layers.cmake
#
# The folders of src/ form layers, from top to bottom: module, pages, checklists, flightplan with
# navdata (one level: the route records and their resolution against the database need each
# other), display, simlink, text, platform. A source includes only its own folder and the folders
# below it, always as "folder/file.h"; the few includes upwards that the design needs are the
# exceptions below. Fails naming every include that breaks the rule, and every exception that is
# no longer used.

set(layers module pages checklists "flightplan navdata" display simlink text platform)

# source|included file, or folder/ for all of its files|why
set(exceptions
    "display/keyboard.cpp|flightplan/|ON OFF resets the active plan, and the keys that act on the plans reach them"
    "display/page_dispatch.cpp|flightplan/active_plan.h|the route timer runs routeTick"
    "flightplan/startup.cpp|pages/status_flaps_gear.h|the start-up fills the flap and gear labels of STATUS page 3")

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "check_layers.cmake needs -DSOURCE_DIR=<repository>/src")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(level 0)
set(order "")
foreach(entry IN LISTS layers)
    string(REPLACE " " ";" folders "${entry}")
    foreach(folder IN LISTS folders)
        set(level_${folder} ${level})
    endforeach()
    string(REPLACE " " " with " entry "${entry}")
    list(APPEND order "${entry}")
    math(EXPR level "${level} + 1")
endforeach()
list(JOIN order ", " order)

# The folders a folder may include: its own, then those below it.
function(allowed_folders folder result)
    set(allowed "${folder}/")
    foreach(entry IN LISTS layers)
        string(REPLACE " " ";" folders "${entry}")
        foreach(other IN LISTS folders)
            if(level_${other} GREATER level_${folder})
                string(APPEND allowed ", ${other}/")
            endif()
        endforeach()
    endforeach()
    set(${result} "${allowed}" PARENT_SCOPE)
endfunction()

set(problems "")
set(usedExceptions "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
if(NOT sources)
    message(FATAL_ERROR "no sources under ${SOURCE_DIR}")
endif()
list(SORT sources)
foreach(source IN LISTS sources)
    # A source directly in src/ (the library's entry file) stands above every layer.
    set(folder "")
    if(source MATCHES "^([^/]+)/")
        set(folder "${CMAKE_MATCH_1}")
        if(NOT DEFINED level_${folder})
            list(APPEND problems "src/${source}: the folder ${folder}/ has no place in the layers")
            continue()
        endif()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" includeLines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includeLines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
        set(where "src/${source} includes \"${included}\"")
        set(target "")
        if(included MATCHES "^([^/]+)/")
            set(target "${CMAKE_MATCH_1}")
        endif()
        if(target STREQUAL "" OR NOT DEFINED level_${target})
            list(APPEND problems "${where}, which is not a file of a folder of src/")
            continue()
        endif()
        if(folder STREQUAL "" OR NOT level_${target} LESS level_${folder})
            continue()
        endif()
        set(excepted FALSE)
        foreach(exception IN LISTS exceptions)
            string(REPLACE "|" ";" parts "${exception}")
            list(GET parts 0 exceptionSource)
            list(GET parts 1 exceptionTarget)
            if(exceptionSource STREQUAL source)
                string(LENGTH "${exceptionTarget}" length)
                string(SUBSTRING "${included}" 0 ${length} start)
                if(included STREQUAL exceptionTarget OR
                   (exceptionTarget MATCHES "/$" AND start STREQUAL exceptionTarget))
                    list(APPEND usedExceptions "${exception}")
                    set(excepted TRUE)
                    break()
                endif()
            endif()
        endforeach()
        if(NOT excepted)
            allowed_folders(${folder} allowed)
            list(APPEND problems
                 "${where}, a folder above it: ${folder}/ may include only ${allowed}")
        endif()
    endforeach()
endforeach()

foreach(exception IN LISTS exceptions)
    if(NOT exception IN_LIST usedExceptions)
        string(REPLACE "|" ";" parts "${exception}")
        list(GET parts 0 exceptionSource)
        list(GET parts 1 exceptionTarget)
        list(APPEND problems "the exception src/${exceptionSource} -> ${exceptionTarget} is no \
longer needed: remove it from tests/check_layers.cmake")
    endif()
endforeach()

if(problems)
    # One line each, as they stand (a FATAL_ERROR message would be reflowed).
    foreach(problem IN LISTS problems)
        message("${problem}")
    endforeach()
    message("Each folder of src/ includes only its own folder and the folders below it (top to "
            "bottom: ${order}); the exceptions are listed in tests/check_layers.cmake.")
    list(LENGTH problems count)
    message(FATAL_ERROR "the include rule of src/ is broken (${count})")
endif()
