#pragma once
// Drives one fixed model from the scene's event lists: its animator flags, its place, and
// taking its animator controller away so that it stops animating.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ModelsAnimator : public eng::Component {
    ENG_COMPONENT(ModelsAnimator)

    eng::Ref<eng::GameObject> model;

    void Animationtrue(std::string anim);
    void Animationfalse(std::string anim);
    void ModelPositionAndRotation(eng::Node* DummyPosition);
    void NullAnimator();
};
