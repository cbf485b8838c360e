#include "platform/ui/UiRect.h"

#include "platform/core/TypeInfo.h"

namespace eng {

ENG_DESCRIBE(UiRect, t) { t.field("anchoredPosition", &UiRect::anchoredPosition).field("size", &UiRect::size); }

}  // namespace eng
