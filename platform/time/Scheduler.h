#pragma once
// Waiting routines and delayed calls. Timed waits sit in one heap ordered by due time, so a
// frame in which nothing is due costs the same whether ten or a hundred thousand wait.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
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

    // Waits and calls begun before this frame become eligible in it; those begun during the
    // frame wait for the next one, so a wait never ends in the frame it began.
    void beginFrame();
    // Resumes routines whose waits ended and runs due calls, in due order.
    void runDue();
    void runEndOfFrame();
    // Drops everything, without running any of it (scene unload, shutdown).
    void clear();

    size_t liveRoutines() const { return liveRoutines_; }

private:
    struct RoutineSlot {
        Routine::Handle coroutine;
        Component* owner = nullptr;
        Handle ownerHandle;
        std::string name;
        uint32_t generation = 1;
        bool alive = false;
        bool running = false;
        bool stopRequested = false;
    };
    struct CallSlot {
        Handle owner;
        std::string operation;
        uint32_t generation = 1;
        bool alive = false;
    };
    struct Timed {
        double due;
        uint64_t seq;
        uint32_t index;
        uint32_t generation;
        bool isCall;
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct Ticket {
        uint32_t index, generation;
    };

    void resume(Ticket t);
    void park(uint32_t index);
    void finish(uint32_t index);
    void runCall(uint32_t index);
    void pushTimed(Timed t);
    RoutineSlot* slot(Ticket t);

    Engine& engine_;
    std::vector<RoutineSlot> routines_;
    std::vector<uint32_t> freeRoutines_;
    std::vector<CallSlot> calls_;
    std::vector<uint32_t> freeCalls_;
    std::vector<Timed> heap_;
    // Timed waits and calls begun since the frame began.
    std::vector<Timed> incoming_;
    // Next-frame waits begun before this frame (resumed in it) and during it (in the next).
    std::vector<Ticket> thisFrame_, nextFrame_, endOfFrame_;
    struct Until {
        Ticket ticket;
        std::function<bool()> condition;
    };
    std::vector<Until> until_;
    uint64_t seq_ = 0;
    size_t liveRoutines_ = 0;
};

}  // namespace eng
