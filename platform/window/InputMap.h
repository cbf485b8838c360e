#pragma once
// The player's keys and gamepad as the game reads them: held keys by name (eng::Input), and
// the action keys pressing the on-screen buttons they stand for, through eng::clickButton, as
// a finger would.
#include <string>

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class Engine;

// The engine's name of an SDL scancode: "A".."Z", "Alpha0".."Alpha9", "Space", "LeftShift",
// "Escape", "LeftArrow", "F1"...; "" for keys the game has no name for.
std::string keyName(int scancode);

// The on-screen button a key stands for while it is pressed ("Attack" for F), and while it is
// let go ("Walk" for Left Shift); "" when none.
std::string buttonForKey(const std::string& key, bool down);

class InputMap {
public:
    ~InputMap();
    // True when the event was the player's keyboard or gamepad and has been passed on.
    bool handle(Engine& engine, const SDL_Event& e);

private:
    void key(Engine& engine, const std::string& name, bool down);
    _SDL_GameController* pad_ = nullptr;
};

// Clicks the first button of that name that a player could press now; false when none could.
bool clickButtonNamed(Engine& engine, const std::string& name);

}  // namespace eng
