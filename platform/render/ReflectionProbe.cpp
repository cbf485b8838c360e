/*
 * Exposes the probe's render count for reading and its render operation by name.
 */
#include "platform/render/ReflectionProbe.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(ReflectionProbe, t) {
    t.property<int>("renders", &ReflectionProbe::renders);
    t.op("RenderProbe", &ReflectionProbe::renderProbe);
}

}  // namespace eng
