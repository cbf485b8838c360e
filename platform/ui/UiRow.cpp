#include "platform/ui/UiRow.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(UiRow, t) {
    t.field("spacing", &UiRow::spacing);
    t.field("keepSlots", &UiRow::keepSlots);
}

}  // namespace eng
