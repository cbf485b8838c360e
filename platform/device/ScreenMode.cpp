/*
 * Lets scenarios read and switch full screen by name; each access fetches the ScreenMode service
 * afresh from the engine.
 */
#include "platform/device/ScreenMode.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_STATICS(ScreenMode, t) {
    t.staticProperty<bool>(
        "fullScreen", [] { return engine().service<ScreenMode>().fullScreen(); },
        [](bool full) { engine().service<ScreenMode>().setFullScreen(full); });
}

}  // namespace eng
