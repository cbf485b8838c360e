#pragma once
// The UI canvases drawn over the scene through Dear ImGui's draw lists, and the pointer on them:
// buttons click through eng::clickButton, drag items get eng::deliverPointer, and the on-screen
// stick feeds the "Horizontal" and "Vertical" stick axes.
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

    void pointerDown(Engine& engine, glm::vec2 p);
    void pointerMove(Engine& engine, glm::vec2 p);
    void pointerUp(Engine& engine, glm::vec2 p);

    // Where the on-screen stick sits (window units); its radius is 0 when the scene has no one
    // to steer.
    glm::vec2 stickCenter() const { return stickCenter_; }
    float stickRadius() const { return stickRadius_; }

private:
    void drawText(const UiBox& box, unsigned color, bool shadow);
    void drawBox(Engine& engine, const UiBox& box);
    void drawStick();
    void setStick(Engine& engine, glm::vec2 p);

    UiLayout layout_;
    ObjectId pressed_{}, dragged_{};
    bool dragging_ = false, steering_ = false;
    glm::vec2 pointer_{0}, hover_{-1}, stickCenter_{0}, knob_{0};
    float stickRadius_ = 0;
};

}  // namespace eng
