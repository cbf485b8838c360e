#pragma once
// The character kit's follow camera: keeps a fixed offset in world space from the first of its
// targets that is active in hierarchy, easing towards it, and looks at that target. The offset
// does not turn with the character, so the move axes keep their meaning on screen.
//
// It keeps the target in sight: whatever drawn solid stands between the camera and the target's
// feet or the point it looks at fades out (see Renderer::fade) over fadeSeconds, and back in once
// clear. Only while the scene is seen through this camera alone: another camera on, such as a
// cutscene's shot, shows the scene as it is.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace eng {

class Renderer;

class ThirdPersonCamera : public Component {
    ENG_COMPONENT(ThirdPersonCamera)
    // In order of preference: a level that swaps the player hides the one it replaces.
    std::vector<Ref<GameObject>> targets;
    Vec3 offset{0, 6, -6};
    float lookHeight = 0.6f;  // the point looked at, above the target's feet
    float followSpeed = 6;    // fraction of the remaining way per second; 0 jumps at once
    float fadeSeconds = 0.2f;  // to fade a blocker out, or back in; 0 at once

    // The target followed now: the first one active in hierarchy; nullptr when none is.
    GameObject* followed() const;

    // For a level that wants its own view: the offset becomes that node's local position.
    void OffsetFrom(Node* place);

    void onStart();
    void onLateTick();
    void onDeactivate();

private:
    void place(float fraction);
    bool seenThrough() const;
    // The renderers standing between the camera and `target` now, nearest first.
    std::vector<Renderer*> blockers(const GameObject& target) const;
    void clearView(float dt);
    // Faded by this camera, some perhaps back on their way in.
    std::vector<Ref<Renderer>> faded_;
};

}  // namespace eng
