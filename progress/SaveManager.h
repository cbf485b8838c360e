#pragma once
// The gameplay scene's view of the current activity and the cash, for the activity sequence.
#include "platform/core/Component.h"

class SaveManager : public eng::Component {
    ENG_COMPONENT(SaveManager)

    // The first live save manager of the scene; nullptr when there is none.
    static SaveManager* Instance();

    // "Activity", 0 when never written.
    int Activity() const;
    void setActivity(int value);
    // "Cash" read with 0 when never written (unlike CashPref); a write adds to what is stored.
    int Cash() const;
    void setCash(int amount);
    void Init() {}
};
