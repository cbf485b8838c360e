#pragma once
// The house kit's house: the drop sounds of its loose objects, the scene-wide list of its
// lockable doors (one record per door kind), the test whether a collider is the player, and the
// player's use of a switch.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/kits/house/DoorStateChecker.h"

namespace eng {
class Collider;
}

class House : public eng::Component {
    ENG_COMPONENT(House)

    std::vector<eng::AssetRef<eng::AudioClip>> dropSounds;
    std::vector<DoorStateChecker> doors;

    // The scene's house: the first one created that is still there; nullptr when there is none.
    static House* inScene();
    static bool isPlayer(const eng::Collider& other);

    // The record of `kind`; nullptr when the list has none.
    DoorStateChecker* door(Doors kind);
    // Uses a switch as the player does: sends it "SwitchLight".
    void Interact(eng::GameObject* switchObject);

    void onCreate();
};
