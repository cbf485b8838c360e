#include "props/ZoneParitcles.h"

#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(ZoneParitcles, t) {
    t.field("Paritcles", &ZoneParitcles::Paritcles);
    t.field("i", &ZoneParitcles::i).readOnly();
    t.op("ActivateNextParticle", &ZoneParitcles::ActivateNextParticle);
}

// Hiding and showing the last effect again restarts it. A missing effect is passed over
// silently: the sequence still moves on.
void ZoneParitcles::ActivateNextParticle() {
    if (Paritcles.empty()) throw eng::Fault("Paritcles is empty; it needs at least one zone effect");
    const int last = int(Paritcles.size()) - 1;
    if (eng::GameObject* shown = Paritcles[size_t(i)].get()) shown->setActive(false);
    if (i < last) ++i;
    if (eng::GameObject* next = Paritcles[size_t(i)].get()) next->setActive(true);
}
