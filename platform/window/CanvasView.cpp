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

const std::string* labelOf(const GameObject& o, glm::vec4* color) {
    if (auto* t = o.getComponent<RichText>(); t && t->enabled()) return *color = col(t->color), &t->text;
    if (auto* t = o.getComponent<Text>(); t && t->enabled()) return *color = col(t->color), &t->text;
    return nullptr;
}

}  // namespace

CanvasView::CanvasView() { ImGui::GetIO().FontDefault = UiFonts::shared().small(); }

void CanvasView::drawText(const UiBox& box, unsigned color, bool shadow) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    const UiFonts& fonts = UiFonts::shared();
    float k = layout_.scale;
    float y = box.center().y - box.text.size().y * k / 2;
    for (const TextLine& l : box.text.lines) {
        float x = box.center().x - l.width * k / 2;
        for (const TextPiece& p : l.pieces) {
            unsigned c = p.color ? rgba(*p.color, box.alpha) : color;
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
            bool down = live && pressed_ == o.handle();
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
            float t = span > 0 ? (s->value() - s->minValue()) / span : 0;
            float r = (hi.y - lo.y) / 2;
            dl->AddRectFilled(lo, hi, rgba({0.15f, 0.1f, 0.08f, 0.75f}, a), r);
            float x = lo.x + (hi.x - lo.x) * t;
            if (t > 0)
                dl->AddRectFilled(ImVec2(lo.x + 3 * k, lo.y + 3 * k),
                                  ImVec2(std::max(lo.x + 3 * k, x - 3 * k), hi.y - 3 * k), rgba({1, 0.75f, 0.2f, 1}, a),
                                  r);
            break;
        }
        case UiRole::Badge: {
            float r = std::min(hi.y - lo.y, hi.x - lo.x) * 0.45f;
            dl->AddRectFilled(lo, hi, rgba({0.1f, 0.08f, 0.08f, 0.55f}, a), r);
            // A padlock: the shackle over the body.
            ImVec2 c((lo.x + hi.x) / 2, (lo.y + hi.y) / 2 + 4 * k);
            float s = (hi.y - lo.y) * 0.22f;
            dl->PathArcTo(ImVec2(c.x, c.y - s * 0.3f), s * 0.6f, 3.14159f, 2 * 3.14159f, 16);
            dl->PathStroke(rgba({1, 0.9f, 0.6f, 1}, a), 0, s * 0.25f);
            dl->AddRectFilled(ImVec2(c.x - s, c.y - s * 0.3f), ImVec2(c.x + s, c.y + s), rgba({1, 0.85f, 0.35f, 1}, a),
                              s * 0.2f);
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
    dl->AddCircleFilled(im(stickCenter_ + knob_), stickRadius_ * 0.42f, rgba({1, 1, 1, steering_ ? 0.85f : 0.6f}), 32);
}

void CanvasView::draw(Engine& engine, glm::vec2 size, bool overScene) {
    if (!overScene) {
        unsigned top = rgba({0.35f, 0.62f, 0.92f, 1}), bottom = rgba({0.7f, 0.88f, 0.98f, 1});
        ImGui::GetBackgroundDrawList()->AddRectFilledMultiColor(ImVec2(0, 0), im(size), top, top, bottom, bottom);
    }
    layout_ = layoutCanvases(engine, size, overScene);
    stickRadius_ = layout_.stickRadius;
    stickCenter_ = layout_.stickCenter;
    if (stickRadius_ <= 0) steering_ = false;
    for (const UiBox& b : layout_.boxes)
        if (b.role != UiRole::Card || b.alpha > 0) drawBox(engine, b);
    drawStick();
}

void CanvasView::setStick(Engine& engine, glm::vec2 p) {
    glm::vec2 d = (p - stickCenter_) / stickRadius_;
    if (glm::length(d) > 1) d = glm::normalize(d);
    knob_ = d * stickRadius_;
    engine.input().setStickAxis("Horizontal", d.x);
    engine.input().setStickAxis("Vertical", -d.y);
}

void CanvasView::pointerDown(Engine& engine, glm::vec2 p) {
    pointer_ = hover_ = p;
    const UiBox* hit = layout_.hit(p);
    if (hit && (hit->role == UiRole::Button || hit->object->getComponent<Button>())) {
        pressed_ = hit->object->handle();
        return;
    }
    if (hit && takesPointer(*hit->object)) {
        dragged_ = hit->object->handle();
        dragging_ = false;
        PointerEvent e{{p.x, p.y}, {0, 0}, nullptr};
        deliverPointer(*hit->object, PointerPhase::Down, e);
        return;
    }
    if (!hit && stickRadius_ > 0 && glm::length(p - stickCenter_) <= stickRadius_ * 1.3f) {
        steering_ = true;
        setStick(engine, p);
    }
}

void CanvasView::pointerMove(Engine& engine, glm::vec2 p) {
    // The game moves what it drags in canvas units, whatever the window's size.
    glm::vec2 delta = (p - pointer_) / layout_.scale;
    pointer_ = hover_ = p;
    if (steering_) setStick(engine, p);
    if (GameObject* o = engine.objectAt(dragged_)) {
        PointerEvent e{{p.x, p.y}, {delta.x, -delta.y}, nullptr};
        if (!dragging_) {
            dragging_ = true;
            deliverPointer(*o, PointerPhase::BeginDrag, e);
        }
        deliverPointer(*o, PointerPhase::Drag, e);
    }
}

void CanvasView::pointerUp(Engine& engine, glm::vec2 p) {
    pointer_ = hover_ = p;
    if (GameObject* o = engine.objectAt(pressed_)) {
        const UiBox* hit = layout_.hit(p);
        // A press counts where it ends on the same button; the engine says whether a player may press it.
        if (hit && hit->object == o) clickButton(*o);
    }
    pressed_ = {};
    if (GameObject* o = engine.objectAt(dragged_)) {
        PointerEvent e{{p.x, p.y}, {0, 0}, nullptr};
        if (dragging_) {
            deliverPointer(*o, PointerPhase::EndDrag, e);
            for (auto it = layout_.boxes.rbegin(); it != layout_.boxes.rend(); ++it)
                if (it->object != o && takesPointer(*it->object) && it->min.x <= p.x && p.x <= it->max.x &&
                    it->min.y <= p.y && p.y <= it->max.y) {
                    e.dragged = o;
                    deliverPointer(*it->object, PointerPhase::Drop, e);
                    break;
                }
        }
    }
    dragged_ = {};
    dragging_ = false;
    if (steering_) {
        steering_ = false;
        knob_ = {0, 0};
        engine.input().setStickAxis("Horizontal", 0);
        engine.input().setStickAxis("Vertical", 0);
    }
}

}  // namespace eng
