#include "story/StoryHost.h"

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace {

// With the engine, as the scene singletons are: a later engine never sees an earlier host.
struct HostSlot {
    eng::Ref<eng::Component> host;
};

}  // namespace

StoryHost* StoryHost::current() {
    eng::Engine* e = eng::Engine::currentOrNull();
    eng::Component* host = e ? e->service<HostSlot>().host.get() : nullptr;
    return dynamic_cast<StoryHost*>(host);
}

void StoryHost::takeThePart(eng::Component& self) { self.engine().service<HostSlot>().host = &self; }
