# Modules are object libraries: component types register themselves from static initialisers,
# so every object file must reach the programs, and an archive would drop the unreferenced
# ones. CMake hands an object library's objects only to a target that links it directly, so
# puppy_link links a program to the whole closure of the modules it uses.

# puppy_module(name DIR folder [USES modules...] [LINKS libraries...] [NEEDS modules...])
#   USES: modules whose headers it includes (their include paths and libraries come along).
#   LINKS: outside libraries it links.
#   NEEDS: modules whose objects it calls into without a USES edge (a cycle CMake refuses).
function(puppy_module name)
  cmake_parse_arguments(M "" "DIR" "USES;LINKS;NEEDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp)
  if(srcs)
    add_library(${name} OBJECT ${srcs})
    target_compile_options(${name} PRIVATE ${PUPPY_WARNINGS})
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
