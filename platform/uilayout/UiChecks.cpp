/*
 * Tests the boxes of a finished layout against each other and against points. The functions that
 * take a UiLayout return pointers into its boxes, so the layout must outlive the result. Those
 * that take an Engine lay out the live canvases afresh, run the same tests and hand back paths,
 * which stay valid after that layout is gone.
 */
#include "platform/uilayout/UiChecks.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHooks.h"

namespace eng {

namespace {

// Something to take hold of: a drag item. A slot that only takes drops is where one goes, and
// its item lies over it by design.
bool grabbable(const GameObject& o) {
    // Destroyed components are passed over before their type is asked for hooks, and a type may
    // have none.
    for (const auto& c : o.components())
        if (const PointerHooks* h = c->destroyed() ? nullptr : pointerHooks(c->type());
            h && (h->onPointerDown || h->onBeginDrag))
            return true;
    return false;
}

// A box that is invisible, lets hits through or is a badge never counts. An object with a Button
// is judged by it only where the box has the Button role; otherwise it must be something to drag.
bool pressable(const UiBox& b) {
    if (b.alpha <= 0 || !b.blocksHits || b.role == UiRole::Badge) return false;
    if (auto* button = b.object->getComponent<Button>(); button && b.role == UiRole::Button)
        return button->enabled() && button->interactable;
    return grabbable(*b.object);
}

// An object counts as within itself, and a null object is within nothing.
bool within(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Drawn over what lies under it: a card or control with some alpha, an opaque backdrop; a text
// on its own or a see-through veil is not.
bool hides(const UiBox& over) {
    if (over.role == UiRole::Label) return false;
    if (over.role == UiRole::Backdrop) return opaque(over);
    return over.alpha > 0;
}

// Boxes of the control's own object or its children are left out, so a picture on a button does
// not cover it. An invisible box still covers if it blocks hits, since it would take the tap. Only
// the control's centre is tested: a panel over one edge does not count.
bool covers(const UiBox& over, const UiBox& control) {
    if (over.role == UiRole::Label || within(over.object, control.object)) return false;
    return (hides(over) || over.blocksHits) && over.contains(control.center());
}

// Several boxes may share an object, so repeats are dropped and the first one's place in the order
// is kept.
std::vector<std::string> pathsOf(const std::vector<const UiBox*>& boxes) {
    std::vector<std::string> out;
    for (const UiBox* b : boxes)
        if (std::string p = pathOf(b->object); std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    return out;
}

UiLayout canvasLayout(Engine& engine) {
    return layoutCanvases(engine, {kCanvasWidth, kCanvasHeight}, cameraDraws(engine));
}

}  // namespace

std::vector<const UiBox*> coveredControls(const UiLayout& layout) {
    std::vector<const UiBox*> out;
    for (size_t i = 0; i < layout.boxes.size(); ++i) {
        const UiBox& control = layout.boxes[i];
        if (!pressable(control)) continue;
        // Only boxes later in the list are tried, as those are drawn above the control; the first
        // that covers it settles the matter.
        for (size_t j = i + 1; j < layout.boxes.size(); ++j)
            if (covers(layout.boxes[j], control)) {
                out.push_back(&control);
                break;
            }
    }
    return out;
}

std::vector<const UiBox*> overflowingTexts(const UiLayout& layout) {
    std::vector<const UiBox*> out;
    for (const UiBox& b : layout.boxes)
        if (b.overflows && b.alpha > 0) out.push_back(&b);
    return out;
}

std::vector<const UiBox*> boxesOver(const UiLayout& layout, glm::vec2 point) {
    std::vector<const UiBox*> out;
    for (const UiBox& b : layout.boxes)
        if (hides(b) && b.contains(point)) out.push_back(&b);
    return out;
}

// The temporary layout lives until the whole expression ends, so the box pointers hold while
// pathsOf() copies the paths.
std::vector<std::string> coveredPaths(Engine& engine) { return pathsOf(coveredControls(canvasLayout(engine))); }

std::vector<std::string> pathsOver(Engine& engine, glm::vec2 point) {
    // Kept in a variable because the box pointers, the scale and the stick are all read from it.
    UiLayout layout = canvasLayout(engine);
    // Canvas units times the scale give the layout's pixels: at scale 2, (100, 50) tests (200,
    // 100).
    std::vector<std::string> out = pathsOf(boxesOver(layout, point * layout.scale));
    // A radius of 0 means no stick to test; a point exactly on its rim counts as under it.
    if (layout.stickRadius > 0 && glm::distance(point * layout.scale, layout.stickCenter) <= layout.stickRadius)
        out.push_back(kStickPath);
    return out;
}

std::vector<std::string> overflowPaths(Engine& engine) { return pathsOf(overflowingTexts(canvasLayout(engine))); }

}  // namespace eng
