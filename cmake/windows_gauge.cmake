# The gauge as the simulator loads it: the 32-bit Windows library MCDU.gau with its face bitmaps
# and manifest, importing the simulator-connection functions from SimConnect.dll.
# Included from src/CMakeLists.txt when building for Windows.
enable_language(RC)

# The assembly identity and the tools come from cmake/windows.cmake.

# [SECTION] Import library of SimConnect.dll -------------------------------------------------------
# Made from our own module-definition file: with --kill-at the decorated references
# (_SimConnect_Open@24 ...) resolve to imports of the undecorated names.
set(MCDU_SIMCONNECT_DEF ${PROJECT_SOURCE_DIR}/src/platform/SimConnect.def)
set(MCDU_SIMCONNECT_IMPORT_LIB ${CMAKE_CURRENT_BINARY_DIR}/libSimConnect.a)
add_custom_command(
    OUTPUT ${MCDU_SIMCONNECT_IMPORT_LIB}
    COMMAND ${MCDU_DLLTOOL} --kill-at --input-def ${MCDU_SIMCONNECT_DEF}
            --output-lib ${MCDU_SIMCONNECT_IMPORT_LIB}
    DEPENDS ${MCDU_SIMCONNECT_DEF}
    COMMENT "Import library of SimConnect.dll"
    VERBATIM)
add_custom_target(mcdu_simconnect_import DEPENDS ${MCDU_SIMCONNECT_IMPORT_LIB})

# [SECTION] Face bitmaps ---------------------------------------------------------------------------
# facegen draws them from the key table; it runs on the build machine, so in a cross build it is
# compiled with the build machine's own compiler.
set(MCDU_FACEGEN_SOURCE ${PROJECT_SOURCE_DIR}/tools/facegen/facegen.cpp)
set(MCDU_FACE_BMP ${CMAKE_CURRENT_BINARY_DIR}/face.bmp)
set(MCDU_FACE_LIT_BMP ${CMAKE_CURRENT_BINARY_DIR}/face_lit.bmp)
if(CMAKE_CROSSCOMPILING)
    find_program(MCDU_NATIVE_CXX NAMES c++ g++ clang++ REQUIRED
                 DOC "The build machine's C++ compiler, for facegen")
    set(MCDU_FACEGEN ${CMAKE_CURRENT_BINARY_DIR}/facegen-native)
    set(MCDU_FACEGEN_WARNINGS -Wall -Wextra)
    if(MCDU_WARNINGS_AS_ERRORS)
        list(APPEND MCDU_FACEGEN_WARNINGS -Werror)
    endif()
    add_custom_command(
        OUTPUT ${MCDU_FACEGEN}
        COMMAND ${MCDU_NATIVE_CXX} -std=c++20 -O2 ${MCDU_FACEGEN_WARNINGS}
                -I${PROJECT_SOURCE_DIR}/src -o ${MCDU_FACEGEN} ${MCDU_FACEGEN_SOURCE}
        DEPENDS ${MCDU_FACEGEN_SOURCE} ${PROJECT_SOURCE_DIR}/src/display/key_table.h
        COMMENT "Building facegen for the build machine"
        VERBATIM)
else()
    # A native Windows build runs the Windows facegen.
    add_executable(mcdu_facegen ${MCDU_FACEGEN_SOURCE})
    target_include_directories(mcdu_facegen PRIVATE ${PROJECT_SOURCE_DIR}/src)
    set(MCDU_FACEGEN mcdu_facegen)
endif()
add_custom_command(
    OUTPUT ${MCDU_FACE_BMP} ${MCDU_FACE_LIT_BMP}
    COMMAND ${MCDU_FACEGEN} --face ${MCDU_FACE_BMP} --lit ${MCDU_FACE_LIT_BMP}
    COMMAND ${MCDU_FACEGEN} --check ${MCDU_FACE_BMP} ${MCDU_FACE_LIT_BMP}
    DEPENDS ${MCDU_FACEGEN}
    COMMENT "Drawing the face bitmaps from the key table"
    VERBATIM)

# [SECTION] Resources ------------------------------------------------------------------------------
set(MCDU_GAUGE_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/MCDU.gau.manifest)
configure_file(${PROJECT_SOURCE_DIR}/src/resources/gauge.manifest.in ${MCDU_GAUGE_MANIFEST} @ONLY)
set(MCDU_GAUGE_RC ${CMAKE_CURRENT_BINARY_DIR}/gauge.rc)
configure_file(${PROJECT_SOURCE_DIR}/src/resources/gauge.rc.in ${MCDU_GAUGE_RC} @ONLY)
set_source_files_properties(${MCDU_GAUGE_RC} PROPERTIES
    OBJECT_DEPENDS "${MCDU_FACE_BMP};${MCDU_FACE_LIT_BMP};${MCDU_GAUGE_MANIFEST}")

# [SECTION] MCDU.gau -------------------------------------------------------------------------------
add_library(mcdu_gauge MODULE gauge_library.cpp ${MCDU_GAUGE_RC} ${MCDU_FACE_BMP}
                              ${MCDU_FACE_LIT_BMP})
add_dependencies(mcdu_gauge mcdu_simconnect_import)
# The module's sources linked whole; the C and C++ runtimes linked in, so that the library needs
# only Windows' own DLLs and SimConnect.dll. Its exports are the two dllexport records.
target_link_libraries(mcdu_gauge PRIVATE
    -Wl,--whole-archive mcdu_core -Wl,--no-whole-archive
    ${MCDU_SIMCONNECT_IMPORT_LIB} user32 shell32 kernel32)
# The link map records which object each symbol came from (the inspection test reads it).
target_link_options(mcdu_gauge PRIVATE -static -static-libgcc -static-libstdc++
                    -Wl,--subsystem,windows -Wl,--no-insert-timestamp
                    -Wl,-Map,$<TARGET_FILE_DIR:mcdu_gauge>/MCDU.map)
set_target_properties(mcdu_gauge PROPERTIES OUTPUT_NAME "MCDU" PREFIX "" SUFFIX ".gau"
                                            LINK_DEPENDS ${MCDU_SIMCONNECT_IMPORT_LIB})

# [SECTION] The gauge as it is installed -----------------------------------------------------------
# MCDU.gau is what a user copies into the simulator: an optimised build with every symbol and all
# debug information stripped. The debug information, most of the linked file, is kept beside it in
# MCDU.gau.debug, which the gauge names in its .gnu_debuglink section, so that a debugger finds it.
add_custom_command(TARGET mcdu_gauge POST_BUILD
    COMMAND ${MCDU_OBJCOPY} --only-keep-debug MCDU.gau MCDU.gau.debug
    COMMAND ${MCDU_STRIP} --strip-all MCDU.gau
    COMMAND ${MCDU_OBJCOPY} --add-gnu-debuglink=MCDU.gau.debug MCDU.gau
    WORKING_DIRECTORY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}
    BYPRODUCTS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/MCDU.gau.debug
    COMMENT "MCDU.gau stripped, its debug information in MCDU.gau.debug"
    VERBATIM)
