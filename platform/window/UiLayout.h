#pragma once
// Where each UI element of the live canvases sits in the window. The canvas is 1280 x 720 units
// scaled to fit the window. A rectangle with an offset hangs from the edges its offset points
// away from (x < 0 from the right, y > 0 from the bottom, 0 from the middle). Elements without
// one still read: labels, buttons, bars and sliders of a panel stack in a column on a card in
// the middle (at the bottom when the card only talks), coloured pictures fill their parent,
// and loose controls of a screen that has placed ones line up along its top.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Engine;
class GameObject;

inline constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;

// Badge: a picture on a button (a level's lock), covering it.
enum class UiRole { Card, Backdrop, Button, Label, Bar, Slider, Badge };

struct UiBox {
    GameObject* object = nullptr;
    UiRole role = UiRole::Card;
    glm::vec2 min{0}, max{0};  // window pixels, y down
    float alpha = 1;
    bool blocksHits = true;  // false under a canvas group that lets pointer hits through
    bool onCard = false;
};

struct UiLayout {
    float scale = 1;           // window pixels per canvas unit
    std::vector<UiBox> boxes;  // in drawing order: later ones lie on top
    // The topmost box under `p` that takes the pointer, or nullptr.
    const UiBox* hit(glm::vec2 p) const;
};

// The size in canvas units that a label's text takes when wrapped to `width`.
using MeasureText = std::function<glm::vec2(const GameObject& label, float width)>;

// Over a scene (a camera draws), a canvas's loose controls line up along the bottom, leaving the
// middle to the scene; over nothing they stack in the middle.
UiLayout layoutCanvases(Engine& engine, glm::vec2 window, const MeasureText& measure, bool overScene);

// The label a button shows: its own or its children's text, else its name in words ("DoubleEarnings"
// reads "Double Earnings").
std::string buttonLabel(const GameObject& button);

}  // namespace eng
