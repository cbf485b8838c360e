#pragma once
// Puts an object into the mouth of the dog the player chose, and hands it over to someone
// else later; the scene's event lists call both steps.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class PickableObject : public eng::Component {
    ENG_COMPONENT(PickableObject)

    // One per dog model, by the chosen dog's index: its mouth.
    std::vector<eng::Ref<eng::Node>> Parent;
    // One per dog model: the placement and scale the object takes in that mouth.
    std::vector<eng::Ref<eng::Node>> new_pos_rot;
    eng::Ref<eng::GameObject> Object;
    eng::Ref<eng::Node> GivetoSomeOnePositoin;
    eng::Ref<eng::Node> GivetoSomeOneParent;

    void Pick();
    void GivetoSomeOne();
};
