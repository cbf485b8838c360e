/*
 * Derives keyboard axes from held keys and records new presses.
 */
#include "platform/core/Input.h"

namespace eng {

float Input::keyboardAxis(const std::string& name) const {
    if (auto it = keyboard_.find(name); it != keyboard_.end()) return it->second;
    // Opposite keys cancel to 0, and two keys for one direction still count as 1.
    auto pair = [&](const char* neg1, const char* neg2, const char* pos1, const char* pos2) {
        float v = 0;
        if (key(pos1) || key(pos2)) v += 1;
        if (key(neg1) || key(neg2)) v -= 1;
        return v;
    };
    if (name == "Horizontal") return pair("LeftArrow", "A", "RightArrow", "D");
    if (name == "Vertical") return pair("DownArrow", "S", "UpArrow", "W");
    return 0;
}

void Input::press(const std::string& name) {
    // A key already held is not a new press, so keyDown ignores repeats.
    if (held_.insert(name).second) pressedThisFrame_.insert(name);
}

}  // namespace eng
