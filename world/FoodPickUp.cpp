/*
 * Handles the player's touch on a food item: the item is counted, its model is swapped for an
 * effect and a sound, and its object is removed a little later. The count is static, so the items
 * work towards one total, and the touch that reaches it completes the activity through
 * LevelControls.
 */
#include "world/FoodPickUp.h"

#include "level/LevelControls.h"
#include "level/LevelCounts.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr double kEatenItemSeconds = 1.5;
constexpr double kEffectSeconds = 1.5;

}  // namespace

int FoodPickUp::FoodItemCheck = 0;
// The initialiser is there for its call, which hands the counter over by reference during static
// initialisation.
static const bool kCountPerLevel = LevelCounts::resetOnGameplayLoad(FoodPickUp::FoodItemCheck);

void FoodPickUp::onStart() { audioSource = getComponent<eng::AudioSource>(); }

void FoodPickUp::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // With 3 eaten, this touch makes it 4 and the check below completes the activity at once; at
    // 4, further items are left uneaten.
    if (FoodItemCheck < kItemsToComplete) eat();
    // Every touch once the count is reached starts the completion again, eaten or not.
    if (FoodItemCheck == kItemsToComplete)
        LevelControls::activityCompleted(2);
}

void FoodPickUp::eat() {
    // Looked up before anything changes: an item missing a part is neither counted nor used up.
    eng::GameObject& model = FoodItem.require();
    const eng::GameObject& effectTemplate = particle.require();
    eng::AudioSource& source = audioSource.require();
    if (!audioClip) eng::throwMissing("audioClip");
    eng::SphereCollider& volume = requireComponent<eng::SphereCollider>();

    ++FoodItemCheck;
    model.setActive(false);
    eng::Vec3 at = node().position() + eng::Vec3::up() * Ydistance;
    eng::GameObject* effect = engine().instantiate(effectTemplate, at, eng::Quat::identity());
    source.playOneShot(audioClip);
    // The object lives on for 1.5 s, so its volume goes off now; otherwise walking back through it
    // would count the same item twice.
    volume.setEnabled(false);
    engine().destroy(&gameObject(), kEatenItemSeconds);
    engine().destroy(effect, kEffectSeconds);
}

ENG_DESCRIBE(FoodPickUp, t) {
    using F = FoodPickUp;
    t.field("audioSource", &F::audioSource).readOnly();
    t.staticField("FoodItemCheck", &F::FoodItemCheck);
    t.field("audioClip", &F::audioClip);
    t.field("particle", &F::particle);
    t.field("FoodItem", &F::FoodItem);
    t.field("Ydistance", &F::Ydistance);
}
