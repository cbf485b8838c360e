/*
 * Registers the rectangle's offset, size and anchor under their member names.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(UiRect, t) {
    t.field("anchoredPosition", &UiRect::anchoredPosition);
    t.field("size", &UiRect::size);
    t.field("anchor", &UiRect::anchor);
}

}  // namespace eng
