#include "platform/ui/Canvas.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/ValueChecks.h"

namespace eng {

// Pointer movement is divided by it: at 0 or below a dragged item would go to infinity or backwards.
ENG_DESCRIBE(Canvas, t) { t.field("scaleFactor", &Canvas::scaleFactor).check(positive, "a scale factor above 0"); }

}  // namespace eng
