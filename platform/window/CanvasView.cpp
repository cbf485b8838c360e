/*
 * Draws the laid-out UI boxes with ImGui and turns pointer positions into clicks, drags and stick
 * axes. draw lays the canvases out afresh and stores the result in layout_; the pointer methods
 * test against that stored layout, so they act on what was last laid out. A pointer that goes down
 * gets an entry in held_, which its moves update and its release removes, while steering_ names
 * the one pointer that owns the stick. Held objects are kept by handle and looked up again at each
 * event, since they may be gone by then.
 */
#include "platform/window/CanvasView.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {

unsigned rgba(glm::vec4 c, float alpha = 1) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}
ImVec2 im(glm::vec2 v) { return {v.x, v.y}; }
glm::vec4 col(Color c) { return {c.r, c.g, c.b, c.a}; }

// An enabled RichText wins over a Text on the same object. The colour is written only when a label
// is found, so callers must test the result before they read it; the string still belongs to the
// component.
const std::string* labelOf(const GameObject& o, glm::vec4* color) {
    if (auto* t = o.getComponent<RichText>(); t && t->enabled()) return *color = col(t->color), &t->text;
    if (auto* t = o.getComponent<Text>(); t && t->enabled()) return *color = col(t->color), &t->text;
    return nullptr;
}

constexpr float kPi = 3.14159265f;

// The pictures a sprite may name, drawn in the box from a few shapes.
void drawShape(const std::string& shape, ImVec2 lo, ImVec2 hi, glm::vec4 tint, float a) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    ImVec2 c((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
    // Half the shorter side, so a shape keeps its proportions in the middle of an oblong box: 200
    // x 100 gives s = 50. A name that matches no branch draws nothing.
    float s = std::min(hi.x - lo.x, hi.y - lo.y) / 2;
    if (shape == "padlock") {
        // The shackle over the body.
        float body = s * 0.62f;
        ImVec2 top(c.x, c.y - body * 0.15f);
        // With y pointing down, the angles from pi to 2 pi run over the top, which makes the arc
        // an upright shackle.
        dl->PathArcTo(top, body * 0.62f, kPi, 2 * kPi, 16);
        dl->PathStroke(rgba({0.95f, 0.9f, 0.75f, 1}, a), 0, body * 0.26f);
        dl->AddRectFilled(ImVec2(c.x - body, top.y), ImVec2(c.x + body, c.y + body * 0.95f), rgba(tint, a),
                          body * 0.2f);
        dl->AddCircleFilled(ImVec2(c.x, top.y + body * 0.5f), body * 0.17f, rgba({0.35f, 0.22f, 0.05f, 1}, a));
    } else if (shape == "star") {
        ImVec2 points[10];
        for (int i = 0; i < 10; ++i) {
            // Even points are tips and odd ones the notches between them, 36 degrees apart,
            // starting straight up at -90 degrees.
            float r = i % 2 ? s * 0.42f : s * 0.95f, t = -kPi / 2 + float(i) * kPi / 5;
            points[i] = ImVec2(c.x + r * std::cos(t), c.y + r * std::sin(t));
        }
        for (int i = 0; i < 10; i += 2) {
            // One fan of triangles, point by point: a convex fill would round the star off.
            dl->AddTriangleFilled(c, points[i], points[(i + 1) % 10], rgba(tint, a));
            // (i + 9) % 10 is the notch before the tip without going below zero: tip 0 takes point
            // 9 here and point 1 above.
            dl->AddTriangleFilled(c, points[(i + 9) % 10], points[i], rgba(tint, a));
        }
    } else if (shape == "coin") {
        dl->AddCircleFilled(c, s * 0.9f, rgba({0.8f, 0.55f, 0.1f, 1}, a), 32);
        dl->AddCircleFilled(c, s * 0.74f, rgba(tint, a), 32);
        dl->AddCircle(c, s * 0.5f, rgba({0.8f, 0.55f, 0.1f, 1}, a), 32, s * 0.1f);
    } else if (shape == "paw") {
        // The pad and four toes.
        auto ellipse = [&](ImVec2 at, ImVec2 radius) {
            ImVec2 points[24];
            for (int i = 0; i < 24; ++i) {
                float t = float(i) * 2 * kPi / 24;
                points[i] = ImVec2(at.x + radius.x * std::cos(t), at.y + radius.y * std::sin(t));
            }
            dl->AddConvexPolyFilled(points, 24, rgba(tint, a));
        };
        ellipse(ImVec2(c.x, c.y + s * 0.28f), ImVec2(s * 0.42f, s * 0.36f));
        const float toes[4][2] = {{-0.55f, -0.12f}, {-0.2f, -0.5f}, {0.2f, -0.5f}, {0.55f, -0.12f}};
        for (const auto& t : toes) ellipse(ImVec2(c.x + t[0] * s, c.y + t[1] * s), ImVec2(s * 0.17f, s * 0.22f));
    } else if (shape == "panel") {
        // The corner is never rounder than half the height: a panel 30 pixels high gets 15, one of
        // 100 gets 22.
        float r = std::min(22.0f, (hi.y - lo.y) / 2);
        dl->AddRectFilled(lo, hi, rgba(tint, a), r);
        dl->AddRect(lo, hi, rgba({1, 0.8f, 0.5f, 0.8f}, a), r, 0, std::max(2.0f, r * 0.12f));
    } else if (shape == "tick") {
        dl->AddCircleFilled(c, s * 0.9f, rgba(tint, a), 32);
        ImVec2 tick[3] = {ImVec2(c.x - s * 0.45f, c.y), ImVec2(c.x - s * 0.1f, c.y + s * 0.35f),
                          ImVec2(c.x + s * 0.48f, c.y - s * 0.35f)};
        dl->AddPolyline(tick, 3, rgba({1, 1, 1, 1}, a), 0, s * 0.2f);
    }
}

// The tint for an image whose colour was left at the default Color{}; a colour set on the image
// replaces it.
glm::vec4 shapeColor(const std::string& shape) {
    if (shape == "padlock") return {1, 0.82f, 0.3f, 1};
    if (shape == "tick") return {0.3f, 0.7f, 0.3f, 1};
    if (shape == "paw") return {0.55f, 0.32f, 0.15f, 1};
    if (shape == "panel") return {0.22f, 0.13f, 0.07f, 0.6f};  // a dark plaque: white labels stand out on it
    return {1, 0.8f, 0.2f, 1};                                 // gold, for stars and coins
}

}  // namespace

CanvasView::CanvasView() { ImGui::GetIO().FontDefault = UiFonts::shared().small(); }

void CanvasView::drawText(const UiBox& box, unsigned color, bool shadow) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    const UiFonts& fonts = UiFonts::shared();
    float k = layout_.scale;
    // The text block is centred on the box both ways. Its sizes are in canvas units, so each is
    // multiplied by the scale, while the box is already in window pixels.
    float y = box.center().y - box.text.size().y * k / 2;
    for (const TextLine& l : box.text.lines) {
        float x = box.center().x - l.width * k / 2;
        for (const TextPiece& p : l.pieces) {
            unsigned c = p.color ? rgba(*p.color, box.alpha) : color;
            // A piece of smaller type is pushed down by what it lacks of the line's height, so
            // pieces of mixed sizes end on the same lower edge instead of hanging from the top.
            float top = y + (l.height - p.size * UiFonts::kLineSpacing) * k;
            ImFont* font = fonts.font(p.bold);
            if (shadow)
                dl->AddText(font, p.size * k, ImVec2(x + 2 * k, top + 2 * k), rgba({0, 0, 0, 0.45f}, box.alpha),
                            p.text.c_str());
            dl->AddText(font, p.size * k, ImVec2(x, top), c, p.text.c_str());
            x += p.width * k;
        }
        y += l.height * k;
    }
}

void CanvasView::drawBox(Engine& engine, const UiBox& box) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    float k = layout_.scale, a = box.alpha;
    ImVec2 lo = im(box.min), hi = im(box.max);
    GameObject& o = *box.object;
    switch (box.role) {
        case UiRole::Card:
            dl->AddRectFilled(ImVec2(lo.x + 6 * k, lo.y + 8 * k), ImVec2(hi.x + 6 * k, hi.y + 8 * k),
                              rgba({0, 0, 0, 0.25f}, a), 22 * k);
            dl->AddRectFilled(lo, hi, rgba({1, 0.97f, 0.9f, 0.96f}, a), 22 * k);
            dl->AddRect(lo, hi, rgba({0.85f, 0.55f, 0.25f, 1}, a), 22 * k, 0, 4 * k);
            break;
        case UiRole::Backdrop: {
            auto* img = o.getComponent<Image>();
            if (img && img->enabled()) dl->AddRectFilled(lo, hi, rgba(col(img->color), a));
            break;
        }
        case UiRole::Button: {
            auto* b = o.getComponent<Button>();
            bool live = b && b->enabled() && b->interactable;
            bool hover = live && box.min.x <= hover_.x && hover_.x <= box.max.x && box.min.y <= hover_.y &&
                         hover_.y <= box.max.y;
            // Any pointer may be the one holding it, so two fingers on two buttons show both as
            // pressed. In the choice below, disabled comes before pressed, and pressed before
            // hovered.
            bool down = live && std::any_of(held_.begin(), held_.end(),
                                            [&](const auto& h) { return h.second.pressed == o.handle(); });
            glm::vec4 face = !live   ? glm::vec4(0.62f, 0.6f, 0.58f, 1)
                             : down  ? glm::vec4(0.86f, 0.42f, 0.1f, 1)
                             : hover ? glm::vec4(1, 0.7f, 0.3f, 1)
                                     : glm::vec4(0.98f, 0.58f, 0.18f, 1);
            float r = std::min(hi.y - lo.y, hi.x - lo.x) * 0.45f;
            dl->AddRectFilled(ImVec2(lo.x, lo.y + 5 * k), ImVec2(hi.x, hi.y + 5 * k), rgba({0.55f, 0.25f, 0.05f, 1}, a),
                              r);
            dl->AddRectFilled(lo, hi, rgba(face, a), r);
            dl->AddRectFilled(ImVec2(lo.x + 6 * k, lo.y + 4 * k), ImVec2(hi.x - 6 * k, (lo.y + hi.y) / 2),
                              rgba({1, 1, 1, 0.18f}, a), r);
            drawText(box, rgba({1, 1, 1, 1}, a), true);
            break;
        }
        case UiRole::Label: {
            glm::vec4 c;
            const std::string* text = labelOf(o, &c);
            if (!text) break;
            // White text would vanish on the nearly white card, so there it turns dark brown. Any
            // other colour is kept, and text off a card gets a shadow to stand out from the scene.
            bool white = c == glm::vec4(1);
            glm::vec4 ink = white && box.onCard ? glm::vec4(0.28f, 0.18f, 0.1f, 1) : c;
            drawText(box, rgba(ink, a), !box.onCard);
            break;
        }
        case UiRole::Bar: {
            auto* img = o.getComponent<Image>();
            if (!img || !img->enabled()) break;
            float r = (hi.y - lo.y) / 2;
            dl->AddRectFilled(lo, hi, rgba({0.15f, 0.1f, 0.08f, 0.75f}, a), r);
            float fill = img->fillAmount();
            glm::vec4 c = img->color == Color{} ? glm::vec4(0.36f, 0.8f, 0.3f, 1) : col(img->color);
            // The fill lies 4 units inside the trough: at scale 1, a bar 200 wide and half full is
            // filled from 4 to 4 + 192 * 0.5 = 100.
            if (fill > 0)
                dl->AddRectFilled(ImVec2(lo.x + 4 * k, lo.y + 4 * k),
                                  ImVec2(lo.x + 4 * k + (hi.x - lo.x - 8 * k) * fill, hi.y - 4 * k), rgba(c, a),
                                  r - 4 * k);
            break;
        }
        case UiRole::Slider: {
            auto* s = o.getComponent<Slider>();
            if (!s || !s->enabled()) break;
            float span = s->maxValue() - s->minValue();
            // A slider whose ends coincide has no span to divide by and shows as empty.
            float t = span > 0 ? (s->value() - s->minValue()) / span : 0;
            float r = (hi.y - lo.y) / 2;
            dl->AddRectFilled(lo, hi, rgba({0.15f, 0.1f, 0.08f, 0.75f}, a), r);
            float x = lo.x + (hi.x - lo.x) * t;
            // The right end is kept from falling left of the left one: at scale 1, a slider 200
            // wide with t = 0.01 has x = 2, and x - 3 = -1 is raised to 3.
            if (t > 0)
                dl->AddRectFilled(ImVec2(lo.x + 3 * k, lo.y + 3 * k),
                                  ImVec2(std::max(lo.x + 3 * k, x - 3 * k), hi.y - 3 * k), rgba({1, 0.75f, 0.2f, 1}, a),
                                  r);
            break;
        }
        case UiRole::Badge: {
            float r = std::min(hi.y - lo.y, hi.x - lo.x) * 0.45f;
            dl->AddRectFilled(lo, hi, rgba({0.1f, 0.08f, 0.08f, 0.55f}, a), r);
            float s = (hi.y - lo.y) * 0.3f;
            ImVec2 c((lo.x + hi.x) / 2, (lo.y + hi.y) / 2 + 2 * k);
            auto* img = o.getComponent<Image>();
            // The badge is a padlock whatever sprite the image names; only the image's colour, if
            // one is set, changes it.
            glm::vec4 tint = img && !(img->color == Color{}) ? col(img->color) : shapeColor("padlock");
            drawShape("padlock", ImVec2(c.x - s, c.y - s), ImVec2(c.x + s, c.y + s), tint, a);
            break;
        }
        case UiRole::Picture: {
            auto* img = o.getComponent<Image>();
            if (!img || !img->enabled() || !img->sprite) break;
            const std::string& shape = img->sprite->shape;
            drawShape(shape, lo, hi, img->color == Color{} ? shapeColor(shape) : col(img->color), a);
            break;
        }
    }
    (void)engine;
}

void CanvasView::drawStick() {
    if (stickRadius_ <= 0) return;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    dl->AddCircleFilled(im(stickCenter_), stickRadius_, rgba({1, 1, 1, 0.18f}), 48);
    dl->AddCircle(im(stickCenter_), stickRadius_, rgba({1, 1, 1, 0.6f}), 48, 3 * layout_.scale);
    dl->AddCircleFilled(im(stickCenter_ + knob_), stickRadius_ * 0.42f, rgba({1, 1, 1, steering_ != kNoPointer ? 0.85f : 0.6f}), 32);
}

void CanvasView::draw(Engine& engine, glm::vec2 size, bool overScene) {
    // A minimised window has no size: a scale of 0 would lay every box out at NaN.
    if (!(size.x > 0 && size.y > 0)) {
        // An empty layout has no boxes to hit and a scale of 1, so pointerMove can still divide by
        // it.
        layout_ = {};
        stickRadius_ = 0;
        steering_ = kNoPointer;
        return;
    }
    if (!overScene) {
        unsigned top = rgba({0.35f, 0.62f, 0.92f, 1}), bottom = rgba({0.7f, 0.88f, 0.98f, 1});
        ImGui::GetBackgroundDrawList()->AddRectFilledMultiColor(ImVec2(0, 0), im(size), top, top, bottom, bottom);
    }
    layout_ = layoutCanvases(engine, size, overScene);
    stickRadius_ = layout_.stickRadius;
    stickCenter_ = layout_.stickCenter;
    // Letting go here also keeps pointerMove from calling setStick, which divides by the radius,
    // once the stick is gone.
    if (stickRadius_ <= 0) steering_ = kNoPointer;
    for (const UiBox& b : layout_.boxes)
        if (b.role != UiRole::Card || b.alpha > 0) drawBox(engine, b);
    drawStick();
}

// Needs a radius above 0. The pull is cut to length 1 but keeps its direction: with a radius of
// 100, a pointer 150 to the right gives Horizontal 1 and the knob stops at 100. Vertical is
// negated because window y points down and the axis counts up as positive.
void CanvasView::setStick(Engine& engine, glm::vec2 p) {
    glm::vec2 d = (p - stickCenter_) / stickRadius_;
    if (glm::length(d) > 1) d = glm::normalize(d);
    knob_ = d * stickRadius_;
    engine.input().setStickAxis("Horizontal", d.x);
    engine.input().setStickAxis("Vertical", -d.y);
}

void CanvasView::pointerDown(Engine& engine, glm::vec2 p, int64_t pointer) {
    hover_ = p;
    // Starts from an empty entry, so nothing this pointer held before carries over to the new
    // press.
    Held& h = held_[pointer] = Held{};
    h.at = p;
    const UiBox* hit = layout_.hit(p);
    // A button comes before a drag item: an object that is both is pressed and gets no pointer
    // events from here.
    if (hit && (hit->role == UiRole::Button || hit->object->getComponent<Button>())) {
        h.pressed = hit->object->handle();
        return;
    }
    if (hit && takesPointer(*hit->object)) {
        h.dragged = hit->object->handle();
        PointerEvent e{{p.x, p.y}, {0, 0}, nullptr};
        deliverPointer(*hit->object, PointerPhase::Down, e);
        return;
    }
    // The stick takes only a pointer that hit no box, and only one at a time. The catch area is
    // wider than the drawn circle: a radius of 100 is caught up to 130 from its centre.
    if (!hit && steering_ == kNoPointer && stickRadius_ > 0 && glm::length(p - stickCenter_) <= stickRadius_ * 1.3f) {
        steering_ = pointer;
        setStick(engine, p);
    }
}

void CanvasView::pointerMove(Engine& engine, glm::vec2 p, int64_t pointer) {
    hover_ = p;
    if (steering_ == pointer) setStick(engine, p);
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    Held& h = it->second;
    // The game moves what it drags in canvas units, whatever the window's size.
    glm::vec2 delta = (p - h.at) / layout_.scale;
    h.at = p;
    if (GameObject* o = engine.objectAt(h.dragged)) {
        // The position stays in window pixels with y down, while the delta is in canvas units with
        // y up: at scale 2, a move of (10, 10) pixels arrives as (5, -5).
        PointerEvent e{{p.x, p.y}, {delta.x, -delta.y}, nullptr};
        // The drag begins with the first move, not with the press, so a tap without movement gets
        // Down alone and neither EndDrag nor Drop.
        if (!h.dragging) {
            h.dragging = true;
            deliverPointer(*o, PointerPhase::BeginDrag, e);
        }
        deliverPointer(*o, PointerPhase::Drag, e);
    }
}

void CanvasView::pointerUp(Engine& engine, glm::vec2 p, int64_t pointer) {
    hover_ = p;
    if (steering_ == pointer) releaseStick(engine);
    auto it = held_.find(pointer);
    if (it == held_.end()) return;
    // A copy, because erasing the entry would leave a reference dangling while the code below
    // still reads it.
    const Held h = it->second;
    held_.erase(it);
    if (GameObject* o = engine.objectAt(h.pressed)) {
        const UiBox* hit = layout_.hit(p);
        // A press counts where it ends on the same button; the engine says whether a player may press it.
        if (hit && hit->object == o) clickButton(*o);
    }
    if (GameObject* o = engine.objectAt(h.dragged)) {
        PointerEvent e{{p.x, p.y}, {0, 0}, nullptr};
        if (h.dragging) {
            deliverPointer(*o, PointerPhase::EndDrag, e);
            // EndDrag goes to the dragged item before Drop goes to its target. The boxes are
            // searched from the last, which lies on top, and the dragged item is skipped since it
            // may itself lie under the pointer. Only the first taker gets the Drop.
            for (auto b = layout_.boxes.rbegin(); b != layout_.boxes.rend(); ++b)
                if (b->object != o && takesPointer(*b->object) && b->min.x <= p.x && p.x <= b->max.x &&
                    b->min.y <= p.y && p.y <= b->max.y) {
                    e.dragged = o;
                    deliverPointer(*b->object, PointerPhase::Drop, e);
                    break;
                }
        }
    }
}

// The axes are set back to 0 here because setStick runs only on pointer events, so the last pull
// would otherwise stay in force after the finger lifts.
void CanvasView::releaseStick(Engine& engine) {
    steering_ = kNoPointer;
    knob_ = {0, 0};
    engine.input().setStickAxis("Horizontal", 0);
    engine.input().setStickAxis("Vertical", 0);
}

}  // namespace eng
