#include "platform/kits/thirdperson/ThirdPersonMotor.h"
#include "tests/window/WindowFixture.h"

namespace puppy_window_test {
namespace {

class Touch : public WindowTest {
protected:
    // The first level, its cutscene skipped and its task closed, past the second the dog is held.
    eng::GameObject* playing() {
        start("GamePlay");
        eng::GameObject* dog = engine.find("Characters/Dogs/Dog0");
        eng::GameObject* task = engine.find("UI/Panels/Task");
        eng::GameObject* skip = engine.find("UI/SkipCutscene");
        if (!dog || !task || !skip) return nullptr;
        if (!frameUntil([&] { return skip->activeInHierarchy(); }, 100)) return nullptr;
        frame();
        click(shownAt("UI/SkipCutscene"));
        if (!frameUntil([&] { return dog->activeInHierarchy() && task->activeInHierarchy(); }, 100)) return nullptr;
        frame();
        click(shownAt("UI/Panels/Task/Close"));
        if (!frameUntil([&] { return engine.timeScale() == 1; }, 20)) return nullptr;
        frames(75);
        return dog;
    }
    void pushFinger(Uint32 type, SDL_FingerID finger, glm::vec2 at) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->window().sdl(), &w, &h);
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = SDL_GetWindowID(window->window().sdl());
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = at.x / float(w);
        e.tfinger.y = at.y / float(h);
        e.tfinger.pressure = 1;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void pushTouchMouse(Uint32 type, glm::vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window->window().sdl());
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = int(at.x);
        e.button.y = int(at.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    float vertical() { return engine.input().stickAxis("Vertical"); }
};

// One finger holds the stick up while another taps Jump: the dog jumps, the stick stays held
// through the other finger's lifting, and lets go only when its own finger does.
TEST_F(Touch, OneFingerSteersWhileAnotherTapsAButton) {
    eng::GameObject* dog = playing();
    ASSERT_NE(dog, nullptr);
    auto* motor = dog->getComponent<eng::ThirdPersonMotor>();
    ASSERT_NE(motor, nullptr);
    const glm::vec2 stick = window->canvas().stickCenter();
    const float r = window->canvas().stickRadius();
    ASSERT_GT(r, 0);
    pushFinger(SDL_FINGERDOWN, 7, stick);
    pushFinger(SDL_FINGERMOTION, 7, stick - glm::vec2(0, r));
    frame();
    EXPECT_GT(vertical(), 0.9f) << "the finger pushed the stick up";

    const glm::vec2 jump = shownAt("UI/HUD/Controls/Jump");
    pushFinger(SDL_FINGERDOWN, 8, jump);
    pushFinger(SDL_FINGERUP, 8, jump);
    frame();
    EXPECT_TRUE(motor->isJumping()) << "the other finger's tap pressed Jump";
    EXPECT_GT(vertical(), 0.9f) << "the stick stays held through the other finger's lifting";

    pushFinger(SDL_FINGERUP, 7, stick - glm::vec2(0, r));
    frame();
    EXPECT_EQ(vertical(), 0) << "its own finger lets the stick go";
}

// SDL also makes mouse events of a touch; taken as well, every tap would press twice, and a
// second finger's would press where the first one is.
TEST_F(Touch, TheMouseMadeOfATouchPressesNothing) {
    ASSERT_NE(playing(), nullptr);
    const glm::vec2 pause = shownAt("UI/HUD/Controls/Pause");
    pushTouchMouse(SDL_MOUSEBUTTONDOWN, pause);
    pushTouchMouse(SDL_MOUSEBUTTONUP, pause);
    frames(3);
    EXPECT_EQ(engine.timeScale(), 1) << "not paused by the touch's mouse";
    pushFinger(SDL_FINGERDOWN, 3, pause);
    pushFinger(SDL_FINGERUP, 3, pause);
    frames(3);
    EXPECT_EQ(engine.timeScale(), 0) << "paused by the finger itself";
}

}  // namespace
}  // namespace puppy_window_test
