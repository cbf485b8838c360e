# Fuzzing the readers of outside bytes (scene files, scenario files, queries and matchers, the
# store file). The entries (fuzz/*Entry.cpp) build in every configuration: the unit test
# puppy_fuzz_replay feeds them the kept inputs and seeds. With PUPPY_FUZZ=ON (clang only, see
# scripts/fuzz.sh) every object is built for libFuzzer and one program per entry is made, with
# the program that makes their seeds.
option(PUPPY_FUZZ "Build the libFuzzer programs (clang only)" OFF)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang has no -Wshadow=local; its nearest, -Wshadow, also flags what g++ lets pass.
  list(REMOVE_ITEM PUPPY_WARNINGS -Wshadow=local)
  list(REMOVE_ITEM PUPPY_TEST_WARNINGS -Wshadow=local)
endif()

if(PUPPY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PUPPY_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  # clang 14 cannot emit the function check's prologue for a free coroutine ("Cannot represent a
  # difference across sections") when coverage is on too. That check guards only calls through a
  # function pointer of the wrong type, which the fuzzed readers do not make.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(puppy_fuzz_targets)
  file(GLOB fuzz_entry_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*Entry.cpp)
  add_library(puppy_fuzz_entries OBJECT ${fuzz_entry_srcs} ${CMAKE_SOURCE_DIR}/fuzz/FuzzEntries.cpp
                                        ${CMAKE_SOURCE_DIR}/fuzz/Seeds.cpp)
  target_compile_options(puppy_fuzz_entries PRIVATE ${PUPPY_WARNINGS})
  puppy_uses(puppy_fuzz_entries app_lib)
  puppy_precompile(puppy_fuzz_entries)

  if(PUPPY_TESTS)
    add_executable(puppy_fuzz_replay ${CMAKE_SOURCE_DIR}/fuzz/ReplayTest.cpp)
    target_compile_options(puppy_fuzz_replay PRIVATE ${PUPPY_TEST_WARNINGS} ${PUPPY_TEST_OPTIMIZE})
    target_link_libraries(puppy_fuzz_replay PRIVATE GTest::gtest GTest::gtest_main)
    puppy_link(puppy_fuzz_replay puppy_fuzz_entries)
    puppy_precompile(puppy_fuzz_replay FROM puppy_engine_tests)
    if(PUPPY_WEB)
      puppy_node_test(puppy_fuzz_replay)
      add_test(NAME node/puppy_fuzz_replay COMMAND node --no-experimental-fetch $<TARGET_FILE:puppy_fuzz_replay>)
    else()
      gtest_discover_tests(puppy_fuzz_replay DISCOVERY_TIMEOUT 60)
    endif()
  endif()

  if(PUPPY_FUZZ)
    # Only scripts/fuzz.sh runs it, on this build.
    add_executable(puppy_fuzz_seeds ${CMAKE_SOURCE_DIR}/fuzz/MakeSeeds.cpp)
    target_compile_options(puppy_fuzz_seeds PRIVATE ${PUPPY_WARNINGS})
    puppy_link(puppy_fuzz_seeds puppy_fuzz_entries)
    foreach(entry scene:sceneFile scenario:scenarioFile query:queryAndMatcher store:storeFile)
      string(REPLACE ":" ";" parts ${entry})
      list(GET parts 0 name)
      list(GET parts 1 fn)
      add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/FuzzMain.cpp)
      target_compile_options(fuzz_${name} PRIVATE ${PUPPY_WARNINGS})
      target_compile_definitions(fuzz_${name} PRIVATE PUPPY_FUZZ_ENTRY=fuzz::${fn})
      target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
      puppy_link(fuzz_${name} puppy_fuzz_entries)
    endforeach()
  endif()
endfunction()
# The entries build on the whole program's code, defined further down the root file.
cmake_language(DEFER CALL puppy_fuzz_targets)
