#pragma once
// Named input axes from the virtual stick or the keyboard, and held keys.
#include <map>
#include <set>
#include <string>

namespace eng {

class Input {
public:
    // The virtual stick's axes are set by the UI (and by scenarios).
    float stickAxis(const std::string& name) const { return get(stick_, name); }
    void setStickAxis(const std::string& name, float v) { stick_[name] = v; }
    // Keyboard axes: a held value if one was set, else from the keys ("Horizontal": left/right arrows, A/D).
    float keyboardAxis(const std::string& name) const;
    void setKeyboardAxis(const std::string& name, float v) { keyboard_[name] = v; }
    void clearKeyboardAxis(const std::string& name) { keyboard_.erase(name); }

    bool key(const std::string& name) const { return held_.count(name) > 0; }
    bool keyDown(const std::string& name) const { return pressedThisFrame_.count(name) > 0; }
    void press(const std::string& name);
    void release(const std::string& name) { held_.erase(name); }
    // Called once a frame, after the frame's ticks: presses are "down" for one frame.
    void endFrame() { pressedThisFrame_.clear(); }

    // Everything held now, for a recorder of the player's input.
    const std::map<std::string, float>& stickAxes() const { return stick_; }
    const std::map<std::string, float>& keyboardAxes() const { return keyboard_; }
    const std::set<std::string>& heldKeys() const { return held_; }
    const std::set<std::string>& keysPressedThisFrame() const { return pressedThisFrame_; }

private:
    static float get(const std::map<std::string, float>& m, const std::string& n) {
        auto it = m.find(n);
        return it == m.end() ? 0.0f : it->second;
    }
    std::map<std::string, float> stick_, keyboard_;
    std::set<std::string> held_, pressedThisFrame_;
};

}  // namespace eng
