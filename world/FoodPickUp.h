#pragma once
// A food item the player's dog eats by walking into its trigger volume. The count of items
// eaten is shared by every item and kept for the whole run of the program; the fourth item
// completes the activity.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

class FoodPickUp : public eng::Component {
    ENG_COMPONENT(FoodPickUp)

    // Items eaten since the program started; a scene load leaves it as it is.
    static int FoodItemCheck;
    static constexpr int kItemsToComplete = 4;

    eng::AssetRef<eng::AudioClip> audioClip;
    eng::Ref<eng::GameObject> particle;  // template of the eating effect
    eng::Ref<eng::GameObject> FoodItem;  // the visible model
    float Ydistance = 0;                 // height of the effect above the item

    void onStart();
    void onTriggerEnter(eng::Collider& other);

private:
    void eat();
    eng::Ref<eng::AudioSource> audioSource;
};
