/*
 * Plays a random drop sound from the house's list at the point where this object is when it
 * collides. onStart looks the house up once and starts the routine that holds warmUp true for the
 * first seconds; collisions in that time are ignored.
 */
#include "world/Pickupable.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"

ENG_DESCRIBE(Pickupable, t) {
    t.field("bh", &Pickupable::bh).readOnly();
    t.field("warmUp", &Pickupable::warmUp).readOnly();
}

void Pickupable::onStart() {
    const eng::Collider* own = getComponent<eng::Collider>();
    if (own && own->isTrigger) engine().log().info("This instance won't make sound because it's a trigger collider");
    bh = House::inScene();
    if (!bh) engine().log().error("Tarveks house class not found for Pickupable class!");
    startRoutine(warmUpRoutine(), "warmUp");
}

eng::Routine Pickupable::warmUpRoutine() {
    warmUp = true;
    co_await eng::waitSeconds(kWarmUpSeconds);
    warmUp = false;
}

void Pickupable::onCollisionEnter(const eng::Collision&) {
    if (warmUp) return;
    // Without a house there is no sound to choose from; that was told at start.
    House* house = bh.get();
    if (!house) return;
    // The last two clips of the list are never the drop sound.
    const int choices = int(house->dropSounds.size()) - 2;
    // The size is made an int before 2 is taken off, so an empty list gives -2 and ends here
    // instead of wrapping round.
    if (choices <= 0) {
        // Told once per object, as collisions can be frequent.
        if (!toldTooFewSounds_)
            engine().log().error(describe() + ": the house has " + std::to_string(house->dropSounds.size()) +
                                 " drop sounds; at least 3 are needed to make one");
        toldTooFewSounds_ = true;
        return;
    }
    // With 5 clips choices is 3, so the index is 0, 1 or 2.
    const int i = engine().random().range(0, choices);
    eng::AudioSource::playClipAtPoint(house->dropSounds[size_t(i)], node().position());
}
