/*
 * Lists the sky's two colours as fields of its type.
 */
#include "platform/render/Sky.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(Sky, t) {
    t.field("zenith", &Sky::zenith);
    t.field("horizon", &Sky::horizon);
}

}  // namespace eng
