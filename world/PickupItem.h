#pragma once
// A coin the player's dog collects by walking into its trigger volume: its value goes to the
// stored cash at once, and the coin stays until its sound has played.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

class PickupItem : public eng::Component {
    ENG_COMPONENT(PickupItem)

    eng::AssetRef<eng::AudioClip> audioClip;  // its length is how long the collected coin stays
    eng::Ref<eng::GameObject> particle;       // template of the collecting effect
    eng::Ref<eng::GameObject> Coin;           // the visible model
    float Ydistance = 0;                      // height of the effect above the coin
    int CoinsCash = 0;

    void onStart();
    void onTriggerEnter(eng::Collider& other);

private:
    eng::Ref<eng::AudioSource> audioSource;
};
