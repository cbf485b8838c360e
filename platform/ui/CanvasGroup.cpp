#include "platform/ui/CanvasGroup.h"

#include "platform/core/TypeInfo.h"

namespace eng {

ENG_DESCRIBE(CanvasGroup, t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("interactable", &CanvasGroup::interactable);
}

}  // namespace eng
