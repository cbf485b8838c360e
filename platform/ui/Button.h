#pragma once
// A UI button: the scene's configured click calls, then handlers added by code.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace eng {

class Button : public Component {
    ENG_COMPONENT(Button)
    EventList onClick;
    bool interactable = true;

    // A run-time click handler; a fault in it is logged in this button's name and the rest run.
    void addListener(std::function<void()> handler);
    // Removes the run-time handlers only; the calls configured in the scene stay.
    void removeAllListeners() { onClick.clearHandlers(); }
    int listeners() const { return int(onClick.handlerCount()); }
    // Runs the click list now, whether or not a player could press the button (see clickButton).
    void click() const { onClick.fire(); }
};

// Clicks the object's button as a player would. Returns "" when the click ran, otherwise the
// reason a player could not press it (and nothing runs).
std::string clickButton(GameObject& o);

}  // namespace eng
