/*
 * Two clocks drive the mouse: each physics tick advances the timer and applies the fall, while
 * each frame runs one step of standing or walking. Both steps hand over to NewDecision once the
 * timer reaches waitTime, and it flips idle and draws a new length. A swat only lowers Health and
 * raises Deathbool; the next frame starts the death, and a delayed call by name removes the mouse
 * and counts it.
 */
#include "player/WanderScript.h"

#include <cmath>
#include <cstddef>

#include "level/LevelControls.h"
#include "level/LevelCounts.h"
#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

namespace {

constexpr float kSwat = 0.25f;
constexpr float kHitVolume = 0.5f;
// At half speed a one-second death clip fills the two seconds before the mouse vanishes.
constexpr float kDeathClipSpeed = 0.5f;
constexpr double kDeathSeconds = 2;
constexpr float kCompletionSeconds = 2;

// Degrees about the vertical axis that face along `d`, in [0, 360).
float headingOf(eng::Vec3 d) {
    // x comes before z because heading 0 faces along +z. For d = (-1, 0, 0) atan2 gives -90, which
    // is returned as 270.
    float h = std::atan2(d.x, d.z) * eng::kRad2Deg;
    return h < 0 ? h + 360 : h;
}

void setClip(eng::ClipState& clip, float speed, eng::WrapMode wrap) {
    clip.speed = speed;
    clip.wrap = wrap;
}

// The list must not be empty, and the index stays in bounds only because the range excludes its
// upper end.
const std::string& pick(eng::Engine& e, const std::vector<std::string>& names) {
    return names[std::size_t(e.random().range(0, int(names.size())))];
}

}  // namespace

int WanderScript::MouseDeathCount = 0;
// Initialised for the sake of the call, which registers the counter before play starts; the
// counter is defined above it so that it is initialised first.
static const bool kCountPerLevel = LevelCounts::resetOnGameplayLoad(WanderScript::MouseDeathCount);

// Throws rather than returning null, so callers choose with care which state they change before
// calling it.
eng::ClipPlayer& WanderScript::clipPlayer() const {
    eng::ClipPlayer* player = animal ? animal->gameObject().getComponent<eng::ClipPlayer>() : nullptr;
    if (!player) eng::throwMissing("ClipPlayer on animal");
    return *player;
}

void WanderScript::onCreate() {
    engine().log().info("MouseDeathCount " + std::to_string(MouseDeathCount));
    if (!animal && node().childCount() > 0) animal = node().child(0);
    if (wander) return;
    // Still before anything that may be missing: a prop must not start wandering.
    setEnabled(false);
    if (eng::Slider* bar = MouseHealthBar.get()) bar->setValue(Health);
    eng::ClipPlayer& player = clipPlayer();
    player.play();
    setClip(player.requireClip(player.defaultClip), 1, eng::WrapMode::Loop);
}

void WanderScript::onStart() {
    eng::CharacterMover& mover = requireComponent<eng::CharacterMover>();
    // The ray starts at the node's centre line, so twice the radius leaves one radius of clearance
    // ahead of the body.
    rayDist = 2 * mover.radius;
    waitTime = 0;
    timer = 0;
    controller = &mover;
    startPos = node().position();
    node().setRotation(eng::Quat::euler(0, float(engine().random().range(0, 360)), 0));
    // An even draw between 1 and 2. NewDecision flips the result, so true here means that the
    // mouse starts by walking.
    idle = engine().random().range(1, 3) == 2;
    NewDecision();
}

void WanderScript::NewDecision() {
    // On entry idle still tells the kind of period that is ending, so a walking mouse takes this
    // branch and stops.
    if (!idle) {
        returningHome = false;
        timer = 0;
        // Must be set before RandomIdle: with no idle clips that calls back here, and idle being
        // true sends the second call to the walk branch instead of round again.
        idle = true;
        waitTime = engine().random().range(minIdle, maxIdle);
        RandomIdle();
        return;
    }
    // Looked up first: without a walk clip the mouse keeps standing as it was.
    eng::ClipPlayer& player = clipPlayer();
    if (moveAnimation.empty()) eng::throwMissing("moveAnimation clips");
    returningHome = false;
    timer = 0;
    if (distanceBetween < maxDistance) {
        newDirection = float(engine().random().range(0, 360));
    } else {
        // From a start at the origin, a mouse at (0, 0, 3) gets the offset (0, 0, -3) and so the
        // heading 180. returningHome then keeps walk() from ending this period for being too far
        // out.
        newDirection = headingOf(startPos - node().position());
        returningHome = true;
    }
    node().setRotation(eng::Quat::euler(0, newDirection, 0));
    const std::string& clip = pick(engine(), moveAnimation);
    player.crossFade(clip);
    setClip(player.requireClip(clip), 1, eng::WrapMode::Loop);
    waitTime = engine().random().range(minWalk, maxWalk);
    // Changed last, so that a fault in the lookups above leaves the mouse in its standing state.
    idle = false;
}

void WanderScript::RandomIdle() {
    // Without idle clips the standing period is skipped and a walk begins at once.
    if (idleAnimation.empty()) {
        NewDecision();
        return;
    }
    eng::ClipPlayer& player = clipPlayer();
    const std::string& clip = pick(engine(), idleAnimation);
    player.crossFade(clip);
    eng::ClipState& state = player.requireClip(clip);
    // Rewound because the same clip may be drawn twice running; playing it once lets stand()
    // notice when it has ended.
    state.time = 0;
    setClip(state, 1, eng::WrapMode::Once);
}

// Runs a step and stops its scene faults here, so the next tick tries again. Only the latest text
// is remembered, shared by the frame and physics steps, and a good run does not clear it.
// Exceptions of other types pass through.
template <class F>
void WanderScript::once(const char* step, F&& body) {
    try {
        body();
    } catch (const eng::Fault& f) {
        // A scene fault that holds every frame is told once, not at 50 lines a second.
        if (f.what() == lastFault_) return;
        lastFault_ = f.what();
        eng::reportFault(this, step, lastFault_);
    }
}

void WanderScript::onTick() {
    once("tick", [&] { tick(); });
}

void WanderScript::tick() {
    // Comes first because it sets idle, which makes this same frame stand instead of taking
    // another step.
    if (Deathbool) startDying();
    forward = node().forward();
    // Measured before the step below, since both walk() and NewDecision judge the distance by this
    // value.
    distanceBetween = eng::Vec3::distance(node().position(), startPos);
    if (idle)
        stand();
    else
        walk();
}

void WanderScript::startDying() {
    // The death is under way before its clip is looked up: a mouse without clips still goes.
    speed = 0;
    // The text must match the operation name registered at the end of the file.
    invoke("Death", kDeathSeconds);
    // Cleared before the clip lookup can throw; otherwise every later frame would schedule another
    // death.
    Deathbool = false;
    idle = true;
    eng::ClipPlayer& player = clipPlayer();
    player.crossFade(DeathAnimation);
    setClip(player.requireClip(DeathAnimation), kDeathClipSpeed, eng::WrapMode::Once);
}

void WanderScript::walk() {
    if (timer >= waitTime) {
        NewDecision();
    } else if (distanceBetween >= maxDistance && !returningHome) {
        // Running the timer out ends the walk on the next frame, when NewDecision sees the
        // distance and turns the mouse home. An obstacle below ends it the same way, without a
        // move in that frame.
        timer = waitTime;
    } else {
        eng::CharacterMover& mover = controller.require();
        // The ray's height is half the mover's, measured from the world's zero, not the node.
        const eng::Vec3 at = node().position();
        raycastPoint = {at.x, mover.height / 2, at.z};
        auto found = engine().service<eng::Physics>().raycast(raycastPoint, node().forward(), rayDist);
        hit = found ? found->collider : nullptr;
        if (found)
            timer = waitTime;
        else
            mover.simpleMove(node().forward() * speed);
    }
}

void WanderScript::stand() {
    eng::ClipPlayer& player = clipPlayer();
    // A clip is never cut short, so standing can outlast waitTime. With a wait of 4 s and clips of
    // 3 s, the first ends at 3 and another is drawn; that ends at 6 and the walk begins.
    if (player.isPlaying()) return;
    if (timer < waitTime)
        RandomIdle();
    else
        NewDecision();
}

void WanderScript::onPhysicsTick() {
    once("physics tick", [&] { fall(); });
}

void WanderScript::fall() {
    const float dt = engine().time().fixedDeltaTime;
    // Counted before the mover is needed, so periods still run out when it is missing. Both kinds
    // of period are therefore measured in physics time.
    timer += dt;
    // The fall speed grows until it reaches gravity's own number, about one second after the start
    // whatever the step length, and then stays there; landing does not reset it.
    if (moveDirection.y > -gravity) moveDirection.y -= gravity * dt;
    controller.require().move(moveDirection * dt);
}

// The type is compared for identity, so a type derived from the capsule would not count either.
void WanderScript::onTriggerEnter(eng::Collider& other) {
    // The paw's capsule alone: the paw object's box collider and every other shape do not swat.
    if (&other.type() != &eng::CapsuleCollider::typeInfo() || !other.gameObject().compareTag("CatHand")) return;
    // Ignores further hits between the fatal swat and the frame that starts the death.
    if (Deathbool) return;
    swat();
}

void WanderScript::swat() {
    eng::AudioSource& source = requireComponent<eng::AudioSource>();
    audiosource = &source;
    // A hit sound, blood or health bar that the scene left out ends the hit there, unreported.
    if (!Hit) return;
    source.clip = Hit;
    source.playOneShot(Hit, kHitVolume);
    eng::ParticleSystem* blood = BloodParticle.get();
    if (!blood) return;
    blood->gameObject().setActive(true);
    blood->play();
    // Quarters are exact in binary, so a health of 1 goes 0.75, 0.5, 0.25 and then exactly 0 on
    // the fourth swat.
    Health -= kSwat;
    eng::Slider* bar = MouseHealthBar.get();
    if (!bar) return;
    bar->setValue(Health);
    if (Health > 0) return;
    // Raised before the components are switched off, so the death goes ahead even if the collider
    // lookup below fails.
    Deathbool = true;
    bar->gameObject().setActive(false);
    source.setEnabled(false);
    requireComponent<eng::BoxCollider>().setEnabled(false);
}

void WanderScript::Death() {
    // The count is shared by all mice, so whichever mouse vanishes fourth triggers the completion.
    ++MouseDeathCount;
    engine().log().info("MouseDeathCount " + std::to_string(MouseDeathCount));
    if (MouseDeathCount >= kMiceToComplete) {
        LevelComplete = true;
        // Only the fourth: later deaths in the same play of the level do not complete it again.
        if (MouseDeathCount == kMiceToComplete) {
            eng::guarded(this, "Death: ActivityCompleted",
                         [] { LevelControls::activityCompleted(kCompletionSeconds); });
            LevelComplete = false;
        }
    }
    gameObject().setActive(false);
}

ENG_DESCRIBE(WanderScript, t) {
    using W = WanderScript;
    t.field("wander", &W::wander);
    t.field("gravity", &W::gravity);
    t.field("controller", &W::controller);
    t.field("moveDirection", &W::moveDirection);
    t.field("forward", &W::forward);
    t.field("speed", &W::speed);
    t.field("hit", &W::hit);
    t.field("raycastPoint", &W::raycastPoint);
    t.field("rayDist", &W::rayDist);
    t.field("animal", &W::animal);
    t.field("startPos", &W::startPos);
    t.field("maxDistance", &W::maxDistance);
    t.field("minIdle", &W::minIdle);
    t.field("maxIdle", &W::maxIdle);
    t.field("minWalk", &W::minWalk);
    t.field("maxWalk", &W::maxWalk);
    t.field("idle", &W::idle);
    t.field("waitTime", &W::waitTime);
    t.field("timer", &W::timer);
    t.field("newDirection", &W::newDirection);
    t.field("returningHome", &W::returningHome);
    t.field("distanceBetween", &W::distanceBetween);
    t.field("moveAnimation", &W::moveAnimation);
    t.field("idleAnimation", &W::idleAnimation);
    t.field("DeathAnimation", &W::DeathAnimation);
    t.field("MouseHealthBar", &W::MouseHealthBar);
    t.field("Deathbool", &W::Deathbool);
    t.field("Health", &W::Health);
    t.field("BloodParticle", &W::BloodParticle);
    t.field("Hit", &W::Hit);
    t.field("audiosource", &W::audiosource);
    t.staticField("MouseDeathCount", &W::MouseDeathCount);
    t.field("LevelComplete", &W::LevelComplete);
    // Registered by name because startDying schedules it by name.
    t.op("Death", &W::Death);
}
