/*
 * Registers the row's spacing, and the slot as a type without fields.
 */
#include "platform/ui/UiRow.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(UiRow, t) { t.field("spacing", &UiRow::spacing); }

ENG_DESCRIBE(UiSlot, t) {}

}  // namespace eng
