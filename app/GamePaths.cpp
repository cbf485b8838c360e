#include "app/GamePaths.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace app {

namespace fs = std::filesystem;

std::string gameDataDir() {
    std::error_code ec;
#ifdef PUPPY_PACKAGED_DATA_DIR
    // A browser page finds the game's data in its data package, mounted there; a test program
    // under Node reads the source tree.
    if (fs::is_directory(PUPPY_PACKAGED_DATA_DIR "/scenes", ec)) return PUPPY_PACKAGED_DATA_DIR;
#endif
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Anywhere but in its build folder the program is an installed one, and an installed
    // program plays on its own data only: a tree that lost its scenes says so, rather than
    // playing the source tree's.
    if (ec || fs::equivalent(exe.parent_path(), PUPPY_BUILD_DIR, ec)) return PUPPY_SOURCE_DIR;
    return (exe.parent_path().parent_path() / "share" / "puppy").string();
}

std::string gameSceneDir() { return (fs::path(gameDataDir()) / "scenes").string(); }

std::string defaultSavePath() {
    fs::path dir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        dir = fs::path(xdg) / "puppy";
    else if (home && *home)
        dir = fs::path(home) / ".local" / "share" / "puppy";
    else
        throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set; give --save PATH");
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A folder that already exists leaves ec clear, so this throws just on a real failure.
    if (ec) throw std::runtime_error("cannot make the folder " + dir.string() + ": " + ec.message());
    return (dir / "progress.db").string();
}

}  // namespace app
