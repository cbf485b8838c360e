#pragma once
// Shows the one activity (level) of the gameplay scene whose index is stored under "Activity".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "progress/SaveManager.h"

class ActivityManager : public eng::Component {
    ENG_COMPONENT(ActivityManager)

    // The first live activity manager of the scene; nullptr when there is none.
    static ActivityManager* Instance();

    // Root whose direct children are the activities, child i being activity i.
    eng::Ref<eng::GameObject> Activities;
    // Rebuilt from the children of Activities at initialisation.
    std::vector<eng::Ref<eng::GameObject>> Activity;
    eng::Ref<SaveManager> saveManager;

    void Init();
    void GetRefferences();
    void GetActivites();
    void NextActivity();
    // Change only the stored index; the running scene keeps its activity until the next Init.
    void NexActivityUnlock();
    void NexActivityUnlock(int i);
};
