# Libraries that the platform's backends build on, found on the machine and linked into the
# platform library (included after it is defined).

# Physics: Bullet. Its headers are imported as system headers, so our warnings leave them alone.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(platform PUBLIC PkgConfig::BULLET)

# Speech: espeak-ng (its one header is included only by the speech backend's source).
pkg_check_modules(ESPEAK REQUIRED IMPORTED_TARGET espeak-ng)
target_link_libraries(platform PUBLIC PkgConfig::ESPEAK)

# Scene files: simdjson reads their text; values go on to the field tables as nlohmann JSON.
find_package(simdjson REQUIRED)
target_link_libraries(platform PUBLIC simdjson::simdjson)
