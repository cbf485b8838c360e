#pragma once
// The registered instance of a scene-wide singleton. It lives with the engine rather than in a
// plain static, so a later engine (a fresh game run, a test) never sees a handle from an earlier
// one. A registration whose component is gone reads as none; nothing ever clears one.
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace eng {

// Which of several candidates is the instance: the first created, the newest created, or the
// newest to reach its first frame.
enum class SingletonRule { FirstCreated, NewestCreated, NewestStarted };

template <class T>
class SceneSingleton {
public:
    static T* get() {
        Engine* e = Engine::currentOrNull();
        return e ? e->service<Slot>().instance.get() : nullptr;
    }
    // Registers `candidate` unless a live instance is already registered; true when it took.
    static bool registerFirst(T& candidate) {
        Slot& slot = candidate.engine().template service<Slot>();
        if (slot.instance) return slot.instance.get() == &candidate;
        slot.instance = &candidate;
        return true;
    }
    // Registers `candidate` in place of any earlier instance.
    static void registerNewest(T& candidate) { candidate.engine().template service<Slot>().instance = &candidate; }

private:
    struct Slot {
        Ref<T> instance;
    };
};

}  // namespace eng
