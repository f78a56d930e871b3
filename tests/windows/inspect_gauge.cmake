# Inspection of the built gauge library and the stand-in SimConnect.dll, without running them.
# Usage:
#   cmake -DOBJDUMP=i686-w64-mingw32-objdump -DGAUGE=bin/MCDU.gau [-DMAP=bin/MCDU.map]
#         [-DDEBUG_FILE=bin/MCDU.gau.debug] [-DSTANDIN=bin/SimConnect.dll] -P inspect_gauge.cmake
# Checks, from objdump's report of the PE headers, sections, exports, imports and resources:
# - MCDU.gau is a PE32 DLL for i386 whose only exports are the data records Linkage and
#   ImportTable, and which imports SimConnect_Open, SimConnect_Close and SimConnect_FlightPlanLoad
#   (undecorated) from SimConnect.dll and otherwise only Windows' own DLLs;
# - its resources hold bitmaps 256 and 40256 (455x686, 8 bits per pixel) and manifest 2 binding
#   the simulator-connection assembly, asking for asInvoker;
# - the entry point is the runtime's DLL start-up, which calls our DllMain (from gauge.cpp);
# - it is the gauge as a user installs it: no symbols and no debug information, which are in the
#   debug file beside it, named by its .gnu_debuglink section;
# - the stand-in exports the same three functions undecorated.
cmake_minimum_required(VERSION 3.25)

set(failures 0)
macro(fail message)
    message(SEND_ERROR "FAIL: ${message}")
    math(EXPR failures "${failures} + 1")
endmacro()
macro(pass message)
    message(STATUS "ok: ${message}")
endmacro()

foreach(required OBJDUMP GAUGE)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "${required} not given")
    endif()
endforeach()
if(NOT EXISTS "${GAUGE}")
    message(FATAL_ERROR "no such file: ${GAUGE}")
endif()

function(objdump_report file flags out)
    execute_process(COMMAND ${OBJDUMP} ${flags} ${file} OUTPUT_VARIABLE report
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} ${flags} ${file} failed: ${errors}")
    endif()
    set(${out} "${report}" PARENT_SCOPE)
endfunction()

# The names in the export table ("[   0] Linkage" lines after "[Ordinal/Name Pointer] Table").
function(export_names report out)
    string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(([ \t]+\\[ *[0-9]+\\] [^\n]+\n)*)"
           table "${report}")
    # (Brackets would group list elements in CMake: keep only the names.)
    string(REGEX REPLACE "[ \t]+\\[ *[0-9]+\\] ([^\n]+)\n" "\\1;" names "${CMAKE_MATCH_1}")
    list(REMOVE_ITEM names "")
    list(SORT names)
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

# The functions imported from one DLL ("DLL Name: X" followed by "vma  hint  name" lines).
function(imported_functions report dll out)
    string(REGEX MATCH "DLL Name: ${dll}\n[^\n]*Member-Name[^\n]*\n(([ \t]+[0-9a-f]+[ \t]+[0-9]+[ \t]+[^\n]+\n)*)"
           block "${report}")
    string(REGEX MATCHALL "[0-9]+[ \t]+[A-Za-z_][^\n \t]*\n" entries "${CMAKE_MATCH_1}")
    set(names "")
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE "^[0-9]+[ \t]+([^\n \t]+)\n$" "\\1" name "${entry}")
        list(APPEND names "${name}")
    endforeach()
    list(SORT names)
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Section table entries: name, VMA, file offset, size (hex without 0x).
function(section_of headers name out_vma out_offset out_size)
    string(REGEX MATCH "[0-9]+ ${name}[ \t]+([0-9a-f]+)[ \t]+([0-9a-f]+)[ \t]+[0-9a-f]+[ \t]+([0-9a-f]+)"
           line "${headers}")
    set(${out_size} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(${out_vma} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    set(${out_offset} "${CMAKE_MATCH_3}" PARENT_SCOPE)
endfunction()

# Little-endian unsigned value of `count` bytes at byte `at` of a hex string.
function(le_value hex at count out)
    set(value 0)
    math(EXPR last "${at} + ${count} - 1")
    foreach(index RANGE ${last} ${at} -1)
        math(EXPR position "${index} * 2")
        string(SUBSTRING "${hex}" ${position} 2 byte)
        math(EXPR value "${value} * 256 + 0x${byte}")
    endforeach()
    set(${out} ${value} PARENT_SCOPE)
endfunction()

objdump_report("${GAUGE}" "-p" private)
objdump_report("${GAUGE}" "-h" headers)

# [SECTION] Format --------------------------------------------------------------------------------
if(private MATCHES "file format pei-i386" AND private MATCHES "Magic[ \t]+010b[ \t]+\\(PE32\\)")
    pass("PE32 image for i386")
else()
    fail("not a PE32 image for i386 (file format pei-i386, magic 010b)")
endif()
if(private MATCHES "Characteristics 0x([0-9a-f]+)\n(\t[^\n]+\n)*\tDLL\n")
    pass("DLL characteristic set")
else()
    fail("the DLL characteristic is not set")
endif()

# [SECTION] Exports ---------------------------------------------------------------------------------
export_names("${private}" exports)
if(exports STREQUAL "ImportTable;Linkage")
    pass("exports exactly Linkage and ImportTable")
else()
    fail("exports are '${exports}', expected exactly ImportTable and Linkage")
endif()
# Both are data: their addresses lie in the initialised data section, not in code.
string(REGEX MATCH "ImageBase[ \t]+([0-9a-f]+)" unused "${private}")
set(image_base "0x${CMAKE_MATCH_1}")
section_of("${headers}" "\\.data" data_vma data_offset data_size)
string(REGEX MATCHALL "[0-9a-f]+ Export RVA" export_rvas "${private}")
list(LENGTH export_rvas export_count)
set(data_exports 0)
foreach(entry IN LISTS export_rvas)
    string(REGEX REPLACE " Export RVA" "" rva "${entry}")
    math(EXPR address "${image_base} + 0x${rva}")
    math(EXPR data_end "0x${data_vma} + 0x${data_size}")
    if(address GREATER_EQUAL "0x${data_vma}" AND address LESS data_end)
        math(EXPR data_exports "${data_exports} + 1")
    endif()
endforeach()
if(export_count EQUAL 2 AND data_exports EQUAL 2)
    pass("both exports are data records in .data")
else()
    fail("${data_exports} of ${export_count} exports lie in .data")
endif()

# [SECTION] Imports ---------------------------------------------------------------------------------
string(REGEX MATCHALL "DLL Name: [^\n]+" dll_lines "${private}")
set(dlls "")
foreach(line IN LISTS dll_lines)
    string(REPLACE "DLL Name: " "" dll "${line}")
    string(TOUPPER "${dll}" dll)
    list(APPEND dlls "${dll}")
endforeach()
list(REMOVE_DUPLICATES dlls)
list(SORT dlls)
# Windows' own DLLs (msvcrt.dll, the C runtime mingw-w64 builds on, ships with Windows) and the
# simulator-connection library; no compiler runtime DLL.
set(allowed_dlls KERNEL32.DLL MSVCRT.DLL SHELL32.DLL SIMCONNECT.DLL USER32.DLL)
set(unexpected_dlls ${dlls})
list(REMOVE_ITEM unexpected_dlls ${allowed_dlls})
if(unexpected_dlls)
    fail("imports from unexpected DLLs: ${unexpected_dlls}")
else()
    pass("imports only from ${dlls}")
endif()
imported_functions("${private}" "SimConnect.dll" simconnect_imports)
if(simconnect_imports STREQUAL "SimConnect_Close;SimConnect_FlightPlanLoad;SimConnect_Open")
    pass("imports SimConnect_Open, SimConnect_Close, SimConnect_FlightPlanLoad from SimConnect.dll")
else()
    fail("imports from SimConnect.dll are '${simconnect_imports}'")
endif()
imported_functions("${private}" "USER32.dll" user32_imports)
imported_functions("${private}" "SHELL32.dll" shell32_imports)
if(user32_imports STREQUAL "FindWindowA;KillTimer;SetTimer" AND
   shell32_imports STREQUAL "SHGetFolderPathA")
    pass("window timers and documents folder from USER32 and SHELL32")
else()
    fail("USER32 imports '${user32_imports}', SHELL32 imports '${shell32_imports}'")
endif()

# [SECTION] Resources -------------------------------------------------------------------------------
# objdump lists the resource tree: type entries, their id entries, language entries and leaves.
section_of("${headers}" "\\.rsrc" rsrc_vma rsrc_offset rsrc_size)
math(EXPR rsrc_rva "0x${rsrc_vma} - ${image_base}")
string(REGEX MATCH "The .rsrc Resource Directory section:\n.*Resources start at" tree "${private}")
function(resource_leaf tree type id out_offset out_size)
    # Type entry, then (possibly after other ids' subtrees) the id entry, its language and leaf.
    string(REGEX MATCH "Entry: ID: ${type}, [^\n]*\n[^\n]*Name Table[^\n]*\n(([^\n]*\n)*)" after_type
           "${tree}")
    string(REGEX MATCH "Entry: ID: ${id}, [^\n]*\n[^\n]*Language Table[^\n]*\n[^\n]*Entry[^\n]*\n[^\n]*Leaf: Addr: 0x([0-9a-f]+), Size: 0x([0-9a-f]+)"
           leaf "${CMAKE_MATCH_1}")
    if(NOT leaf)
        set(${out_offset} "" PARENT_SCOPE)
        return()
    endif()
    math(EXPR offset "0x${CMAKE_MATCH_1} - ${rsrc_rva} + 0x${rsrc_offset}")
    math(EXPR size "0x${CMAKE_MATCH_2}")
    set(${out_offset} ${offset} PARENT_SCOPE)
    set(${out_size} ${size} PARENT_SCOPE)
endfunction()

foreach(bitmap 256 40256)
    math(EXPR bitmap_id "${bitmap}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" bitmap_hex "${bitmap_id}")
    string(LENGTH "${bitmap_hex}" digits)
    while(digits LESS 6)
        string(PREPEND bitmap_hex "0")
        math(EXPR digits "${digits} + 1")
    endwhile()
    resource_leaf("${tree}" "0x000002" "0x${bitmap_hex}" offset size)
    if(offset STREQUAL "")
        fail("no bitmap resource ${bitmap}")
        continue()
    endif()
    file(READ "${GAUGE}" info OFFSET ${offset} LIMIT 40 HEX)
    le_value("${info}" 0 4 header_size)
    le_value("${info}" 4 4 width)
    le_value("${info}" 8 4 height)
    le_value("${info}" 14 2 bits)
    le_value("${info}" 16 4 compression)
    if(header_size EQUAL 40 AND width EQUAL 455 AND height EQUAL 686 AND bits EQUAL 8 AND
       compression EQUAL 0 AND size GREATER_EQUAL 313880)
        pass("bitmap ${bitmap}: ${width}x${height}, ${bits} bits per pixel, ${size} bytes")
    else()
        fail("bitmap ${bitmap}: header ${header_size}, ${width}x${height}, ${bits} bits, compression ${compression}, ${size} bytes")
    endif()
endforeach()

# RT_MANIFEST (24 = 0x18), id 2: the manifest the loader reads when it loads a DLL.
resource_leaf("${tree}" "0x000018" "0x000002" offset size)
if(offset STREQUAL "")
    fail("no manifest resource 2")
else()
    file(READ "${GAUGE}" manifest OFFSET ${offset} LIMIT ${size})
    set(identity_ok TRUE)
    foreach(pattern
            "requestedExecutionLevel level=\"asInvoker\""
            "<dependentAssembly>[ \t\r\n]*<assemblyIdentity [^>]*name=\"Microsoft\\.FlightSimulator\\.SimConnect\""
            "name=\"Microsoft\\.FlightSimulator\\.SimConnect\"[^>]* version=\"10\\.0\\.61259\\.0\""
            "name=\"Microsoft\\.FlightSimulator\\.SimConnect\"[^>]* processorArchitecture=\"x86\""
            "name=\"Microsoft\\.FlightSimulator\\.SimConnect\"[^>]* publicKeyToken=\"67c7c14424d61b5b\""
            "name=\"Microsoft\\.FlightSimulator\\.SimConnect\"[^>]* type=\"win32\"|type=\"win32\"[^>]* name=\"Microsoft\\.FlightSimulator\\.SimConnect\"")
        if(NOT manifest MATCHES "${pattern}")
            fail("manifest 2 lacks ${pattern}")
            set(identity_ok FALSE)
        endif()
    endforeach()
    if(identity_ok)
        pass("manifest 2: asInvoker, Microsoft.FlightSimulator.SimConnect 10.0.61259.0 x86, token 67c7c14424d61b5b")
    endif()
endif()

# [SECTION] Entry point ---------------------------------------------------------------------------
# The entry point is the runtime's DllMainCRTStartup, which constructs the globals and calls
# DllMain; the link map shows that DllMain is ours, from gauge.cpp, and the runtime's default
# one was not linked.
if(DEFINED MAP)
    file(STRINGS "${MAP}" map_lines REGEX "(^ \\.text[ \t]+0x[0-9a-f]+[ \t]+0x[0-9a-f]+[ \t]+[^ \t]+$)|DllMain@12$|dllmain\\.o")
    set(owner "")
    set(dllmain_owner "")
    set(default_dllmain FALSE)
    foreach(line IN LISTS map_lines)
        if(line MATCHES "dllmain\\.o")
            set(default_dllmain TRUE)
        elseif(line MATCHES "^ \\.text[ \t]+0x[0-9a-f]+[ \t]+0x[0-9a-f]+[ \t]+([^ \t]+)$")
            set(owner "${CMAKE_MATCH_1}")
        elseif(line MATCHES "[ \t]DllMain@12$")
            set(dllmain_owner "${owner}")
        endif()
    endforeach()
    if(dllmain_owner MATCHES "gauge\\.cpp\\.obj" AND NOT default_dllmain)
        pass("DllMain@12 comes from ${dllmain_owner}")
    else()
        fail("DllMain@12 comes from '${dllmain_owner}' (runtime default linked: ${default_dllmain})")
    endif()
endif()
# The symbols are in the debug file (the gauge itself has none).
set(symbol_file "${GAUGE}")
if(DEFINED DEBUG_FILE)
    set(symbol_file "${DEBUG_FILE}")
endif()
objdump_report("${symbol_file}" "-t" symbols)
string(REGEX MATCH "AddressOfEntryPoint[ \t]+([0-9a-f]+)" unused "${private}")
set(entry_rva "${CMAKE_MATCH_1}")
if(symbols MATCHES "\\(sec  1\\)[^\n]* 0x([0-9a-f]+) _DllMainCRTStartup@12\n")
    math(EXPR startup_rva "0x${CMAKE_MATCH_1} + 0x1000")
    math(EXPR entry "0x${entry_rva}")
    if(startup_rva EQUAL entry)
        pass("entry point is DllMainCRTStartup")
    else()
        fail("entry point ${entry_rva} is not DllMainCRTStartup")
    endif()
else()
    message(STATUS "skip: no symbol table to name the entry point")
endif()

# [SECTION] The gauge as it is installed ----------------------------------------------------------
if(DEFINED DEBUG_FILE)
    objdump_report("${GAUGE}" "-t" gauge_symbols)
    if(headers MATCHES "\\.debug_" OR NOT gauge_symbols MATCHES "no symbols")
        fail("MCDU.gau keeps debug sections or symbols: it is not stripped")
    else()
        pass("stripped: no symbols, no debug sections")
    endif()
    # .gnu_debuglink holds the debug file's name, ended by a zero byte (then its checksum). The
    # bytes are compared in hex: a text read may take in checksum bytes that happen to be line
    # ends.
    get_filename_component(debug_name "${DEBUG_FILE}" NAME)
    string(LENGTH "${debug_name}" debug_name_length)
    string(HEX "${debug_name}" debug_name_hex)
    set(linked_name_hex "")
    section_of("${headers}" "\\.gnu_debuglink" link_vma link_offset link_size)
    if(NOT link_offset STREQUAL "")
        math(EXPR link_offset "0x${link_offset}")
        math(EXPR link_length "${debug_name_length} + 1")
        file(READ "${GAUGE}" linked_name_hex OFFSET ${link_offset} LIMIT ${link_length} HEX)
    endif()
    objdump_report("${DEBUG_FILE}" "-h" debug_headers)
    if(NOT EXISTS "${DEBUG_FILE}" OR NOT debug_headers MATCHES "\\.debug_info")
        fail("no debug information in ${DEBUG_FILE}")
    elseif(NOT linked_name_hex STREQUAL "${debug_name_hex}00")
        fail(".gnu_debuglink does not name ${debug_name}")
    else()
        file(SIZE "${GAUGE}" gauge_size)
        file(SIZE "${DEBUG_FILE}" debug_size)
        pass("MCDU.gau ${gauge_size} bytes; its debug information in ${debug_name} (${debug_size} bytes), named by .gnu_debuglink")
    endif()
endif()

# [SECTION] The stand-in SimConnect.dll -------------------------------------------------------------
if(DEFINED STANDIN)
    objdump_report("${STANDIN}" "-p" standin)
    export_names("${standin}" standin_exports)
    if(standin_exports STREQUAL "SimConnect_Close;SimConnect_FlightPlanLoad;SimConnect_Open")
        pass("stand-in exports SimConnect_Open, SimConnect_Close, SimConnect_FlightPlanLoad")
    else()
        fail("stand-in exports '${standin_exports}'")
    endif()
endif()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} check(s) failed")
endif()
