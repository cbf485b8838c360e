#pragma once
// A care item dragged onto the dog picture: each full slider while it rests there is one
// check; after `Checks` of them it fires Events, then WaitEvents EventWait seconds later, and
// disappears. Effect objects show while it touches the dog.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

class DragDrop : public eng::Component {
    ENG_COMPONENT(DragDrop)

    eng::Ref<eng::GameObject> slot;
    eng::Ref<eng::Slider> slidebar;
    eng::EventList Events;
    eng::EventList WaitEvents;
    std::vector<eng::Ref<eng::GameObject>> Particles;
    int Checks = 0;
    float EventWait = 0;

    void RealPosition();
    eng::Routine EventsInvoke();

    void onCreate();
    void onBeginDrag(const eng::PointerEvent& e);
    void onEndDrag(const eng::PointerEvent& e);
    void onDrag(const eng::PointerEvent& e);
    void onOverlap2D(eng::Collider2D& other);
    void onOverlap2DExit(eng::Collider2D& other);

private:
    void showParticles(bool on);

    eng::Ref<eng::UiRect> rectTransform;
    eng::Ref<eng::Canvas> canvas;
    int currentchecks = 0;
};
