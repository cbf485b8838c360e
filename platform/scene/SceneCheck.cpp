// `puppy check`: every fault of a scene file, without running it: first what the file says,
// then, of a file that loads, what its components' own checks ask of the scene.
#include "platform/core/ObjectPath.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"

namespace eng {

namespace {

void askComponents(const GameObject& o, const std::string& file, std::vector<std::string>& faults) {
    for (const auto& c : o.components())
        if (c->type().sceneCheck)
            for (const auto& fault : c->type().sceneCheck(*c))
                faults.push_back(file + ": " + pathOf(&o) + ": " + c->type().name + "." + fault);
    for (int i = 0; i < o.node().childCount(); ++i) askComponents(o.node().child(i)->gameObject(), file, faults);
}

}  // namespace

std::vector<std::string> checkSceneFile(const std::string& path) {
    // Its own engine: the file's objects never meet a running game's.
    Engine scratch;
    scratch.log().setEcho(false);
    std::vector<std::string> faults;
    if (auto built = buildSceneFile(scratch, path, fileStem(path), faults, true)) {
        if (faults.empty())
            for (const GameObject* root : built->roots) askComponents(*root, path, faults);
        discardBuiltScene(scratch, *built);
    }
    return faults;
}

}  // namespace eng
