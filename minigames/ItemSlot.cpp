#include "minigames/ItemSlot.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiRect.h"

void ItemSlot::onCreate() { place(); }

// Whichever item was dropped, it is `cotton` that comes to the slot.
void ItemSlot::onDrop(const eng::PointerEvent& e) {
    if (!e.dragged) return;
    engine().log().info("drag");
    place();
}

void ItemSlot::place() {
    const auto& own = requireComponent<eng::UiRect>();
    cotton->requireComponent<eng::UiRect>().anchoredPosition = own.anchoredPosition;
}

ENG_DESCRIBE(ItemSlot, t) { t.field("cotton", &ItemSlot::cotton); }
