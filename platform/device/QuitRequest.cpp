/*
 * Publishes the static "requested", asking the engine's QuitRequest service afresh on each read.
 */
#include "platform/device/QuitRequest.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_STATICS(QuitRequest, t) {
    t.staticProperty<bool>("requested", [] { return engine().service<QuitRequest>().requested(); });
}

}  // namespace eng
