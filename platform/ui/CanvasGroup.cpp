/*
 * Exposes a group's fade and its two pointer switches as fields under their own names.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(CanvasGroup, t) {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.field("interactable", &CanvasGroup::interactable);
}

}  // namespace eng
