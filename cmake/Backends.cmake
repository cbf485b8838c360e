# Libraries that the platform's backends build on, found on the machine. Each is linked only
# by the module whose backend uses it (see platform/<module>/CMakeLists.txt).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

# Physics: Bullet. Its headers are imported as system headers, so our warnings leave them alone.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Speech: espeak-ng. Only its headers are used at build time: the speech backend opens the
# library itself on first use, so a run that never speaks never loads it (nor the 30 sound
# libraries it pulls in). The browser speaks with its own synthesizer.
if(NOT PUPPY_WEB)
  pkg_check_modules(ESPEAK REQUIRED espeak-ng)
  add_library(espeak_headers INTERFACE)
  target_include_directories(espeak_headers SYSTEM INTERFACE ${ESPEAK_INCLUDE_DIRS})
  target_compile_definitions(espeak_headers INTERFACE PUPPY_ESPEAK_LIBRARY="libespeak-ng.so.1")
endif()

# Sound output: SDL2's audio (its window and input are SDL2's too).
if(NOT TARGET PkgConfig::SDL2)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
endif()

# The inspector (and the window's UI): Dear ImGui, a static library with its backends.
if(NOT TARGET PkgConfig::IMGUI)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
endif()

# Scene files: simdjson reads their text; values go on to the field tables as nlohmann JSON.
find_package(simdjson REQUIRED)
