#pragma once
// Shows the level's task in its object's label each time the object is shown: the level
// controller's task for the stored activity (the objective panel's text, opened by its button).
#include "platform/core/Component.h"

class CurrentTask : public eng::Component {
    ENG_COMPONENT(CurrentTask)

    void onActivate();
};
