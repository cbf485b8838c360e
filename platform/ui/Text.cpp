/*
 * Registers the label's text, color and font size under their member names.
 */
#include "platform/ui/Text.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(Text, t) {
    t.field("text", &Text::text);
    t.field("color", &Text::color);
    t.field("fontSize", &Text::fontSize);
}

}  // namespace eng
