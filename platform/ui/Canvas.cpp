/*
 * Exposes a canvas's scale factor as a named field.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(Canvas, t) { t.field("scaleFactor", &Canvas::scaleFactor); }

}  // namespace eng
