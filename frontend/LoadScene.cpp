#include "frontend/LoadScene.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

// A name the build has no scene for is logged by the loader, and the current scene stays.
void LoadScene::LoadSceneName(std::string sceneName) { engine().service<eng::SceneManager>().load(sceneName); }

ENG_DESCRIBE(LoadScene, t) { t.op("LoadSceneName", &LoadScene::LoadSceneName); }
