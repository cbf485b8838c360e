#pragma once
// The UI canvases drawn over the scene through Dear ImGui's draw lists, and the pointers on them:
// buttons click through eng::clickButton, drag items get eng::deliverPointer, and the on-screen
// stick feeds the "Horizontal" and "Vertical" stick axes. Each finger is a pointer of its own
// (the mouse is pointer 0), so that one steers with the stick while another presses a button.
#include <cstdint>
#include <map>

#include <glm/glm.hpp>

#include "platform/core/Id.h"
#include "platform/uilayout/UiLayout.h"

namespace eng {

class Engine;

class CanvasView {
public:
    // Needs a current ImGui context drawing from the UI's font atlas (UiFonts).
    CanvasView();

    // Lays the canvases out for a window of `size` (in the units of the pointer's positions) and
    // draws them on ImGui's background list, under any ImGui window. Without a scene under it
    // (no camera) a menu gets a backdrop of its own.
    void draw(Engine& engine, glm::vec2 size, bool overScene);
    const UiLayout& layout() const { return layout_; }

    void pointerDown(Engine& engine, glm::vec2 p, int64_t pointer = 0);
    void pointerMove(Engine& engine, glm::vec2 p, int64_t pointer = 0);
    void pointerUp(Engine& engine, glm::vec2 p, int64_t pointer = 0);

    // Where the on-screen stick sits (window units); its radius is 0 when the scene has no one
    // to steer.
    glm::vec2 stickCenter() const { return stickCenter_; }
    float stickRadius() const { return stickRadius_; }

private:
    void drawText(const UiBox& box, unsigned color, bool shadow);
    void drawBox(Engine& engine, const UiBox& box);
    void drawStick();
    void setStick(Engine& engine, glm::vec2 p);

    void releaseStick(Engine& engine);

    // What a pointer that is down holds: a button it pressed, or an item it drags.
    struct Held {
        ObjectId pressed{}, dragged{};
        bool dragging = false;
        glm::vec2 at{0};
    };
    static constexpr int64_t kNoPointer = -1;

    UiLayout layout_;
    std::map<int64_t, Held> held_;
    int64_t steering_ = kNoPointer;  // the pointer on the stick
    glm::vec2 hover_{-1}, stickCenter_{0}, knob_{0};
    float stickRadius_ = 0;
};

}  // namespace eng
