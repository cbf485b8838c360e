/*
 * Passes the op "LoadScene" on to the SceneManager service and drops its success result.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace eng {

void SceneLoader::loadScene(std::string name) { engine().service<SceneManager>().load(name); }

ENG_DESCRIBE(SceneLoader, t) { t.op("LoadScene", &SceneLoader::loadScene); }

}  // namespace eng
