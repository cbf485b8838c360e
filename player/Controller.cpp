/*
 * Moves the character in two rhythms that share the same two input values. onTick reads the axes
 * and turns the node once a frame; onPhysicsTick walks and then lets animate choose the animator
 * flags, the next step's speed and the world's gravity. With no input both call settle to hold the
 * body still. Jumps, running and eating are requested from outside through the published
 * operations, while collisions and trigger volumes clear the jump flag or schedule delayed
 * operations by name.
 */
#include "player/Controller.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "level/LevelControls.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Image.h"
#include "progress/PlayerPrefsManager.h"

namespace {

// Measured downwards from the node's own origin, so the ground test relies on that origin lying
// near the character's feet.
constexpr float kGroundRay = 0.15f;
constexpr float kJumpSpeed = 5;
constexpr float kWalkSpeed = 2;
constexpr float kRunSpeed = 5;
// Standing still, the whole world falls hard so that the character stays pressed to the ground.
constexpr eng::Vec3 kIdleGravity{0, -100, 0};
constexpr eng::Vec3 kNormalGravity{0, -9.81f, 0};

// Half the world-space height of the capsule's bounding box.
float halfBoundsHeight(const eng::CapsuleCollider& capsule) {
    // The capsule is taken to stand along the node's local up axis. With height 2, radius 0.5 and
    // scale 1 it gives 1 when upright and 0.5 when lying on its side.
    const eng::Node& n = capsule.node();
    eng::Vec3 s = n.lossyScale();
    float radius = capsule.radius * std::max(std::fabs(s.x), std::fabs(s.z));
    // A capsule shorter than its own diameter counts as a sphere, so the straight part never
    // becomes negative.
    float halfSegment = std::max(0.0f, capsule.height * std::fabs(s.y) / 2 - radius);
    eng::Vec3 axis = n.rotation() * eng::Vec3::up();
    return std::fabs(axis.y) * halfSegment + radius;
}

}  // namespace

Controller* Controller::instance() { return eng::SceneSingleton<Controller>::get(); }

void Controller::onStart() {
    // Measured once and published; grounded() uses its ray and not this value.
    if (auto* capsule = getComponent<eng::CapsuleCollider>()) distanceToGround = halfBoundsHeight(*capsule);
    anim = getComponent<eng::Animator>();
    // Turning builds on this stored facing, so it has to start from the scene's rotation or the
    // first turn would snap the character round.
    targetRotation = node().rotation();
    rBody = getComponent<eng::PhysicsBody>();
    // Without a body settle and Jump do nothing, but turning and walking still work because they
    // move the node directly.
    if (!rBody) engine().log().error("The Character needs a Rigidbody");
    forwardInput = 0;
    turnInput = 0;
}

void Controller::readInput() {
    const eng::Input& in = engine().input();
    // The values stay until the next frame, so every physics step in between works with the same
    // input.
    if (MobileControls) {
        turnInput = in.stickAxis("Horizontal");
        forwardInput = in.stickAxis("Vertical");
    } else {
        forwardInput = in.keyboardAxis("Vertical");
        turnInput = in.keyboardAxis("Horizontal");
    }
}

bool Controller::grounded() const {
    return engine().service<eng::Physics>().raycast(node().position(), -eng::Vec3::up(), kGroundRay).has_value();
}

// On the ground this wipes the body's velocity, so the character does not slide. In the air it
// pulls with the current world gravity, which animate has made much stronger if the forward axis
// is at rest.
void Controller::settle() {
    eng::PhysicsBody* body = rBody.get();
    if (!body) return;
    if (grounded()) {
        body->velocity = {};
    } else {
        // An acceleration: the force is scaled by the mass the simulation divides by.
        body->addForce(engine().service<eng::Physics>().gravity() * body->mass);
    }
}

// A character without an Animator skips the flag and keeps moving.
void Controller::setFlag(const char* name, bool value) {
    if (eng::Animator* a = anim.get()) a->setBool(name, value);
}

void Controller::onTick() {
    readInput();
    // Tests for exactly zero. The inputDelay dead zone applies to walking alone, so a slight push
    // still turns the character and changes its flags.
    if (forwardInput == 0 && turnInput == 0) {
        settle();
        setFlag("IsWalking", false);
        return;
    }
    // The stored facing wins over whatever turned the node since (the body included).
    float degrees = rotateValue * turnInput * engine().time().deltaTime;
    // Multiplying on the right turns about the character's own up axis: full input at 100 degrees
    // per second gives 2 degrees in a frame of 0.02 s. Normalizing keeps rounding errors from
    // building up over many frames.
    targetRotation = (targetRotation * eng::Quat::angleAxis(degrees, eng::Vec3::up())).normalized();
    node().setRotation(targetRotation);
}

void Controller::onPhysicsTick() {
    if (forwardInput == 0 && turnInput == 0) {
        settle();
        setFlag("IsWalking", false);
    } else {
        walk();
    }
    // After walking: the first step of a forward move still goes at the previous speed.
    animate(forwardInput, turnInput);
}

// The absolute value lets backward input pass the dead zone too. With the default delay of 0.1, an
// input of 0.05 settles the body and does not move the node. With the default speed of 12 and
// steps of 0.02 s, the first full forward step covers 0.24 units and later walking steps 0.04.
void Controller::walk() {
    if (std::fabs(forwardInput) > inputDelay)
        node().translate(node().forward() * (forwardInput * forwardValue * engine().time().fixedDeltaTime));
    else
        settle();
}

void Controller::animate(float v, float h) {
    eng::Physics& physics = engine().service<eng::Physics>();
    if (v == 0) {
        setFlag("IsWalking", false);
        setFlag("IsWalkBack", false);
        setFlag("IsRunning", false);
        setFlag("IsJumping", false);
        // This changes gravity for the whole physics world, so other falling bodies feel it too.
        physics.setGravity(kIdleGravity);
    } else if (v > 0) {
        physics.setGravity(kNormalGravity);
        // The speed chosen here is used by walk in the next physics step.
        if (run) {
            setFlag("IsRunning", true);
            forwardValue = kRunSpeed;
            setFlag("IsWalking", false);
        } else {
            setFlag("IsRunning", false);
            forwardValue = kWalkSpeed;
            setFlag("IsWalking", true);
        }
        setFlag("IsWalkBack", false);
    } else {
        // Backing up keeps the last forward speed and the running flag.
        run = false;
        // Gravity is left alone here, so backing up keeps whichever value the last standing or
        // forward step set.
        setFlag("IsWalking", false);
        setFlag("IsWalkBack", true);
        setFlag("IsJumping", false);
    }
    // Has to come after the branches, which may have cleared the flag. Turning on the spot
    // therefore shows walking, and turning while running sets both flags.
    if (h != 0) setFlag("IsWalking", true);
}

void Controller::Jump() {
    eng::PhysicsBody* body = rBody.get();
    if (!body) return;
    eng::Animator* a = anim.get();
    // One jump in the air while running; the flag says whether it was already used.
    bool allowed = grounded() || (run && a && !a->getBool("IsJumping"));
    // Without an Animator the jump flag cannot be read, so a jump in the air is refused.
    if (!allowed) return;
    setFlag("IsJumping", true);
    // Replaces the whole velocity, sideways motion included. Under normal gravity alone a speed of
    // 5 rises about 1.27 units, but under the idle gravity just 0.125.
    body->velocity = eng::Vec3::up() * kJumpSpeed;
}

// Takes effect in the next physics step with forward input. Backing up clears it, so running must
// then be requested again.
void Controller::RunState(bool runstate) { run = runstate; }

void Controller::OnEatFun() {
    if (auto* source = getComponent<eng::AudioSource>()) {
        source->clip = Pickclip;
        source->play();
    }
    // The eating pose lasts a second.
    invoke("HealthAnimFalse", 1);
}

// Acts on the level's current player, which need not be this node, and does nothing when there is
// none.
void Controller::HealthAnimFalse() {
    eng::GameObject* dog = LevelControls::currentPlayerIfAny();
    if (!dog) return;
    if (auto* a = dog->getComponent<eng::Animator>()) a->setBool("IsEating", false);
}

void Controller::OnGameOver() {
    // The character goes even when the fail panel cannot be shown.
    if (LevelControls::present()) eng::guarded(this, "OnGameOver: GameOver", [] { LevelControls::gameOver(); });
    // Stays outside the guard so that a failing panel cannot keep the character alive.
    engine().destroy(&gameObject());
}

// Does nothing, but the food corner schedules it by name.
void Controller::OnLevelCompleteFun() {}

// Any contact counts, a wall as well as the ground, and gives a runner its jump in the air back.
void Controller::onCollisionEnter(const eng::Collision&) { setFlag("IsJumping", false); }

void Controller::onTriggerEnter(eng::Collider& other) {
    eng::GameObject& volume = other.gameObject();
    if (volume.compareTag("foodCorner")) {
        housecolinfo = &other;
        // On level 0 the corner is destroyed and so works once; on level 1 it stays and each entry
        // schedules the operation again. Other levels just record the collider.
        const int level = LevelControls::currentLevel();
        if (level == 0) {
            invoke("OnLevelCompleteFun", 1);
            engine().destroy(&volume);
        } else if (level == 1) {
            invoke("OnLevelCompleteFun", 1);
        }
    } else if (volume.compareTag("water")) {
        invoke("OnGameOver", 0.5);
    } else if (volume.compareTag("cars")) {
        invoke("HealthAnimFalse", 1.2);
        // No health is taken here: the bar is read as it stands on entry, and a missing bar never
        // ends the game.
        eng::Image* health = LevelControls::healthBar();
        if (health && health->fillAmount() <= 0) invoke("OnGameOver", 1);
    }
}

// Private fields are published read-only: scenarios read them, scenes cannot set them.
ENG_DESCRIBE(Controller, t) {
    using C = Controller;
    t.singleton("instance", eng::SingletonRule::NewestStarted);
    t.field("inputDelay", &C::inputDelay);
    t.field("forwardValue", &C::forwardValue);
    t.field("rotateValue", &C::rotateValue);
    t.field("anim", &C::anim).readOnly();
    t.field("targetRotation", &C::targetRotation).readOnly();
    t.field("rBody", &C::rBody).readOnly();
    t.field("forwardInput", &C::forwardInput).readOnly();
    t.field("turnInput", &C::turnInput).readOnly();
    t.field("count", &C::count).readOnly();
    t.field("MobileControls", &C::MobileControls);
    t.field("movement", &C::movement).readOnly();
    t.field("speed", &C::speed);
    t.field("distanceToGround", &C::distanceToGround).readOnly();
    t.field("run", &C::run).readOnly();
    t.field("jump", &C::jump).readOnly();
    t.field("housecolinfo", &C::housecolinfo);
    t.field("spawnfruit", &C::spawnfruit).readOnly();
    t.field("Fruit", &C::Fruit).readOnly();
    t.field("FruitCol", &C::FruitCol).readOnly();
    t.field("Pickclip", &C::Pickclip);
    t.field("Berrycount", &C::Berrycount).readOnly();
    t.field("applecount", &C::applecount).readOnly();
    t.field("nutsCount", &C::nutsCount).readOnly();
    t.field("cheesecount", &C::cheesecount).readOnly();
    t.property<eng::Quat>("TargetRotation", &C::TargetRotation);
    // The names given to invoke above must match the ones registered here.
    t.op("Jump", &C::Jump);
    t.op("RunState", &C::RunState);
    t.op("OnEatFun", &C::OnEatFun);
    t.op("HealthAnimFalse", &C::HealthAnimFalse);
    t.op("OnGameOver", &C::OnGameOver);
    t.op("OnLevelCompleteFun", &C::OnLevelCompleteFun);
}
