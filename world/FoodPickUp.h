#pragma once
// A food item the player's dog eats by walking into its trigger volume. The count of items
// eaten is shared by every item of the level; the fourth item completes the activity.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

class FoodPickUp : public eng::Component {
    ENG_COMPONENT(FoodPickUp)

    // Items eaten since the gameplay scene last loaded: each load of it (a restart, the next
    // level) sets it back to 0 (LevelCounts), so a level replayed in the same run needs its four
    // again. Other scenes leave it as it is.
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
