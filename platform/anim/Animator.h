#pragma once
// A state-machine animator as the game drives it: named boolean parameters and states
// entered by name. The controller asset says which model is animated; without one the
// model stands still, but parameters and states are still kept so that scenes read the same.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace eng {

class Animator : public Component {
    ENG_COMPONENT(Animator)

    AssetRef<AnimatorController> controller;

    // A parameter never set reads false. Names are case-sensitive.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    void play(std::string state);
    const std::string& state() const { return state_; }

    // The model stops animating; parameters stay as they were.
    void removeController() { controller = nullptr; }

private:
    std::unordered_map<std::string, bool> parameters_;
    std::string state_;
};

}  // namespace eng
