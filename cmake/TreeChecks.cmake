# Checks of the tree beyond compiling it, run as tests.
#
# Every module shares one include root, so nothing in the compiler stops a file from including
# a module its target does not USE. The configure step writes each module's folder and USES
# list; the test build/includes (scripts/check-includes.py) fails on any such include.
get_property(_modules GLOBAL PROPERTY PUPPY_MODULE_NAMES)
set(_text "")
foreach(_m ${_modules})
  get_target_property(_dir ${_m} PUPPY_DIR)
  get_target_property(_uses ${_m} PUPPY_USES)
  if(NOT _uses)
    set(_uses "")
  endif()
  string(APPEND _text "${_m}\t${_dir}\t${_uses}\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/modules.txt "${_text}")
add_test(NAME build/includes COMMAND python3 scripts/check-includes.py ${CMAKE_BINARY_DIR}/modules.txt
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME build/includes-script COMMAND python3 tests/scripts/check_includes_test.py WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})

# docs/reference.md is what `puppy describe` prints from the tables: a table changed without it fails.
add_test(NAME docs/reference COMMAND bash scripts/check-reference.sh $<TARGET_FILE:puppy> WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
