#pragma once
// Where each UI element of the live canvases sits in the window. The canvas is 1280 x 720 units
// scaled to fit the window (a 4:3 window gets a taller canvas, a wide one a wider). A rectangle
// with an offset hangs from the edges its offset points away from (x < 0 from the right, y > 0
// from the bottom, 0 from the middle); one whose size has no height takes the height of what it
// holds, with its top (or, hung from the bottom, its bottom edge) at the offset. Elements
// without one still read: labels, buttons, bars and sliders of a panel stack in a column on a
// card, coloured pictures fill their parent, and loose controls of a screen that has placed
// ones line up along its top.
//
// Over a scene (a camera draws) the cards without a place of their own float: each goes where
// it hides no control, a panel with buttons near the middle, one that only talks (the dialogue)
// near the top, and its buttons lie side by side. A talking card is as wide as a line may be and
// as tall as its text: the text wraps, then its type shrinks down to a floor, and past that the
// card shows the newest lines. Every text is wrapped and fitted here, with the lines the window
// draws; text that still does not fit is marked. A row (UiRow) lays its children side by side.
// An opaque backdrop over the whole window that takes the taps (a loading screen) is a screen of
// its own: what was drawn before it is neither seen nor reached. A veil that lets taps through
// still lies over what it hides.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/uilayout/UiFonts.h"

namespace eng {

class Engine;
class GameObject;

inline constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;

// Badge: a picture on a button (a level's lock), covering it and its label. Picture: an image
// whose sprite names a drawn shape (a padlock, a star).
enum class UiRole { Card, Backdrop, Button, Label, Bar, Slider, Badge, Picture };

struct UiBox {
    GameObject* object = nullptr;
    UiRole role = UiRole::Card;
    glm::vec2 min{0}, max{0};  // window pixels, y down
    float alpha = 1;
    bool blocksHits = true;  // false under a canvas group that lets pointer hits through
    bool onCard = false;
    // Labels and buttons: the lines shown, in canvas units, centred in the box.
    TextBlock text;
    // The text runs outside the box, or the box outside the card or screen that holds it.
    bool overflows = false;
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct UiLayout {
    float scale = 1;           // window pixels per canvas unit
    std::vector<UiBox> boxes;  // in drawing order: later ones lie on top
    // The on-screen stick, in window pixels; its radius is 0 when nobody in the scene steers by it.
    glm::vec2 stickCenter{0};
    float stickRadius = 0;
    // The topmost box under `p` that takes the pointer, or nullptr.
    const UiBox* hit(glm::vec2 p) const;
};

UiLayout layoutCanvases(Engine& engine, glm::vec2 window, bool overScene, const UiFonts& fonts = UiFonts::shared());

// Whether a backdrop's picture hides what lies under it.
bool opaque(const UiBox& backdrop);

// Whether a camera draws the scene under the canvases.
bool cameraDraws(Engine& engine);

// The label a button shows: its own text, or its children's, one line each (a child's own size
// of type kept), else its name in words ("DoubleEarnings" reads "Double Earnings").
std::string buttonLabel(const GameObject& button);

// Whether a component on the object takes pointer downs and drags (a drag item).
bool takesPointer(const GameObject& o);

}  // namespace eng
