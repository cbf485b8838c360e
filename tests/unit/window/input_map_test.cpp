/*
 * Checks how key events become key names, button presses and keyboard axes. The fixture feeds
 * hand-made SDL events straight to InputMap::handle, without a window or SDL's queue, and its
 * buttons log their names into `clicked`. The tests then compare that log and the engine's input
 * state, with no frame run in between.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/window/InputMap.h"
#include "tests/unit/support/Fixture.h"

namespace {

TEST(KeyNames, AreTheNamesTheGameReads) {
    struct Case {
        SDL_Scancode key;
        const char* name;
    };
    // Digits of the top row read as "Alpha" plus the digit, and a key the game has no name for
    // gives an empty string, not null.
    for (const Case& c : std::vector<Case>{{SDL_SCANCODE_A, "A"},
                                           {SDL_SCANCODE_W, "W"},
                                           {SDL_SCANCODE_Z, "Z"},
                                           {SDL_SCANCODE_SPACE, "Space"},
                                           {SDL_SCANCODE_LSHIFT, "LeftShift"},
                                           {SDL_SCANCODE_ESCAPE, "Escape"},
                                           {SDL_SCANCODE_LEFT, "LeftArrow"},
                                           {SDL_SCANCODE_DOWN, "DownArrow"},
                                           {SDL_SCANCODE_1, "Alpha1"},
                                           {SDL_SCANCODE_0, "Alpha0"},
                                           {SDL_SCANCODE_F1, "F1"},
                                           {SDL_SCANCODE_F12, "F12"},
                                           {SDL_SCANCODE_CAPSLOCK, ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::keyName(c.key), c.name);
    }
}

class ActionKeys : public puppy_test::EngineTest {
protected:
    // The listener holds its own copy of the name, so the log shows which button fired and in what
    // order.
    eng::Button* button(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject* o = object(name, parent);
        auto* b = add<eng::Button>(o);
        b->addListener([this, name] { clicked.push_back(name); });
        return b;
    }
    // Just the type and the scancode are filled in, so the mapping must work from those two. The
    // map must also report the event as handled, on release as well as on press.
    void key(SDL_Scancode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = k;
        EXPECT_TRUE(map.handle(engine, e));
    }
    eng::InputMap map;
    std::vector<std::string> clicked;
};

// Shift presses two buttons: Run as it goes down and Walk as it comes up. F presses Attack on the
// way down, and its release adds nothing to the log.
TEST_F(ActionKeys, PressTheButtonsTheyStandForAsAFingerWould) {
    button("Attack");
    button("Run");
    button("Walk");
    button("Pause");
    key(SDL_SCANCODE_F, true);
    key(SDL_SCANCODE_F, false);
    key(SDL_SCANCODE_LSHIFT, true);
    key(SDL_SCANCODE_LSHIFT, false);
    key(SDL_SCANCODE_ESCAPE, true);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Attack", "Run", "Walk", "Pause"}));
    EXPECT_TRUE(engine.input().key("Escape")) << "the key is held for whoever reads it";
}

// With both buttons showing, Escape goes to Resume alone; once the panel is inactive the same key
// falls back to Pause.
TEST_F(ActionKeys, EscapeResumesFromThePausePanelAndHiddenButtonsAreNotPressed) {
    button("Pause");
    eng::GameObject* panel = object("PausePanel");
    button("Resume", panel);
    key(SDL_SCANCODE_ESCAPE, true);
    key(SDL_SCANCODE_ESCAPE, false);
    panel->setActive(false);
    key(SDL_SCANCODE_ESCAPE, true);
    key(SDL_SCANCODE_ESCAPE, false);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Resume", "Pause"}));
    button("Attack")->interactable = false;
    key(SDL_SCANCODE_F, true);
    // The log still holds just Resume and Pause: a button that is not interactable ignores its
    // key.
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(ActionKeys, ArrowsAndLettersHoldTheKeyboardAxes) {
    key(SDL_SCANCODE_UP, true);
    key(SDL_SCANCODE_A, true);
    EXPECT_EQ(engine.input().keyboardAxis("Vertical"), 1);
    EXPECT_EQ(engine.input().keyboardAxis("Horizontal"), -1);
    key(SDL_SCANCODE_UP, false);
    EXPECT_EQ(engine.input().keyboardAxis("Vertical"), 0);
}

}  // namespace
