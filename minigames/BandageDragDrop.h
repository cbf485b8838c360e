#pragma once
// The bandage of the care level: locked until the cotton has treated the wound, then dragged
// onto the wound until the slider fills, which shows the applied bandage.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

class BandageDragDrop : public eng::Component {
    ENG_COMPONENT(BandageDragDrop)

    eng::Ref<eng::GameObject> slot;
    // Shown by the cotton when the cotton is done.
    eng::Ref<eng::GameObject> help;
    // The applied bandage on the dog picture.
    eng::Ref<eng::GameObject> bandage;
    eng::EventList events;
    eng::Ref<eng::Slider> slidebar;

    void RealPosition();
    void InvokeEvent();

    void onCreate();
    void onBeginDrag(const eng::PointerEvent& e);
    void onEndDrag(const eng::PointerEvent& e);
    void onDrag(const eng::PointerEvent& e);
    void onOverlap2D(eng::Collider2D& other);

private:
    eng::Ref<eng::UiRect> rectTransform;
    eng::Ref<eng::Canvas> canvas;
};
