#pragma once
// Stands for the dog the player chose in the scene's event lists: shows it while this
// component is active, and sets its animator flags and places it on request.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CurrentDog : public eng::Component {
    ENG_COMPONENT(CurrentDog)

    // By chosen-dog index.
    std::vector<eng::Ref<eng::GameObject>> Dogs;

    void Animationtrue(std::string anim);
    void Animationfalse(std::string anim);
    void ModelPositionAndRotation(eng::Node* DummyPosition);

    void onActivate();
    void onDeactivate();

private:
    // Looked up at each use: the choice may change while the scene runs.
    eng::GameObject* chosenDog() const;
};
