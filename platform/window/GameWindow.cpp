/*
 * Ties SDL events, the engine's state, the scene's drawing and ImGui together in one window.
 * Events go through handle, which lets an open inspector hold back presses and keys, sends
 * pointers to the canvas and leaves the rest to the input map. A draw reads the engine into one
 * reused frame, draws the scene from it, then lays the ImGui interface over the scene's image;
 * show swaps it in. HudLayer makes OpenGL calls from its constructor to its destructor, so the
 * window and its context are made first and destroyed last.
 */
#include "platform/window/GameWindow.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "platform/core/Engine.h"
#include "platform/device/QuitRequest.h"
#include "platform/device/ScreenMode.h"
#include "platform/inspector/Inspector.h"
#include "platform/uilayout/UiFonts.h"
#include "platform/window/CanvasView.h"
#include "platform/window/Gl.h"
#include "platform/window/HudLayer.h"
#include "platform/window/InputMap.h"
#include "platform/window/SceneDrawer.h"
#include "platform/sceneview/SceneView.h"

namespace eng {

GameWindow::GameWindow(Engine& engine, const WindowOptions& options)
    : engine_(engine), window_(std::make_unique<Window>(options)), followsScreenMode_(!options.fixedSize) {
    IMGUI_CHECKVERSION();
    // The UI is measured with the fonts it is drawn with: one atlas for this context and the layout.
    ImGui::CreateContext(&UiFonts::shared().atlas());
    // With no file name, ImGui neither loads nor saves its window layout on disk.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window_->sdl(), window_->glContext());
    ImGui_ImplOpenGL3_Init(kGlslVersion);
    drawer_ = std::make_unique<SceneDrawer>(options.sceneScale);
    hud_ = std::make_unique<HudLayer>();
    view_ = std::make_unique<SceneView>();
    frame_ = std::make_unique<SceneFrame>();
    canvas_ = std::make_unique<CanvasView>();
    input_ = std::make_unique<InputMap>();
    inspector_ = std::make_unique<Inspector>(engine);
}

// What is reset here goes while the OpenGL context still stands, and the ImGui backends shut down
// before the ImGui context they belong to. The window goes later, with the members.
GameWindow::~GameWindow() {
    input_.reset();
    drawer_.reset();
    hud_.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool GameWindow::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // Compared with the window's last known state, so the mode is switched only when the setting
    // changes. A window of fixed size never follows it.
    if (bool full = engine_.service<ScreenMode>().fullScreen(); followsScreenMode_ && full != fullScreen_) {
        window_->setFullScreen(full);
        fullScreen_ = full;
    }
    if (engine_.service<QuitRequest>().requested()) open_ = false;
    return open_;
}

void GameWindow::handle(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    // Asked after ImGui has seen the event; a closed inspector never holds anything back.
    bool inspectorHas = inspectorOpen_ && (ImGui::GetIO().WantCaptureMouse || ImGui::GetIO().WantCaptureKeyboard);
    // ImGui learns that the pointer is over its window only on the frame after it gets there.
    if (inspectorOpen_ && e.type == SDL_MOUSEBUTTONDOWN && inspector_->covers(float(e.button.x), float(e.button.y)))
        inspectorHas = true;
    switch (e.type) {
        case SDL_QUIT:
            open_ = false;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) open_ = false;
            return;
        case SDL_KEYDOWN:
            // The toggle does not reach the game. Repeats of a held F1 do not flip it back and
            // forth.
            if (e.key.keysym.scancode == SDL_SCANCODE_F1 && !e.key.repeat) {
                inspectorOpen_ = !inspectorOpen_;
                return;
            }
            break;
        // The mouse SDL makes of a touch is left out: the fingers come on their own, each a pointer.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !inspectorHas && e.button.which != SDL_TOUCH_MOUSEID)
                canvas_->pointerDown(engine_, {float(e.button.x), float(e.button.y)});
            return;
        case SDL_MOUSEMOTION:
            // Moves and releases go to the canvas even while the inspector has the mouse, so a
            // press begun on the canvas can still end.
            if (e.motion.which != SDL_TOUCH_MOUSEID) canvas_->pointerMove(engine_, {float(e.motion.x), float(e.motion.y)});
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                canvas_->pointerUp(engine_, {float(e.button.x), float(e.button.y)});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_->sdl(), &w, &h);
            // SDL gives touches as fractions of the window: 0.5 across a window 1280 wide is x =
            // 640, the same units as the mouse's.
            const glm::vec2 p{e.tfinger.x * float(w), e.tfinger.y * float(h)};
            // Pointer 0 is the mouse's.
            const int64_t finger = 1 + int64_t(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN && !inspectorHas) canvas_->pointerDown(engine_, p, finger);
            if (e.type == SDL_FINGERMOTION) canvas_->pointerMove(engine_, p, finger);
            if (e.type == SDL_FINGERUP) canvas_->pointerUp(engine_, p, finger);
            return;
        }
        default:
            break;
    }
    // Reached by key presses other than the F1 toggle, and by types not listed above, such as key
    // releases and gamepad events.
    if (!inspectorHas) input_->handle(engine_, e);
}

void GameWindow::draw(float dt) {
    int w = window_->pixelWidth(), h = window_->pixelHeight();
    view_->read(engine_, dt, *frame_);
    drawer_->draw(*frame_, w, h);
    // A software renderer's threads draw the scene while this one lays out the interface.
    glFlush();

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // A browser's clock is coarse: two frames may read the same time, and ImGui refuses a step of 0.
    if (ImGui::GetIO().DeltaTime <= 0) ImGui::GetIO().DeltaTime = 1e-4f;
    ImGui::NewFrame();
    // The canvas is laid out in ImGui's display units, while the scene and the final pass use w
    // and h in pixels; the two differ on a high-density screen.
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    canvas_->draw(engine_, {size.x, size.y}, frame_->hasCamera);
    if (inspectorOpen_) inspector_->draw();
    ImGui::Render();
    hud_->draw(ImGui::GetDrawData(), w, h, drawer_->image());
}

void GameWindow::show() { window_->swap(); }

Pixels GameWindow::pixels() const { return readFramebuffer(window_->pixelWidth(), window_->pixelHeight()); }

}  // namespace eng
