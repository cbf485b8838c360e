#pragma once
// A word of thanks after a purchase: a buy button calls Confirm after the screen's own purchase,
// and the note shows for a moment when the item is no longer for sale, which is how the screens
// show a purchase that went through (the price panel or the lock hides).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"

class BoughtNote : public eng::Component {
    ENG_COMPONENT(BoughtNote)

    eng::Ref<eng::GameObject> Note;
    // Shown while the browsed item is for sale.
    eng::Ref<eng::GameObject> ForSale;
    float seconds = 1.5f;

    void Confirm();
    eng::Routine ShowNote();
};
