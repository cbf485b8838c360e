#pragma once
// What the presentation components do to a model named by the scene: set one of its animator
// flags and place it. A model or animator that is not there leaves the call without effect.
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

inline void setModelFlag(eng::GameObject* model, std::string_view name, bool value) {
    if (!model) return;
    if (eng::Animator* a = model->getComponent<eng::Animator>()) a->setBool(name, value);
}

// Position and rotation in world space, in one step.
inline void placeModelAt(eng::GameObject* model, const eng::Node* place) {
    if (!model || !place) return;
    model->node().setPosition(place->position());
    model->node().setRotation(place->rotation());
}
