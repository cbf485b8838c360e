// `puppy check`: every fault of a scene file, without running it.
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"

namespace eng {

std::vector<std::string> checkSceneFile(const std::string& path) {
    // Its own engine: the file's objects never meet a running game's.
    Engine scratch;
    scratch.log().setEcho(false);
    std::vector<std::string> faults;
    if (auto built = buildSceneFile(scratch, path, fileStem(path), faults, true)) discardBuiltScene(scratch, *built);
    return faults;
}

}  // namespace eng
