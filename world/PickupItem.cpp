/*
 * Pays out a coin on the player's touch: the stored cash goes up, the earnings label follows, and
 * the model gives way to an effect and a sound. The coin's object outlives the touch because its
 * own audio source plays the clip, so the model and the volume are switched off separately first.
 */
#include "world/PickupItem.h"

#include <string>

#include "level/LevelControls.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RichText.h"
#include "platform/physics/SphereCollider.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/Saturating.h"

namespace {

constexpr double kEffectSeconds = 1;

}  // namespace

void PickupItem::onStart() { audioSource = getComponent<eng::AudioSource>(); }

void PickupItem::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // Looked up before anything changes: a coin missing a part pays nothing and stays, rather
    // than paying on every touch.
    eng::RichText& earnings = LevelControls::earnings();
    eng::GameObject& model = Coin.require();
    const eng::GameObject& effectTemplate = particle.require();
    eng::AudioSource& source = audioSource.require();
    if (!audioClip) eng::throwMissing("audioClip");
    eng::SphereCollider& volume = requireComponent<eng::SphereCollider>();

    using P = PlayerPrefsManager;
    P::setCashPref(addSaturated(P::CashPref(), CoinsCash));
    // Read back from the store, so the label shows the balance as kept rather than a sum worked
    // out here.
    earnings.text = std::to_string(P::CashPref());
    model.setActive(false);
    eng::Vec3 at = node().position() + eng::Vec3::up() * Ydistance;
    eng::GameObject* effect = engine().instantiate(effectTemplate, at, eng::Quat::identity());
    source.playOneShot(audioClip);
    // Without this, a second touch while the sound still plays would pay again.
    volume.setEnabled(false);
    // The two lifetimes are independent: with a 0.4 s clip the coin goes after 0.4 s and the
    // effect after 1 s.
    engine().destroy(&gameObject(), audioClip->length);
    engine().destroy(effect, kEffectSeconds);
}

ENG_DESCRIBE(PickupItem, t) {
    using I = PickupItem;
    t.field("audioSource", &I::audioSource).readOnly();
    t.field("audioClip", &I::audioClip);
    t.field("particle", &I::particle);
    t.field("Coin", &I::Coin);
    t.field("Ydistance", &I::Ydistance);
    t.field("CoinsCash", &I::CoinsCash);
}
