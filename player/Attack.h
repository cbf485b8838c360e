#pragma once
// The player character's bite, on a child node of the character: its trigger volume meets the
// hunted animals, each kind known by its tag. Bites lower the last touched animal's health bar;
// an empty bar kills it (death animation, no navigation, no colliders, no behaviour), pays
// points for every kind with a remembered animal, and from then on those animals sink.
#include <array>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

class Attack : public eng::Component {
    ENG_COMPONENT(Attack)

    // The newest hunting component that reached its first frame; nullptr once it is gone.
    static Attack* instance();

    static constexpr int kPointsPerKind = 50;
    static constexpr float kSinkSpeed = 0.1f;  // units per second down the parent's vertical axis

    bool EnemyDead = false;  // kept for the scenes; nothing reads it
    // True from the first bite on a hunted animal until it dies or an animal gives up a chase.
    bool Attacked = false;

    void OnAttack();
    void AttackAnimFalse();
    void CoinAnimTrue();
    void CoinAnimFalse();
    void coinPrefsFun();

    void onStart();
    void onTick();
    void onTriggerEnter(eng::Collider& other);

private:
    // One row per hunted kind (Attack.cpp), in kill order: its tag, which also names its
    // remembered animal in the table, its members' names there, its damage and its hook.
    struct Kind {
        const char* tag;
        const char* deadFlag;
        const char* publicFlag;  // nullptr for the kinds without one
        const char* deathCounter;
        float damage;      // a fraction of a full health bar
        const char* hook;  // scheduled after a kill; no operation carries these names
    };
    static constexpr int kKinds = 11;
    static const std::array<Kind, kKinds> kinds;
    // What the component keeps of each kind, by its row.
    struct Hunted {
        eng::Ref<eng::GameObject> remembered;  // the last animal of the kind touched
        bool dead = false;
        bool publicFlag = false;  // set with `dead`, for the kinds whose row names one
        int deathCount = 0;       // nothing changes it
    };
    static int kindOf(const eng::GameObject& animal);  // the row, or -1
    static int kindTagged(const char* tag);

    eng::Animator& parentAnimator() const;
    void endAttackPose();
    void kill(eng::GameObject& animal);
    void markKinds();

    eng::Ref<eng::Animator> anim;
    std::array<Hunted, kKinds> hunted_;
    float enemyDamage = 0;
    eng::Ref<eng::Collider> enemycolinfo;
};
