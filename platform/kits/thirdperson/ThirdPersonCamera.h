#pragma once
// The character kit's follow camera: keeps a fixed offset in world space from the first of its
// targets that is active in hierarchy, easing towards it, and looks at that target. The offset
// does not turn with the character, so the move axes keep their meaning on screen.
//
// Fields: targets, offset, lookHeight, followSpeed. Operation: OffsetFrom(node), for a level
// that wants its own view: the offset becomes that node's local position.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace eng {

class ThirdPersonCamera : public Component {
    ENG_COMPONENT(ThirdPersonCamera)
    // In order of preference: a level that swaps the player hides the one it replaces.
    std::vector<Ref<GameObject>> targets;
    Vec3 offset{0, 6, -6};
    float lookHeight = 0.6f;  // the point looked at, above the target's feet
    float followSpeed = 6;    // fraction of the remaining way per second; 0 jumps at once

    // The target followed now: the first one active in hierarchy; nullptr when none is.
    GameObject* followed() const;

    void OffsetFrom(Node* place);

    void onStart();
    void onLateTick();

private:
    void place(float fraction);
};

}  // namespace eng
