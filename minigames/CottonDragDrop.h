#pragma once
// The cotton of the care level: dragged first onto the `sprete` zone, then onto the wound,
// each until the shared slider fills; then it rests in its slot and unlocks the bandage.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

class CottonDragDrop : public eng::Component {
    ENG_COMPONENT(CottonDragDrop)

    eng::Ref<eng::GameObject> slot;
    eng::Ref<eng::GameObject> sprete;
    // Its box collider starts disabled: the cotton turns it on when the `sprete` zone is done.
    eng::Ref<eng::GameObject> wound;
    eng::Ref<eng::GameObject> help;
    eng::Ref<eng::GameObject> help1;
    // The bandage drag item, locked from this component's creation until the wound is done.
    eng::Ref<eng::GameObject> bandage;
    // The used cotton's picture.
    eng::AssetRef<eng::Sprite> sprite;
    eng::Ref<eng::Slider> slidebar;
    eng::EventList events;

    void RealPosition();

    void onCreate();
    void onBeginDrag(const eng::PointerEvent& e);
    void onEndDrag(const eng::PointerEvent& e);
    void onDrag(const eng::PointerEvent& e);
    void onOverlap2D(eng::Collider2D& other);

private:
    void spreteStep();
    void woundStep();

    eng::Ref<eng::UiRect> rectTransform;
    eng::Ref<eng::Canvas> canvas;
};
