#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiWatch.h"

namespace eng {

void Button::addListener(std::function<void()> handler) {
    // The list dies with this button, so `this` outlives every handler in it.
    onClick.addHandler([this, handler = std::move(handler)] { guarded(this, "click handler", handler); });
}

namespace {
// Why the canvas groups over `o` (its own included) keep a player's finger off it; "" when none does.
std::string groupVeto(GameObject& o) {
    for (GameObject* p = &o; p; p = p->parent())
        for (CanvasGroup* g : p->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return "the CanvasGroup on " + pathOf(p) + " is not interactable";
            if (!g->blocksRaycasts) return "the CanvasGroup on " + pathOf(p) + " lets pointer hits through";
        }
    return "";
}
}  // namespace

std::string clickButton(GameObject& o) {
    std::string path = pathOf(&o);
    if (o.destroyed()) return path + " is destroyed";
    Button* b = o.getComponent<Button>();
    if (!b) return "no Button on " + path;
    if (!o.activeInHierarchy()) return path + " is not active in hierarchy";
    if (!b->enabled()) return "the Button on " + path + " is disabled";
    if (!b->interactable) return "the Button on " + path + " is not interactable";
    if (std::string veto = groupVeto(o); !veto.empty()) return veto;
    o.engine().service<UiWatch>().clicked(o);
    b->click();
    return "";
}

ENG_DESCRIBE(Button, t) {
    t.field("onClick", &Button::onClick);
    t.field("interactable", &Button::interactable);
    t.property<int>("listeners", &Button::listeners);
}

}  // namespace eng
