# Modules are object libraries: component types register themselves from static initialisers,
# so every object file must reach the programs, and an archive would drop the unreferenced
# ones. CMake hands an object library's objects only to a target that links it directly, so
# puppy_link links a program to the whole closure of the modules it uses.

# Nearly every source opens with the engine's core headers, whose nlohmann-json and table
# builder take longer to read than most sources take to compile: a precompiled header reads
# them once per build, with platform_core's flags, and every target that builds on core
# reuses it (puppy_precompile). The tests' own adds GoogleTest and their fixture. With
# PUPPY_PCH=OFF every source reads them itself, which also shows an include left out.
option(PUPPY_PCH "Precompile the engine's heavy headers" ON)
set(PUPPY_PCH_HEADERS <nlohmann/json.hpp> ${CMAKE_SOURCE_DIR}/platform/core/Engine.h
    ${CMAKE_SOURCE_DIR}/platform/core/TypeBuilder.h)
# SDL2's flags define _REENTRANT for whatever builds on sound or the window, and the C library
# tests it: defined everywhere, it leaves one header good for every target.
if(PUPPY_PCH)
  add_compile_definitions(_REENTRANT)
endif()
if(PUPPY_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  # ccache keeps compiles that use a precompiled header only when told that it may.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# `target` compiles with the precompiled header of `from` (platform_core's by default).
function(puppy_precompile target)
  cmake_parse_arguments(P "" "FROM" "" ${ARGN})
  if(NOT PUPPY_PCH)
    return()
  endif()
  if(NOT P_FROM)
    set(P_FROM platform_core)
  endif()
  if(target STREQUAL P_FROM)
    target_precompile_headers(${target} PRIVATE ${PUPPY_PCH_HEADERS} ${P_UNPARSED_ARGUMENTS})
  else()
    target_precompile_headers(${target} REUSE_FROM ${P_FROM})
  endif()
endfunction()

# puppy_module(name DIR folder [USES modules...] [LINKS libraries...] [NEEDS modules...] [DESKTOP paths...])
#   USES: modules whose headers it includes (their include paths and libraries come along).
#   LINKS: outside libraries it links.
#   NEEDS: modules whose objects it calls into without a USES edge (a cycle CMake refuses).
#   DESKTOP: files or subfolders of `folder` that the browser build leaves out (their web/
#   counterparts take their place). A web/ subfolder is built for the browser only.
function(puppy_module name)
  cmake_parse_arguments(M "" "DIR" "USES;LINKS;NEEDS;DESKTOP" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp)
  if(PUPPY_WEB)
    foreach(d ${M_DESKTOP})
      list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${M_DIR}/${d}(/|$)")
    endforeach()
  else()
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${M_DIR}/(.*/)?web/")
  endif()
  if(srcs)
    add_library(${name} OBJECT ${srcs})
    target_compile_options(${name} PRIVATE ${PUPPY_WARNINGS})
    # What core builds on (the store) cannot wait for core's header.
    if(name STREQUAL "platform_core" OR M_USES)
      puppy_precompile(${name})
    endif()
  else()
    # Headers only: nothing to compile, only include paths and libraries to pass on.
    add_library(${name} INTERFACE)
  endif()
  puppy_scope(${name} scope)
  target_link_libraries(${name} ${scope} ${M_LINKS})
  puppy_uses(${name} ${M_USES})
  set_property(TARGET ${name} APPEND PROPERTY PUPPY_MODULES ${M_NEEDS})
  # For the include check (cmake/TreeChecks.cmake).
  set_property(TARGET ${name} PROPERTY PUPPY_DIR ${M_DIR})
  set_property(TARGET ${name} PROPERTY PUPPY_USES ${M_USES})
  set_property(GLOBAL APPEND PROPERTY PUPPY_MODULE_NAMES ${name})
endfunction()

# How `target` passes on what it uses: PUBLIC, or INTERFACE for a headers-only module.
function(puppy_scope target out)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    set(${out} INTERFACE PARENT_SCOPE)
  else()
    set(${out} PUBLIC PARENT_SCOPE)
  endif()
endfunction()

# `target` includes the headers of `modules` and needs their objects in any program.
function(puppy_uses target)
  puppy_scope(${target} scope)
  target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} ${scope} ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY PUPPY_MODULES ${ARGN})
endfunction()

# Links `target` to `modules` and every module they use or need, each directly.
function(puppy_link target)
  set(todo ${ARGN})
  set(seen)
  while(todo)
    list(POP_FRONT todo m)
    if(m IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${m})
    get_target_property(more ${m} PUPPY_MODULES)
    if(more)
      list(APPEND todo ${more})
    endif()
  endwhile()
  target_link_libraries(${target} PRIVATE ${seen})
endfunction()
