#include "platform/ui/RichText.h"

#include "platform/core/TypeInfo.h"

namespace eng {

ENG_DESCRIBE(RichText, t) { t.field("text", &RichText::text).field("color", &RichText::color); }

}  // namespace eng
