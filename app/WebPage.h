#pragma once
// What the game in a browser page uses of the page beyond its canvas (app/web/WebPage.cpp):
// addresses open in a new tab, and the store, a file on the page's IndexedDB mount, is copied
// back into the browser's storage after each write that reached it.
#include "platform/core/Engine.h"

namespace app {

void startPage(eng::Engine& engine);

}  // namespace app
