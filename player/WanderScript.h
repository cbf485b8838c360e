#pragma once
// A mouse of the cat's level: it wanders about its start point, standing (a random idle clip)
// and walking (a random walk clip, a random heading) in turns, heads home when it strayed too
// far and stops short of obstacles. Four swats of the cat's paw kill it; it vanishes 2 s
// later, and the fourth mouse to vanish in the level completes it.
#include <string>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"

class WanderScript : public eng::Component {
    ENG_COMPONENT(WanderScript)

    // Mice vanished since the gameplay scene last loaded: each load of it (a restart, a replay)
    // sets it back to 0 (LevelCounts), so a level played again can be won again. Other scenes
    // leave it as it is.
    static int MouseDeathCount;
    static constexpr int kMiceToComplete = 4;

    bool wander = true;  // false: a still prop that loops its default clip
    float gravity = 9.8f;
    eng::Ref<eng::CharacterMover> controller;
    eng::Vec3 moveDirection{};  // the fall step's velocity; only y changes
    eng::Vec3 forward{};
    float speed = 0.5f;
    eng::Ref<eng::Collider> hit;  // what the obstacle ray last struck
    eng::Vec3 raycastPoint{};
    float rayDist = 0;
    eng::Ref<eng::Node> animal;  // carries the clip player; the first child when unset
    eng::Vec3 startPos{};
    float maxDistance = 3;
    float minIdle = 1;
    float maxIdle = 10;
    float minWalk = 2;
    float maxWalk = 5;
    bool idle = false;
    float waitTime = 0;
    float timer = 0;
    float newDirection = 0;  // heading of the current walk, degrees
    bool returningHome = false;
    float distanceBetween = 0;
    std::vector<std::string> moveAnimation;
    std::vector<std::string> idleAnimation;
    std::string DeathAnimation;
    eng::Ref<eng::Slider> MouseHealthBar;
    bool Deathbool = false;  // health ran out; the next frame starts the death
    float Health = 1;
    eng::Ref<eng::ParticleSystem> BloodParticle;
    eng::AssetRef<eng::AudioClip> Hit;
    eng::Ref<eng::AudioSource> audiosource;
    bool LevelComplete = false;

    // Only as the delayed call "Death", 2 s after the death clip started.
    void Death();

    void onCreate();
    void onStart();
    void onTick();
    void onPhysicsTick();
    void onTriggerEnter(eng::Collider& other);

private:
    // Ends the current period and starts the other kind.
    void NewDecision();
    void RandomIdle();
    eng::ClipPlayer& clipPlayer() const;
    template <class F>
    void once(const char* step, F&& body);
    void tick();
    void fall();
    void startDying();
    void walk();
    void stand();
    void swat();

    std::string lastFault_;
};
