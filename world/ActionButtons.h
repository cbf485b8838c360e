#pragma once
// The level's two shared action buttons, as the triggers and the doors use them: whoever wired a
// button last owns its click, and whoever the player leaves hides it, without asking whether
// another trigger still wants it. Only handlers added here at run time are ever removed; the
// calls configured on a button in the scene stay.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace world {

inline void showButton(eng::Button& button) { button.gameObject().setActive(true); }
inline void hideButton(eng::Button& button) { button.gameObject().setActive(false); }

// Makes `fn` of `owner` the button's only run-time click handler. A click after the owner is
// gone is a fault of that click, logged in the button's name.
template <class T>
void wireClick(eng::Button& button, T& owner, void (T::*fn)()) {
    button.removeAllListeners();
    button.addListener([self = eng::Ref<T>(&owner), fn] { (self.require().*fn)(); });
}

// The player walked out: the button goes, and with it every run-time click handler.
inline void releaseButton(eng::Button& button) {
    hideButton(button);
    button.removeAllListeners();
}

}  // namespace world
