/*
 * Touching, biting, killing and sinking run as one chain here. onTriggerEnter stores the touched
 * animal and its row's damage, OnAttack takes that damage off the animal's health bar, and an
 * empty bar leads to kill, which strips the animal and lets markKinds flag and pay. onTick then
 * lowers the flagged animals frame by frame. The row number in kinds is also the index into
 * hunted_, so both arrays must keep the same order and length.
 */
#include "player/Attack.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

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
    // Children are found by position, so reordering an animal's children in the scene breaks this
    // lookup. A missing node raises a fault that ends the bite before any health is taken.
    eng::Node* holder = animal.node().child(1);
    if (!holder) throw eng::Fault("missing child 1 (the health bar's holder) of " + animal.name());
    eng::Node* bar = holder->child(0);
    if (!bar) throw eng::Fault("missing health bar (child 0 of child 1) of " + animal.name());
    return bar->gameObject();
}

}  // namespace

// Kill order. Damages are single-precision on purpose: a turtle's fortieth bite leaves a sliver
// of its bar, so it dies on the forty-first.
const std::array<Attack::Kind, Attack::kKinds> Attack::kinds = {{
    {"turtle", "turtledead", nullptr, "turtleDeadcount", 0.025f, "TurtleDeadFun"},
    {"squirrel", "squirrelDead", nullptr, "squirrelDeadcount", 0.027f, "squirrelDeadFun"},
    {"frog", "frogdead", nullptr, "frogDeadcount", 0.035f, "frogDeadFun"},
    {"lobster", "lobsterdead", "isLobsterDead", "lobsterDeadcounnt", 0.035f, "lobsterDeadFun"},
    {"mouse", "mousedead", nullptr, "mouseDeadcount", 0.04f, "mouseDeadFun"},
    {"spider", "spiderdead", "isSpiderDead", "spiderDeadcount", 0.03f, "SpiderDeadFun"},
    {"snake", "snakedead", nullptr, "snakeDeadcount", 0.035f, "snakeDeadFun"},
    {"duck", "duckdead", nullptr, "DuckDeadcount", 0.03f, "DuckDeadFun"},
    {"eagle", "eagledead", "isEagleDead", "EagleDeadcount", 0.03f, "EagleDeadFun"},
    {"chicken", "chickendead", "isChickenDead", "chickenDeadcount", 0.03f, "chickenDeadFun"},
    {"rabbit", "rabbitdead", nullptr, "rabbitDeadcount", 0.03f, "RabbitDeadFun"},
}};

// A result of -1 means the object is not hunted, and onTriggerEnter then leaves the current target
// as it was.
int Attack::kindOf(const eng::GameObject& animal) {
    for (int i = 0; i < kKinds; ++i)
        if (animal.compareTag(kinds[size_t(i)].tag)) return i;
    return -1;
}

// Compares the text of the tags, not their pointers. A misspelt tag in the lists of the type
// description throws here instead of publishing a wrong row.
int Attack::kindTagged(const char* tag) {
    for (int i = 0; i < kKinds; ++i)
        if (std::string_view(kinds[size_t(i)].tag) == tag) return i;
    throw std::logic_error(std::string("no hunted kind ") + tag);
}

Attack* Attack::instance() { return eng::SceneSingleton<Attack>::get(); }

// A component without a parent gets a null anim and no fault. The bite does not use this
// reference: parentAnimator looks the Animator up again at each call.
void Attack::onStart() {
    eng::GameObject* parent = gameObject().parent();
    anim = parent ? parent->getComponent<eng::Animator>() : nullptr;
}

// Throws when the parent or its Animator is missing, so callers that must carry on wrap the call
// in eng::guarded.
eng::Animator& Attack::parentAnimator() const {
    eng::GameObject* parent = gameObject().parent();
    if (!parent) throw eng::Fault("missing parent (the character) of " + gameObject().name());
    return parent->requireComponent<eng::Animator>();
}

// Called by kill so that the pose ends with the kill and does not wait for the timer set in
// OnAttack. It is guarded because kill still has to mark the kinds and clear the target
// afterwards.
void Attack::endAttackPose() {
    eng::guarded(this, "OnAttack: end of the attack pose", [&] { parentAnimator().setBool("IsAttacking", false); });
}

void Attack::onTriggerEnter(eng::Collider& other) {
    eng::GameObject& animal = other.gameObject();
    const int kind = kindOf(animal);
    if (kind < 0) return;
    // Also while another animal is half bitten: that one keeps its bar and stays remembered.
    enemycolinfo = &other;
    // Damage and target are set together because OnAttack applies this number to whatever
    // enemycolinfo names.
    enemyDamage = kinds[size_t(kind)].damage;
    hunted_[size_t(kind)].remembered = &animal;
}

void Attack::OnAttack() {
    // The pose plays even with nothing to bite, and a character without an Animator can still do
    // damage.
    eng::guarded(this, "OnAttack: attack pose", [&] {
        parentAnimator().setBool("IsAttacking", true);
        invoke("AttackAnimFalse", kAttackPoseSeconds);
    });
    // The target stays the last hunted animal touched until another one enters or a kill clears
    // it. Without one the bite ends here as a mere pose.
    eng::Collider* hunted = enemycolinfo.get();
    if (!hunted) return;
    // AnimalAI::onTriggerStay reads this flag, so from now on animals with the player inside their
    // volume turn towards it.
    Attacked = true;
    eng::GameObject& animal = hunted->gameObject();
    eng::GameObject& bar = healthBarOf(animal);
    bar.setActive(true);
    eng::Image& health = bar.requireComponent<eng::Image>();
    // The bar itself is the health store, so each animal keeps its own damage between bites. A
    // spider loses 0.03 a bite: 33 bites leave about 0.01 of a full bar, and the 34th empties it.
    health.setFillAmount(health.fillAmount() - enemyDamage);
    if (health.fillAmount() > 0) return;
    kill(animal);
}

// Each piece the animal lacks is told and skipped; the kill itself always completes, so a
// half-built animal neither stays hunted at an empty bar nor withholds the points.
void Attack::kill(eng::GameObject& animal) {
    CoinAnimTrue();
    // The walking flag is dropped before the death flag is raised and the death state is played
    // directly.
    eng::guarded(this, "OnAttack: death animation", [&] {
        eng::Animator& a = animal.requireComponent<eng::Animator>();
        a.setBool("enemyMove", false);
        a.setBool("enemyDie", true);
        a.play("die");
    });
    // Removing AnimalAI alone would leave the agent with the last destination it was given, so the
    // agent is switched off as well.
    eng::guarded(this, "OnAttack: navigation off", [&] { animal.requireComponent<eng::NavAgent>().setEnabled(false); });
    // A collider left on the body could enter the bite volume again and make the dead animal the
    // target once more.
    eng::guarded(this, "OnAttack: body collider",
                 [&] { engine().destroy(&animal.requireComponent<eng::BoxCollider>()); });
    eng::guarded(this, "OnAttack: behaviour", [&] { engine().destroy(&animal.requireComponent<AnimalAI>()); });
    eng::guarded(this, "OnAttack: child collider", [&] {
        eng::Node* first = animal.node().child(0);
        if (!first) throw eng::Fault("missing child 0 of " + animal.name());
        engine().destroy(&first->gameObject().requireComponent<eng::BoxCollider>());
    });
    endAttackPose();
    markKinds();
    // Cleared last, after every guarded step. The next bite finds no target until another hunted
    // animal is touched, while hunted_ keeps its entries for onTick.
    enemycolinfo = nullptr;
    Attacked = false;
}

// Every kind with a remembered animal is marked, not only the one that died: the remembered
// animals are never forgotten.
void Attack::markKinds() {
    // Killing a turtle when no other kind was touched pays 50 points. Killing a frog next pays
    // 100, because the turtle is still remembered and its row is marked again.
    for (int i = 0; i < kKinds; ++i) {
        Hunted& h = hunted_[size_t(i)];
        if (!h.remembered) continue;
        h.dead = true;
        if (kinds[size_t(i)].publicFlag) h.publicFlag = true;
        CoinAnimTrue();
        coinPrefsFun();
        invoke(kinds[size_t(i)].hook, kHookSeconds);
    }
}

// OnAttack schedules this by name, so the string there and the operation registered below must
// stay the same.
void Attack::AttackAnimFalse() { parentAnimator().setBool("IsAttacking", false); }

void Attack::CoinAnimTrue() { invoke("CoinAnimFalse", kCoinSeconds); }

// Empty, but CoinAnimTrue schedules it by name, so it has to exist as an operation.
void Attack::CoinAnimFalse() {}

void Attack::coinPrefsFun() {
    eng::PrefStore& store = engine().store();
    // A store without the entry counts as 0, so the first kind paid brings Points to 50.
    store.setInt("Points", addSaturated(store.getInt("Points", 0), kPointsPerKind));
}

// A dead flag is never cleared, so whichever animal is remembered for a dead kind sinks.
void Attack::onTick() {
    // The clamp keeps the blend within one step: a frame of 0.02 s lowers an animal by 0.002
    // units, and a frame longer than a second by no more than 0.1.
    const float t = eng::clamp01(engine().time().deltaTime);
    for (const Hunted& h : hunted_) {
        if (!h.dead) continue;
        eng::GameObject* animal = h.remembered.get();
        if (!animal) continue;
        eng::Node& n = animal->node();
        const eng::Vec3 p = n.localPosition();
        n.setLocalPosition(eng::Vec3::lerp(p, p - eng::Vec3::up() * kSinkSpeed, t));
    }
}

// The data model lists each group of a kind's members in an order of its own; the names are the
// rows'. Private members are read-only.
ENG_DESCRIBE(Attack, t) {
    using A = Attack;
    // Turns tags into row numbers, so these lists can be ordered freely without touching the order
    // of kinds.
    auto each = [&](std::initializer_list<const char*> tags, auto add) {
        for (const char* tag : tags) add(size_t(kindTagged(tag)));
    };
    t.singleton("instance", eng::SingletonRule::NewestStarted);
    t.field("anim", &A::anim).readOnly();
    each({"squirrel", "frog", "turtle", "spider", "snake", "lobster", "mouse", "duck", "eagle", "chicken", "rabbit"},
         [&](size_t k) { t.property<bool>(kinds[k].deadFlag, [k](const A& a) { return a.hunted_[k].dead; }); });
    t.field("EnemyDead", &A::EnemyDead);
    each({"turtle", "squirrel", "snake", "frog", "lobster", "mouse", "spider", "duck", "eagle", "chicken", "rabbit"},
         [&](size_t k) {
             t.property<eng::Ref<eng::GameObject>>(kinds[k].tag, [k](const A& a) { return a.hunted_[k].remembered; });
         });
    t.field("enemyDamage", &A::enemyDamage).readOnly();
    t.field("enemycolinfo", &A::enemycolinfo).readOnly();
    t.field("Attacked", &A::Attacked);
    // Must list just the rows whose publicFlag is not nullptr, since that pointer becomes the
    // property's name.
    each({"spider", "lobster", "chicken", "eagle"}, [&](size_t k) {
        t.property<bool>(
             kinds[k].publicFlag, [k](const A& a) { return a.hunted_[k].publicFlag; },
             [k](A& a, bool v) { a.hunted_[k].publicFlag = v; })
            .copied();
    });
    each({"mouse", "chicken", "duck", "eagle", "spider", "squirrel", "snake", "lobster", "rabbit", "frog", "turtle"},
         [&](size_t k) {
             t.property<int>(kinds[k].deathCounter, [k](const A& a) { return a.hunted_[k].deathCount; });
         });
    t.op("OnAttack", &A::OnAttack);
    t.op("AttackAnimFalse", &A::AttackAnimFalse);
    t.op("CoinAnimTrue", &A::CoinAnimTrue);
    t.op("CoinAnimFalse", &A::CoinAnimFalse);
    t.op("coinPrefsFun", &A::coinPrefsFun);
}
