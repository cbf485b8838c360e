#pragma once
// Fades a UI subtree and decides whether pointer hits and clicks reach it.
#include "platform/core/Component.h"

namespace eng {

class CanvasGroup : public Component {
    ENG_COMPONENT(CanvasGroup)
    float alpha = 1;
    // False lets pointer hits through to whatever lies under the subtree.
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace eng
