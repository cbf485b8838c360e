/*
 * Turns SDL keyboard and gamepad events into named keys, held or let go in the engine's input, and
 * into clicks on on-screen buttons. Gamepad buttons are first given key names, so both devices go
 * through the same key method. The left stick goes to the engine as two axes instead. One gamepad
 * is held at a time.
 */
#include "platform/window/InputMap.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace eng {

namespace {

// As a share of full tilt: a raw 6553 reads as 0, while 6554 passes unscaled as about 0.2.
constexpr float kPadDeadZone = 0.2f;

// Null means that the button does nothing. Both shoulders share one key, so letting go of either
// releases it.
const char* padKey(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "Space";
        case SDL_CONTROLLER_BUTTON_X:
            return "F";
        case SDL_CONTROLLER_BUTTON_B:
            return "E";
        case SDL_CONTROLLER_BUTTON_START:
            return "Escape";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "LeftShift";
        default:
            return nullptr;
    }
}

}  // namespace

// SDL numbers 1 to 9 in a row with 0 after the 9, so 0 is handled apart from the range.
// SDL_SCANCODE_3 gives "Alpha3".
std::string keyName(int scancode) {
    auto s = SDL_Scancode(scancode);
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return std::string(1, char('A' + (s - SDL_SCANCODE_A)));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return "Alpha" + std::to_string(1 + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return "F" + std::to_string(1 + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_0:
            return "Alpha0";
        case SDL_SCANCODE_SPACE:
            return "Space";
        case SDL_SCANCODE_LSHIFT:
            return "LeftShift";
        case SDL_SCANCODE_RSHIFT:
            return "RightShift";
        case SDL_SCANCODE_LCTRL:
            return "LeftControl";
        case SDL_SCANCODE_RCTRL:
            return "RightControl";
        case SDL_SCANCODE_LALT:
            return "LeftAlt";
        case SDL_SCANCODE_ESCAPE:
            return "Escape";
        case SDL_SCANCODE_RETURN:
            return "Return";
        case SDL_SCANCODE_TAB:
            return "Tab";
        case SDL_SCANCODE_BACKSPACE:
            return "Backspace";
        case SDL_SCANCODE_LEFT:
            return "LeftArrow";
        case SDL_SCANCODE_RIGHT:
            return "RightArrow";
        case SDL_SCANCODE_UP:
            return "UpArrow";
        case SDL_SCANCODE_DOWN:
            return "DownArrow";
        default:
            return "";
    }
}

// Only Left Shift names a button on release, so the other actions fire once per press.
std::string buttonForKey(const std::string& key, bool down) {
    if (key == "F") return down ? "Attack" : "";
    if (key == "E") return down ? "Action" : "";
    if (key == "Escape") return down ? "Pause" : "";
    if (key == "LeftShift") return down ? "Run" : "Walk";
    return "";
}

// An empty result from clickButton counts as a click. An object that gives anything else is passed
// over and the search goes on; after a click the remaining objects are still visited but skipped.
bool clickButtonNamed(Engine& engine, const std::string& name) {
    bool clicked = false;
    engine.forEachObject([&](GameObject& o) {
        if (clicked || o.name() != name || !o.activeInHierarchy() || !o.getComponent<Button>()) return;
        clicked = clickButton(o).empty();
    });
    return clicked;
}

InputMap::~InputMap() {
    if (pad_) SDL_GameControllerClose(pad_);
}

// The held state is set first, whether or not a button is found. A press of Escape tries "Resume",
// then "Back", then "Pause", and stops at the first click that works.
void InputMap::key(Engine& engine, const std::string& name, bool down) {
    if (down)
        engine.input().press(name);
    else
        engine.input().release(name);
    std::string button = buttonForKey(name, down);
    if (button.empty()) return;
    // Escape closes the pause panel it opened, else steps back (a page of settings, a screen); E tries the
    // second action button when the first is hidden.
    if (name == "Escape" && (clickButtonNamed(engine, "Resume") || clickButtonNamed(engine, "Back"))) return;
    if (clickButtonNamed(engine, button)) return;
    if (name == "E") clickButtonNamed(engine, "Action1");
}

bool InputMap::handle(Engine& engine, const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A repeat would click the button again while the key is held. It still counts as
            // handled.
            if (e.key.repeat) return true;
            std::string name = keyName(e.key.keysym.scancode);
            if (!name.empty()) key(engine, name, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but on removal it is an instance id, so the removal
            // below compares against the open joystick's id. Further gamepads are ignored while
            // one is open.
            if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                // A gamepad that is gone sends no more axis events, so a tilted stick would
                // otherwise keep its last value.
                engine.input().setStickAxis("Horizontal", 0);
                engine.input().setStickAxis("Vertical", 0);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's range is -32768..32767, so full tilt the negative way comes out a hair beyond
            // -1.
            float v = float(e.caxis.value) / 32767.0f;
            if (v > -kPadDeadZone && v < kPadDeadZone) v = 0;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) engine.input().setStickAxis("Horizontal", v);
            // SDL counts down as positive; the sign is turned so that up is positive.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) engine.input().setStickAxis("Vertical", -v);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* k = padKey(e.cbutton.button)) key(engine, k, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        default:
            return false;
    }
}

}  // namespace eng
