#pragma once
// A drop target on the care overlay that holds one drag item at its own position.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PointerEvent.h"

class ItemSlot : public eng::Component {
    ENG_COMPONENT(ItemSlot)

    eng::Ref<eng::GameObject> cotton;

    void onCreate();
    void onDrop(const eng::PointerEvent& e);

private:
    void place();
};
