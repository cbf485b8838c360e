/*
 * Publishes neverSleep as a static property; both accessors fetch the ScreenSleep service from the
 * engine at each use.
 */
#include "platform/device/ScreenSleep.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_STATICS(ScreenSleep, t) {
    t.staticProperty<bool>(
        "neverSleep", [] { return engine().service<ScreenSleep>().neverSleep(); },
        [](bool never) { engine().service<ScreenSleep>().setNeverSleep(never); });
}

}  // namespace eng
