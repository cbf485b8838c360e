#include "story/DialogueManager.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"

namespace {

// Lives with the engine, so a later engine (a fresh run, a test) never sees an earlier scene's manager.
struct DialogueSlot {
    eng::Ref<DialogueManager> instance;
};

}  // namespace

DialogueManager* DialogueManager::instance() {
    eng::Engine* e = eng::Engine::currentOrNull();
    return e ? e->service<DialogueSlot>().instance.get() : nullptr;
}

void DialogueManager::onCreate() { engine().service<DialogueSlot>().instance = this; }

ENG_DESCRIBE(DialogueManager, t) {
    using M = DialogueManager;
    t.field("Dialogue", &M::Dialogue)
        .field("DialoguePanel", &M::DialoguePanel)
        .staticProperty<eng::Ref<M>>("instance", [] { return eng::Ref<M>(M::instance()); });
}
