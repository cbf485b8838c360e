/*
 * Turns touches and bite requests into damage, kills, points and sinking bodies. Touching a tagged
 * animal stores its collider, its kind's damage and a per-kind reference; OnAttack later spends
 * that stored state on the animal's health bar, so a touch must come before a bite can hurt. An
 * empty bar leads to kill, which takes the animal apart, marks kinds as dead, pays points and
 * drops the target. From then on the frame tick lowers the remembered animals of dead kinds. One
 * table of member pointers drives the tag lookup, the marking and the sinking.
 */
#include "player/Attack.h"

#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/navigation/NavAgent.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Image.h"
#include "player/AnimalAI.h"
#include "progress/Saturating.h"

namespace {

constexpr double kAttackPoseSeconds = 0.5;
constexpr double kCoinSeconds = 1;
constexpr double kHookSeconds = 5;

// Child 1 of an animal holds its health bar as its own child 0.
eng::GameObject& healthBarOf(eng::GameObject& animal) {
    eng::Node* holder = animal.node().child(1);
    if (!holder) throw eng::Fault("missing child 1 (the health bar's holder) of " + animal.name());
    eng::Node* bar = holder->child(0);
    if (!bar) throw eng::Fault("missing health bar (child 0 of child 1) of " + animal.name());
    return bar->gameObject();
}

}  // namespace

// Built on the first call and shared afterwards. The entries point to members of the class, not
// into one object, so they are applied with this->* and a new kind needs its own remembered
// reference and dead flag.
const std::array<Attack::Kind, 11>& Attack::kinds() {
    // Kill order. Damages are single-precision on purpose: a turtle's fortieth bite leaves a
    // sliver of its bar, so it dies on the forty-first.
    static const std::array<Kind, 11> table = {{
        {"turtle", &Attack::turtle, &Attack::turtledead, nullptr, 0.025f, "TurtleDeadFun"},
        {"squirrel", &Attack::squirrel, &Attack::squirrelDead, nullptr, 0.027f, "squirrelDeadFun"},
        {"frog", &Attack::frog, &Attack::frogdead, nullptr, 0.035f, "frogDeadFun"},
        {"lobster", &Attack::lobster, &Attack::lobsterdead, &Attack::isLobsterDead, 0.035f, "lobsterDeadFun"},
        {"mouse", &Attack::mouse, &Attack::mousedead, nullptr, 0.04f, "mouseDeadFun"},
        {"spider", &Attack::spider, &Attack::spiderdead, &Attack::isSpiderDead, 0.03f, "SpiderDeadFun"},
        {"snake", &Attack::snake, &Attack::snakedead, nullptr, 0.035f, "snakeDeadFun"},
        {"duck", &Attack::duck, &Attack::duckdead, nullptr, 0.03f, "DuckDeadFun"},
        {"eagle", &Attack::eagle, &Attack::eagledead, &Attack::isEagleDead, 0.03f, "EagleDeadFun"},
        {"chicken", &Attack::chicken, &Attack::chickendead, &Attack::isChickenDead, 0.03f, "chickenDeadFun"},
        {"rabbit", &Attack::rabbit, &Attack::rabbitdead, nullptr, 0.03f, "RabbitDeadFun"},
    }};
    return table;
}

// The first matching tag wins. nullptr means the object is not hunted, which is how onTriggerEnter
// ignores everything else. The returned pointer stays valid because the table is static.
const Attack::Kind* Attack::kindOf(const eng::GameObject& animal) {
    for (const Kind& k : kinds())
        if (animal.compareTag(k.tag)) return &k;
    return nullptr;
}

Attack* Attack::instance() { return eng::SceneSingleton<Attack>::get(); }

void Attack::onStart() {
    eng::GameObject* parent = gameObject().parent();
    anim = parent ? parent->getComponent<eng::Animator>() : nullptr;
}

// Looks the animator up at each call instead of using anim, and throws when the character is
// missing. OnAttack and endAttackPose therefore call it inside eng::guarded, so that a missing
// pose does not stop the bite or the kill.
eng::Animator& Attack::parentAnimator() const {
    eng::GameObject* parent = gameObject().parent();
    if (!parent) throw eng::Fault("missing parent (the character) of " + gameObject().name());
    return parent->requireComponent<eng::Animator>();
}

void Attack::endAttackPose() {
    eng::guarded(this, "OnAttack: end of the attack pose", [&] { parentAnimator().setBool("IsAttacking", false); });
}

void Attack::onTriggerEnter(eng::Collider& other) {
    eng::GameObject& animal = other.gameObject();
    const Kind* kind = kindOf(animal);
    if (!kind) return;
    // Also while another animal is half bitten: that one keeps its bar and stays remembered.
    enemycolinfo = &other;
    // Damage belongs to the last touched animal and is replaced together with the target. Touching
    // a spider after a turtle makes the next bite take 0.03 from the spider's bar.
    enemyDamage = kind->damage;
    // There is one reference per kind: a second turtle replaces the first one here, and only the
    // second can sink later.
    this->*kind->remembered = &animal;
}

// The pose comes first and is guarded on its own, so it plays even when there is nothing to bite.
// Faults from the health bar lookup below are not guarded here and leave this method.
void Attack::OnAttack() {
    eng::guarded(this, "OnAttack: attack pose", [&] {
        parentAnimator().setBool("IsAttacking", true);
        // Scheduled by operation name, so the string must match the one registered in the type
        // table. A kill ends the pose earlier through endAttackPose; the scheduled call then only
        // clears the flag again.
        invoke("AttackAnimFalse", kAttackPoseSeconds);
    });
    eng::Collider* hunted = enemycolinfo.get();
    // Nothing touched yet, or the last target was killed: the bite is a pose only.
    if (!hunted) return;
    Attacked = true;
    eng::GameObject& animal = hunted->gameObject();
    eng::GameObject& bar = healthBarOf(animal);
    bar.setActive(true);
    eng::Image& health = bar.requireComponent<eng::Image>();
    // The fill amount itself is the animal's health; no other counter exists. A full spider bar of
    // 1 has about 0.01 left after 33 bites of 0.03, and the 34th empties it.
    health.setFillAmount(health.fillAmount() - enemyDamage);
    // The fill is read back from the image, so the test holds whether the image stores a value
    // below 0 or stops at 0.
    if (health.fillAmount() > 0) return;
    kill(animal);
}

// Each piece the animal lacks is told and skipped; the kill itself always completes, so a
// half-built animal neither stays hunted at an empty bar nor withholds the points.
void Attack::kill(eng::GameObject& animal) {
    CoinAnimTrue();
    eng::guarded(this, "OnAttack: death animation", [&] {
        eng::Animator& a = animal.requireComponent<eng::Animator>();
        a.setBool("enemyMove", false);
        a.setBool("enemyDie", true);
        a.play("die");
    });
    // Switched off before the body starts to sink, since an active agent could go on moving the
    // node that onTick lowers.
    eng::guarded(this, "OnAttack: navigation off", [&] { animal.requireComponent<eng::NavAgent>().setEnabled(false); });
    eng::guarded(this, "OnAttack: body collider",
                 [&] { engine().destroy(&animal.requireComponent<eng::BoxCollider>()); });
    // Removing the behaviour ends the patrol and chase logic, which would otherwise still run on a
    // dead animal.
    eng::guarded(this, "OnAttack: behaviour", [&] { engine().destroy(&animal.requireComponent<AnimalAI>()); });
    eng::guarded(this, "OnAttack: child collider", [&] {
        eng::Node* first = animal.node().child(0);
        if (!first) throw eng::Fault("missing child 0 of " + animal.name());
        engine().destroy(&first->gameObject().requireComponent<eng::BoxCollider>());
    });
    endAttackPose();
    // Must follow the last touch's bookkeeping and uses the per-kind references, not enemycolinfo;
    // those references stay set because onTick needs them to find the bodies.
    markKinds();
    // Until another animal is touched, further bites stop after the pose and cannot kill this one
    // twice.
    enemycolinfo = nullptr;
    Attacked = false;
}

// Every kind with a remembered animal is marked, not only the one that died: the remembered
// animals are never forgotten.
void Attack::markKinds() {
    // With a turtle and a frog remembered, the death of either sets both dead flags and pays 2 *
    // 50 = 100 points. Kinds whose reference is empty are passed over.
    for (const Kind& k : kinds()) {
        if (!(this->*k.remembered)) continue;
        this->*k.dead = true;
        if (k.publicFlag) this->*k.publicFlag = true;
        CoinAnimTrue();
        coinPrefsFun();
        invoke(k.hook, kHookSeconds);
    }
}

void Attack::AttackAnimFalse() { parentAnimator().setBool("IsAttacking", false); }

void Attack::CoinAnimTrue() { invoke("CoinAnimFalse", kCoinSeconds); }

void Attack::CoinAnimFalse() {}

void Attack::coinPrefsFun() {
    eng::PrefStore& store = engine().store();
    // A missing entry counts as 0, so the first payment stores 50. The saturating sum keeps a
    // total near the integer limit from wrapping round.
    store.setInt("Points", addSaturated(store.getInt("Points", 0), kPointsPerKind));
}

// A dead flag is never cleared, so whichever animal is remembered for a dead kind sinks.
void Attack::onTick() {
    // A frame longer than a second counts as one second, which limits the drop to 0.1 units per
    // tick.
    const float t = eng::clamp01(engine().time().deltaTime);
    for (const Kind& k : kinds()) {
        if (!(this->*k.dead)) continue;
        eng::GameObject* animal = (this->*k.remembered).get();
        // The dead flag can outlast the animal, so the reference is tested each frame.
        if (!animal) continue;
        eng::Node& n = animal->node();
        const eng::Vec3 p = n.localPosition();
        // The target is taken anew from the current position, so the fall is steady rather than
        // easing out: a frame of 0.02 s lowers the body by 0.1 * 0.02 = 0.002 units.
        n.setLocalPosition(eng::Vec3::lerp(p, p - eng::Vec3::up() * kSinkSpeed, t));
    }
}

ENG_DESCRIBE(Attack, t) {
    using A = Attack;
    t.singleton("instance", eng::SingletonRule::NewestStarted);
    t.field("anim", &A::anim).readOnly();
    t.field("squirrelDead", &A::squirrelDead).readOnly();
    t.field("frogdead", &A::frogdead).readOnly();
    t.field("turtledead", &A::turtledead).readOnly();
    t.field("spiderdead", &A::spiderdead).readOnly();
    t.field("snakedead", &A::snakedead).readOnly();
    t.field("lobsterdead", &A::lobsterdead).readOnly();
    t.field("mousedead", &A::mousedead).readOnly();
    t.field("duckdead", &A::duckdead).readOnly();
    t.field("eagledead", &A::eagledead).readOnly();
    t.field("chickendead", &A::chickendead).readOnly();
    t.field("rabbitdead", &A::rabbitdead).readOnly();
    t.field("EnemyDead", &A::EnemyDead);
    t.field("turtle", &A::turtle).readOnly();
    t.field("squirrel", &A::squirrel).readOnly();
    t.field("snake", &A::snake).readOnly();
    t.field("frog", &A::frog).readOnly();
    t.field("lobster", &A::lobster).readOnly();
    t.field("mouse", &A::mouse).readOnly();
    t.field("spider", &A::spider).readOnly();
    t.field("duck", &A::duck).readOnly();
    t.field("eagle", &A::eagle).readOnly();
    t.field("chicken", &A::chicken).readOnly();
    t.field("rabbit", &A::rabbit).readOnly();
    t.field("enemyDamage", &A::enemyDamage).readOnly();
    t.field("enemycolinfo", &A::enemycolinfo).readOnly();
    t.field("Attacked", &A::Attacked);
    t.field("isSpiderDead", &A::isSpiderDead);
    t.field("isLobsterDead", &A::isLobsterDead);
    t.field("isChickenDead", &A::isChickenDead);
    t.field("isEagleDead", &A::isEagleDead);
    t.field("mouseDeadcount", &A::mouseDeadcount).readOnly();
    t.field("chickenDeadcount", &A::chickenDeadcount).readOnly();
    t.field("DuckDeadcount", &A::DuckDeadcount).readOnly();
    t.field("EagleDeadcount", &A::EagleDeadcount).readOnly();
    t.field("spiderDeadcount", &A::spiderDeadcount).readOnly();
    t.field("squirrelDeadcount", &A::squirrelDeadcount).readOnly();
    t.field("snakeDeadcount", &A::snakeDeadcount).readOnly();
    t.field("lobsterDeadcounnt", &A::lobsterDeadcounnt).readOnly();
    t.field("rabbitDeadcount", &A::rabbitDeadcount).readOnly();
    t.field("frogDeadcount", &A::frogDeadcount).readOnly();
    t.field("turtleDeadcount", &A::turtleDeadcount).readOnly();
    t.op("OnAttack", &A::OnAttack);
    t.op("AttackAnimFalse", &A::AttackAnimFalse);
    t.op("CoinAnimTrue", &A::CoinAnimTrue);
    t.op("CoinAnimFalse", &A::CoinAnimFalse);
    t.op("coinPrefsFun", &A::coinPrefsFun);
}
