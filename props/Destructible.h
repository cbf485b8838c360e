#pragma once
// A prop that shatters into loose shards when anything hits it harder than 5.5 units per second.
// The shards fly off, settle for good after 3 s, and are cleared away after `removeShards`.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"

class Destructible : public eng::Component {
    ENG_COMPONENT(Destructible)

    // A hit at exactly this relative speed leaves the prop whole.
    static constexpr float kBreakingSpeed = 5.5f;
    static constexpr double kShardsSettleSeconds = 3;

    eng::Ref<eng::GameObject> fracturedPrefab;  // template of the shattered copy
    float removeShards = 30;
    std::vector<eng::AssetRef<eng::AudioClip>> breakSound;
    eng::Ref<eng::PhysicsBody> rb;
    eng::Vec3 dir{};  // the relative velocity of the hit that broke it

    void onStart();
    void onCollisionEnter(const eng::Collision& collision);

private:
    void fracture();
    void playBreakSound(eng::Vec3 at);
};
