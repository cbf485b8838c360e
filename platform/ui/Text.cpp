#include "platform/ui/Text.h"

#include "platform/core/TypeInfo.h"

namespace eng {

ENG_DESCRIBE(Text, t) { t.field("text", &Text::text).field("color", &Text::color); }

}  // namespace eng
