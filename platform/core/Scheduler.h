#pragma once
// Waiting routines, delayed calls and delayed destructions. Timed entries sit in one heap
// ordered by due time, so a frame in which nothing is due costs the same whether ten or a
// hundred thousand wait.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Id.h"
#include "platform/core/SlotPool.h"
#include "platform/time/Routine.h"

namespace eng {

class Component;
class Engine;

class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();

    RoutineHandle start(Component& owner, Routine routine, std::string name);
    void stop(RoutineHandle h);
    bool running(RoutineHandle h) const;
    std::string_view routineName(RoutineHandle h) const;
    // Stops every routine of the component (its object left the hierarchy, or it was destroyed).
    void stopAll(Component& owner);

    CallHandle invoke(Component& owner, std::string operation, double delay);
    void cancel(CallHandle call);
    // The operation name of a call still pending, else nullptr.
    const std::string* pendingName(CallHandle call) const;

    // Destroys the object or component once `delay` scaled seconds have passed, with the
    // destructions of the frame it falls due in. Nothing happens if it has gone by then.
    void destroyLater(ObjectId object, double delay);
    void destroyLater(ComponentId component, double delay);
    // Drops every pending delayed destruction (the scene they belong to is going).
    void dropDelayedDestructions();

    // Waits and calls begun before this frame become eligible in it; those begun during the
    // frame wait for the next one, so a wait never ends in the frame it began.
    void beginFrame();
    // Resumes routines whose waits ended and runs due calls, in due order.
    void runDue();
    void runEndOfFrame();
    // Hands the destructions that are due to the engine's end-of-frame destruction.
    void runDueDestructions();
    // Drops everything, without running any of it (shutdown).
    void clear();

    size_t liveRoutines() const { return routines_.size(); }
    size_t pendingCalls() const { return calls_.size(); }

private:
    struct RoutineSlot {
        Routine::Handle coroutine;
        ComponentId owner;
        std::string name;
        bool running = false;
        bool stopRequested = false;
    };
    struct CallSlot {
        ComponentId owner;
        std::string operation;
    };
    enum class TimedKind : uint8_t { Routine, Call, DestroyObject, DestroyComponent };
    // One heap entry: the id of what is due, by kind.
    struct Timed {
        double due;
        uint64_t seq;
        TimedKind kind;
        uint32_t index, generation;
        template <class IdT>
        IdT id() const {
            return IdT{index, generation};
        }
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    static bool isDestruction(const Timed& t);
    void resume(RoutineHandle h);
    void park(RoutineHandle h);
    void finish(RoutineHandle h);
    void runCall(CallHandle h);
    void pushTimed(Timed t);
    bool popDue(Timed& out);
    template <class IdT>
    Timed timed(double due, TimedKind kind, IdT id) {
        return {due, seq_++, kind, id.index, id.generation};
    }

    Engine& engine_;
    SlotPool<RoutineSlot, RoutineHandle> routines_;
    SlotPool<CallSlot, CallHandle> calls_;
    std::vector<Timed> heap_;
    // Timed waits and calls begun since the frame began.
    std::vector<Timed> incoming_;
    // Destructions that fell due while routines and calls ran, for the end of the frame.
    std::vector<Timed> dueDestructions_;
    // Next-frame waits begun before this frame (resumed in it) and during it (in the next).
    std::vector<RoutineHandle> thisFrame_, nextFrame_, endOfFrame_;
    struct Until {
        RoutineHandle routine;
        std::function<bool()> condition;
    };
    std::vector<Until> until_;
    uint64_t seq_ = 0;
};

}  // namespace eng
