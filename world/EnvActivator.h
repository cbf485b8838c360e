#pragma once
// Switches on, at scene start, objects that were placed inactive.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class EnvActivator : public eng::Component {
    ENG_COMPONENT(EnvActivator)

    std::vector<eng::Ref<eng::GameObject>> Env;

    void onCreate();
};
