#include "platform/render/ReflectionProbe.h"

#include "platform/core/TypeInfo.h"

namespace eng {

ENG_DESCRIBE(ReflectionProbe, t) {
    t.property<int>("renders", [](const ReflectionProbe& p) {
         return p.renders();
     }).op("RenderProbe", &ReflectionProbe::renderProbe);
}

}  // namespace eng
