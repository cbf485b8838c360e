#pragma once
// The game in a window: one frame is the player's input, the engine's frame, then the scene
// and its UI canvas drawn and shown.
#include <memory>
#include <string>

#include "platform/window/Screenshot.h"
#include "platform/window/Window.h"

union SDL_Event;

namespace eng {

class Engine;
class CanvasView;
class HudLayer;
class InputMap;
class Inspector;
class SceneDrawer;
class SceneView;
struct SceneFrame;

class GameWindow {
public:
    // Throws NoDisplay without a display.
    GameWindow(Engine& engine, const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Hands the waiting events to the game and follows the full-screen setting; false once the
    // player closed the window or asked the game to quit.
    bool pollEvents();
    void handle(const SDL_Event& e);
    // Draws what the player sees after `dt` seconds of play, not yet shown.
    void draw(float dt);
    void show();
    Pixels pixels() const;

    Window& window() { return *window_; }
    CanvasView& canvas() { return *canvas_; }
    const SceneDrawer& drawer() const { return *drawer_; }
    const HudLayer& hud() const { return *hud_; }
    bool inspectorOpen() const { return inspectorOpen_; }

private:
    Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SceneDrawer> drawer_;
    std::unique_ptr<HudLayer> hud_;
    std::unique_ptr<SceneView> view_;
    std::unique_ptr<SceneFrame> frame_;
    std::unique_ptr<CanvasView> canvas_;
    std::unique_ptr<InputMap> input_;
    std::unique_ptr<Inspector> inspector_;
    bool inspectorOpen_ = false;
    bool open_ = true;
    bool followsScreenMode_ = true;
    bool fullScreen_ = false;  // as the window now stands
};

}  // namespace eng
