#include "app/GamePaths.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace app {

namespace fs = std::filesystem;

std::string gameSceneDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path().parent_path() / "scenes";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return std::string(PUPPY_SOURCE_DIR) + "/scenes";
}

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
    if (ec) throw std::runtime_error("cannot make the folder " + dir.string() + ": " + ec.message());
    return (dir / "progress.db").string();
}

}  // namespace app
