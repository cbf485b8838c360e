/*
 * Forwards each operation to its model, resolving the reference at call time, so with no model set
 * every operation does nothing.
 */
#include "player/ModelsAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "player/ModelDriving.h"

void ModelsAnimator::Animationtrue(std::string anim) { setModelFlag(model.get(), anim, true); }

void ModelsAnimator::Animationfalse(std::string anim) { setModelFlag(model.get(), anim, false); }

void ModelsAnimator::ModelPositionAndRotation(eng::Node* DummyPosition) { placeModelAt(model.get(), DummyPosition); }

void ModelsAnimator::NullAnimator() {
    eng::GameObject* m = model.get();
    if (!m) return;
    // Only the controller is removed; the Animator component stays on the model, so later flag
    // calls still find it.
    if (auto* a = m->getComponent<eng::Animator>()) a->removeController();
}

ENG_DESCRIBE(ModelsAnimator, t) {
    using M = ModelsAnimator;
    t.field("model", &M::model);
    t.op("Animationtrue", &M::Animationtrue);
    t.op("Animationfalse", &M::Animationfalse);
    t.op("ModelPositionAndRotation", &M::ModelPositionAndRotation);
    t.op("NullAnimator", &M::NullAnimator);
}
