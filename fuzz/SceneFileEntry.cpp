#include <fstream>

#include "fuzz/FuzzEntries.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"

namespace fuzz {

namespace {

// Every fault names the file first, so a player or a level author knows which one to open.
void requireNamed(const std::vector<std::string>& faults, const std::string& path) {
    for (const auto& f : faults) require(f.rfind(path + ": ", 0) == 0, "a scene fault names its file first");
}

}  // namespace

void sceneFile(std::string_view bytes) {
    const std::string path = scratchDir() + "/Fuzzed Scene.json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    // As `puppy check` reads it: every fault gathered.
    requireNamed(eng::checkSceneFile(path), path);
    // As a load reads it: the first fault ends the build, and what was made so far is freed.
    eng::Engine engine;
    engine.log().setEcho(false);
    std::vector<std::string> faults;
    auto built = eng::buildSceneFile(engine, path, eng::fileStem(path), faults);
    require(built.has_value() == faults.empty(), "a scene is refused exactly when it has a fault");
    requireNamed(faults, path);
    if (built) eng::discardBuiltScene(engine, *built);
}

}  // namespace fuzz
