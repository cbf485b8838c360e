#pragma once
// Who hears of the player's clicks and pointer events, as the engine service UiWatch: a
// recorder of the session, for one. Watchers hear of a click before it runs (it may load
// another scene) and only of clicks a player could make.
#include <vector>

#include "platform/ui/PointerEvent.h"

namespace eng {

class GameObject;

class UiWatcher {
public:
    virtual void clicked(GameObject& button) = 0;
    virtual void pointer(GameObject& target, PointerPhase phase, const PointerEvent& event) = 0;

protected:
    ~UiWatcher() = default;
};

class UiWatch {
public:
    void add(UiWatcher* w) { watchers_.push_back(w); }
    void remove(UiWatcher* w) { std::erase(watchers_, w); }
    void clicked(GameObject& button) const {
        for (UiWatcher* w : watchers_) w->clicked(button);
    }
    void pointer(GameObject& target, PointerPhase phase, const PointerEvent& event) const {
        for (UiWatcher* w : watchers_) w->pointer(target, phase, event);
    }

private:
    std::vector<UiWatcher*> watchers_;
};

}  // namespace eng
