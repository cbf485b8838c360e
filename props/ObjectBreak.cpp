#include "props/ObjectBreak.h"

#include <string>

#include "level/LevelControls.h"
#include "level/SceneLookup.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RichText.h"
#include "platform/ui/NavMarker.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Renderer.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/Saturating.h"
#include "story/DialogueManager.h"

ENG_DESCRIBE(ObjectBreak, t) {
    using B = ObjectBreak;
    t.field("BreakAbaleObject", &B::BreakAbaleObject);
    t.field("BreakObject", &B::BreakObject).readOnly();
    t.field("particle", &B::particle);
    t.field("Ydistance", &B::Ydistance);
    t.field("Flower", &B::Flower);
    t.field("CoinsCash", &B::CoinsCash);
    t.field("mode", &B::mode);
}

void ObjectBreak::onTriggerEnter(eng::Collider& other) {
    if (!BreakObject && other.gameObject().compareTag("DogHand")) breakBy(Breaker::Dog);
}

void ObjectBreak::onCollisionEnter(const eng::Collision& collision) {
    // The collider can be null, so it is tested before the reference below is taken.
    if (BreakObject || !collision.collider) return;
    const eng::GameObject& hand = collision.collider->gameObject();
    if (hand.layer() == kCatHandLayer || hand.compareTag("CatHand")) breakBy(Breaker::Cat);
}

// In the order the player sees it happen; a missing piece stops the break where it is needed
// and leaves what was done before it.
void ObjectBreak::breakBy(Breaker breaker) {
    requireComponent<eng::Renderer>().setEnabled(false);
    auto& body = requireComponent<eng::PhysicsBody>();
    body.isKinematic = true;
    body.useGravity = false;
    requireComponent<eng::NavMarker>().setEnabled(false);

    if (breaker == Breaker::Dog) {
        using P = PlayerPrefsManager;
        P::setCashPref(addSaturated(P::CashPref(), CoinsCash));
        LevelControls::earnings().text = std::to_string(P::CashPref());
    }

    engine().instantiate(particle.require(), node().position() + eng::Vec3::up() * Ydistance, eng::Quat::identity());
    BreakAbaleObject->setActive(true);
    BreakObject = true;

    const int total = LevelControls::countBreak();
    if (breaker == Breaker::Cat) engine().log().info("GlassBreakCount " + std::to_string(total));

    requireComponent<eng::Collider>().setEnabled(false);
    if (mode == Mode::Vase) Flower->setActive(false);

    // Both kinds of break add to one total, but each compares it with its own threshold.
    if (total >= (breaker == Breaker::Dog ? kDogBreaksToComplete : kCatBreaksToComplete)) {
        LevelControls::activityCompleted(kCompletionSeconds);
        requireInstance(DialogueManager::instance(), "DialogueManager.instance").LoadDialogue(kCompletionLine);
    }
}
