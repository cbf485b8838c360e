#pragma once
// The player character's bite, on a child node of the character: its trigger volume meets the
// hunted animals, each kind known by its tag. Bites lower the last touched animal's health bar;
// an empty bar kills it (death animation, no navigation, no colliders, no behaviour), pays
// points for every kind with a remembered animal, and from then on those animals sink.
//
// Fields (table order): anim*, the eleven dead flags*, EnemyDead, the eleven remembered
// animals*, enemyDamage*, enemycolinfo*, Attacked, isSpiderDead, isLobsterDead, isChickenDead,
// isEagleDead, the eleven death counters* (* private: read-only in the table); static instance.
// Operations: OnAttack, AttackAnimFalse, CoinAnimTrue, CoinAnimFalse, coinPrefsFun.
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
    bool isSpiderDead = false;
    bool isLobsterDead = false;
    bool isChickenDead = false;
    bool isEagleDead = false;

    void OnAttack();
    void AttackAnimFalse();
    void CoinAnimTrue();
    void CoinAnimFalse();
    void coinPrefsFun();

    void onStart();
    void onTick();
    void onTriggerEnter(eng::Collider& other);

private:
    // What depends on an animal's kind; the kinds are listed in kill order.
    struct Kind {
        std::string_view tag;
        eng::Ref<eng::GameObject> Attack::*remembered;
        bool Attack::*dead;
        bool Attack::*publicFlag;  // nullptr for the kinds without one
        float damage;              // a fraction of a full health bar
        const char* hook;          // scheduled after a kill; no operation carries these names
    };
    static const std::array<Kind, 11>& kinds();
    static const Kind* kindOf(const eng::GameObject& animal);

    eng::Animator& parentAnimator() const;
    void endAttackPose();
    void kill(eng::GameObject& animal);
    void markKinds();

    eng::Ref<eng::Animator> anim;
    bool squirrelDead = false;
    bool frogdead = false;
    bool turtledead = false;
    bool spiderdead = false;
    bool snakedead = false;
    bool lobsterdead = false;
    bool mousedead = false;
    bool duckdead = false;
    bool eagledead = false;
    bool chickendead = false;
    bool rabbitdead = false;
    eng::Ref<eng::GameObject> turtle;
    eng::Ref<eng::GameObject> squirrel;
    eng::Ref<eng::GameObject> snake;
    eng::Ref<eng::GameObject> frog;
    eng::Ref<eng::GameObject> lobster;
    eng::Ref<eng::GameObject> mouse;
    eng::Ref<eng::GameObject> spider;
    eng::Ref<eng::GameObject> duck;
    eng::Ref<eng::GameObject> eagle;
    eng::Ref<eng::GameObject> chicken;
    eng::Ref<eng::GameObject> rabbit;
    float enemyDamage = 0;
    eng::Ref<eng::Collider> enemycolinfo;
    int mouseDeadcount = 0;
    int chickenDeadcount = 0;
    int DuckDeadcount = 0;
    int EagleDeadcount = 0;
    int spiderDeadcount = 0;
    int squirrelDeadcount = 0;
    int snakeDeadcount = 0;
    int lobsterDeadcounnt = 0;
    int rabbitDeadcount = 0;
    int frogDeadcount = 0;
    int turtleDeadcount = 0;
};
