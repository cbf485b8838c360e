#include "platform/physics/CharacterMover.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"

namespace eng {

ENG_DESCRIBE(CharacterMover, t) {
    t.field("radius", &CharacterMover::radius).check(positive, "a radius above 0");
    t.field("height", &CharacterMover::height).check(positive, "a height above 0");
    t.property<bool>("isGrounded", &CharacterMover::isGrounded);
}

// Colliders on a mover's object move with it instead of standing still.
void CharacterMover::onActivate() { engine().service<Physics>().moverChanged(*this); }
void CharacterMover::onDeactivate() { engine().service<Physics>().moverChanged(*this); }

void CharacterMover::move(Vec3 displacement) {
    if (!finite(displacement)) return;
    engine().service<Physics>().moveCharacter(*this, displacement);
}

bool CharacterMover::simpleMove(Vec3 velocity) {
    float dt = engine().time().deltaTime;
    Physics& physics = engine().service<Physics>();
    // Standing resets the fall; a little gravity still presses the capsule to what it stands on.
    if (grounded_) fallSpeed_ = 0;
    fallSpeed_ += physics.gravity().y * dt;
    move({velocity.x * dt, fallSpeed_ * dt, velocity.z * dt});
    return grounded_;
}

}  // namespace eng
