/*
 * Registers the label's text, color and font size under their member names.
 */
#include "platform/ui/RichText.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(RichText, t) {
    t.field("text", &RichText::text);
    t.field("color", &RichText::color);
    t.field("fontSize", &RichText::fontSize);
}

}  // namespace eng
