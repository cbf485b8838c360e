#include "app/WebPage.h"

#include <emscripten.h>

#include "platform/device/UrlOpener.h"
#include "platform/device/web/WebUrlBackend.h"
#include "platform/store/PrefStore.h"

namespace app {

namespace {

// The page's script copies the IndexedDB mount back, one copy at a time (index.html).
EM_JS(void, storeCommitted, (), {
    if (Module.puppyStoreCommitted) Module.puppyStoreCommitted();
});

}  // namespace

void startPage(eng::Engine& engine) {
    engine.service<eng::UrlOpener>().setBackend(std::make_unique<eng::WebUrlBackend>());
    engine.store().onCommit(storeCommitted);
}

}  // namespace app
