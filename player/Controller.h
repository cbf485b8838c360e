#pragma once
// The player character's walking controller: turns about its own up axis and walks along its
// facing from two input axes, keeps the character pressed to the ground, drives its walking,
// running, walking-back and jumping flags, jumps on request, and reacts to the food corner,
// water and car trigger volumes of a level.
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBody.h"

class Controller : public eng::Component {
    ENG_COMPONENT(Controller)

    // The newest controller that reached its first frame; nullptr once it is gone.
    static Controller* instance();

    float inputDelay = 0.1f;      // dead zone of the forward axis
    float forwardValue = 12;      // units per second; walking and running replace it
    float rotateValue = 100;      // degrees per second at full turn input
    bool MobileControls = false;  // true: the virtual stick, false: the keyboard axes
    float speed = 3;
    eng::Ref<eng::Collider> housecolinfo;    // the last food corner entered
    eng::AssetRef<eng::AudioClip> Pickclip;  // played when the character eats

    eng::Quat TargetRotation() const { return targetRotation; }

    void Jump();
    void RunState(bool runstate);
    void OnEatFun();
    void HealthAnimFalse();
    void OnGameOver();
    void OnLevelCompleteFun();

    void onStart();
    void onTick();
    void onPhysicsTick();
    void onCollisionEnter(const eng::Collision& collision);
    void onTriggerEnter(eng::Collider& other);

private:
    void readInput();
    bool grounded() const;
    void settle();
    void walk();
    void animate(float v, float h);
    void setFlag(const char* name, bool value);

    eng::Ref<eng::Animator> anim;
    eng::Quat targetRotation;
    eng::Ref<eng::PhysicsBody> rBody;
    float forwardInput = 0;
    float turnInput = 0;
    int count = 0;
    eng::Vec3 movement{};
    float distanceToGround = 0;
    bool run = false;
    bool jump = false;
    eng::Ref<eng::Node> spawnfruit;
    eng::Ref<eng::GameObject> Fruit;
    eng::Ref<eng::Collider> FruitCol;
    int Berrycount = 0;
    int applecount = 0;
    int nutsCount = 0;
    int cheesecount = 0;
};
