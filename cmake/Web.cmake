# The browser build: `cmake --preset web` (CMakePresets.json), as scripts/web.sh runs it, on
# emscripten's toolchain and the libraries scripts/web-libs.sh built for wasm from Debian's
# source packages. What the browser has not: threads (pthreads would need cross-origin isolation
# headers that a plain server does not send), processes, a desktop, espeak-ng; its OpenGL is
# WebGL2, OpenGL ES 3.0. The web/ parts of the modules take the place of their desktop parts.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "PUPPY_WEB needs emscripten's toolchain: cmake --preset web (scripts/web.sh)")
endif()
set(PUPPY_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)
set(PUPPY_WEB_LIBS "${CMAKE_SOURCE_DIR}/build-web/libs/prefix" CACHE PATH "The libraries built for wasm")

# emscripten leaves exceptions off unless asked at both compile and link: without them the game
# stops at its first throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
add_compile_definitions(PUPPY_WEB PUPPY_NO_THREADS PUPPY_NO_PROCESSES PUPPY_GLES)
# clang 14 with libc++ 13 has only the experimental coroutines, and says they are going; there
# is nothing else to use.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Where a browser page finds the game's data package (puppy.data, made by puppy_web_page), and
# the fonts, packaged where platform/uilayout reads them on the desktop.
set(PUPPY_PACKAGED_DATA_DIR /puppy)
set(PUPPY_UI_FONT_DIR /usr/share/fonts/truetype/dejavu)

# The game as a page: puppy.js and puppy.wasm, and puppy.data holding the scenes, the sounds
# and the two fonts the UI draws with, at the paths the program reads them from.
function(puppy_web_page target)
  file(WRITE ${CMAKE_BINARY_DIR}/web-library-functions.rsp
       "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
  # Each option with its value in one: CMake would fold the repeated option names into one.
  set(data "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@${PUPPY_PACKAGED_DATA_DIR}/scenes"
      "SHELL:--exclude-file '*.py'" "SHELL:--exclude-file '*/__pycache__'")
  if(EXISTS ${CMAKE_SOURCE_DIR}/sounds)
    list(APPEND data "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/sounds@${PUPPY_PACKAGED_DATA_DIR}/sounds")
  endif()
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    list(APPEND data "SHELL:--preload-file ${PUPPY_UI_FONT_DIR}/${font}@${PUPPY_UI_FONT_DIR}/${font}")
  endforeach()
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
    # SDL's Web Audio output built outside emscripten's own ports calls these; their names
    # start with a '$', which no shell and no Ninja would leave alone, so a response file.
    @${CMAKE_BINARY_DIR}/web-library-functions.rsp
    ${data})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PUPPY_UI_FONT_DIR}/DejaVuSans.ttf)
endfunction()

# A test program under Node, on the machine's own files (the source tree, the fonts), exiting
# with its status.
function(puppy_node_test target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                      -sINITIAL_MEMORY=128MB)
endfunction()

# The unit tests under Node, as on the desktop in two programs (the engine's and the rest),
# each one ctest entry that runs all its cases. Left out: the tests that start processes (the
# program's command line, the store's crash tests) and those of the desktop's backends.
function(puppy_web_tests)
  find_package(GTest REQUIRED)
  set(desktop_only app/program_test.cpp app/output_files_test.cpp app/record_cli_test.cpp app/describe_test.cpp
      speech/cli_test.cpp speech/espeak_test.cpp store/durability_test.cpp device/device_test.cpp
      audio/sdl_output_test.cpp)
  file(GLOB_RECURSE engine_test_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/core/*.cpp
       ${CMAKE_SOURCE_DIR}/tests/unit/time/*.cpp ${CMAKE_SOURCE_DIR}/tests/unit/store/*.cpp)
  file(GLOB_RECURSE test_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
  list(REMOVE_ITEM test_srcs ${engine_test_srcs})
  foreach(f ${desktop_only})
    list(REMOVE_ITEM engine_test_srcs ${CMAKE_SOURCE_DIR}/tests/unit/${f})
    list(REMOVE_ITEM test_srcs ${CMAKE_SOURCE_DIR}/tests/unit/${f})
  endforeach()
  add_executable(puppy_engine_tests ${engine_test_srcs})
  puppy_link(puppy_engine_tests platform_core platform_time platform_store)
  add_executable(puppy_tests ${test_srcs})
  puppy_link(puppy_tests app_play)
  foreach(t puppy_engine_tests puppy_tests)
    target_compile_options(${t} PRIVATE ${PUPPY_TEST_WARNINGS} ${PUPPY_TEST_OPTIMIZE})
    target_link_libraries(${t} PRIVATE GTest::gtest GTest::gtest_main)
    puppy_node_test(${t})
    add_test(NAME node/${t} COMMAND node --no-experimental-fetch $<TARGET_FILE:${t}>)
  endforeach()
  puppy_precompile(puppy_engine_tests FROM puppy_engine_tests <gtest/gtest.h>
                   ${CMAKE_SOURCE_DIR}/tests/unit/support/Fixture.h)
  puppy_precompile(puppy_tests FROM puppy_engine_tests)
endfunction()
