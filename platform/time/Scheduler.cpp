/*
 * Runs coroutines and named operations for components once their waits end. start runs a routine's
 * first step at once, and resume then hands the wait left in its promise to park, which queues the
 * routine until beginFrame and runDue, or runEndOfFrame, bring it back to resume. Delayed calls
 * from invoke share the timed queue. beginFrame has to come before runDue in a frame, because it
 * moves newly begun waits to where runDue looks. Queued entries hold a slot index and generation,
 * so finish and cancel only bump the generation and leftover entries are skipped later.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace eng {

namespace {
// Absorbs rounding in summed times: a wait due at 0.30000000000000004 still ends in the frame
// whose time is 0.3, not one frame later.
constexpr double kTimeEpsilon = 1e-6;
}

Scheduler::~Scheduler() { clear(); }

// The pointer is good only until routines_ grows, so look it up again after running any routine or
// condition.
Scheduler::RoutineSlot* Scheduler::slot(Ticket t) {
    if (t.index >= routines_.size()) return nullptr;
    RoutineSlot& s = routines_[t.index];
    return s.alive && s.generation == t.generation ? &s : nullptr;
}

RoutineHandle Scheduler::start(Component& owner, Routine routine, std::string name) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    // release() has already given up ownership, so a refused routine must be destroyed here; none
    // of its body has run.
    if (owner.destroyed() || !owner.gameObject().activeInHierarchy()) {
        h.destroy();
        engine_.log().warning(owner.describe() + ": routine " + (name.empty() ? "" : "\"" + name + "\" ") +
                              "refused: the object is not active");
        return {};
    }
    uint32_t index;
    if (!freeRoutines_.empty()) {
        index = freeRoutines_.back();
        freeRoutines_.pop_back();
    } else {
        index = uint32_t(routines_.size());
        routines_.push_back({});
    }
    RoutineSlot& s = routines_[index];
    s.coroutine = h;
    s.owner = &owner;
    s.ownerHandle = owner.handle();
    s.name = std::move(name);
    s.alive = true;
    s.running = false;
    s.stopRequested = false;
    ++liveRoutines_;
    // Taken before the first step, which may finish the routine and bump the slot's generation;
    // the caller can thus receive a handle that is already stale.
    RoutineHandle handle{index, s.generation};
    // Drops ended routines from the owner's list, which would otherwise grow with each start.
    std::erase_if(owner.routines_, [&](RoutineHandle r) { return !running(r); });
    owner.routines_.push_back(handle);
    resume({index, s.generation});
    return handle;
}

bool Scheduler::running(RoutineHandle h) const {
    if (h.index >= routines_.size()) return false;
    const RoutineSlot& s = routines_[h.index];
    return s.alive && !s.stopRequested && s.generation == h.generation;
}

// The view points into the slot, so it must not be kept past the routine's end or the start of
// another.
std::string_view Scheduler::routineName(RoutineHandle h) const {
    return running(h) ? std::string_view(routines_[h.index].name) : std::string_view();
}

void Scheduler::stop(RoutineHandle h) {
    RoutineSlot* s = slot({h.index, h.generation});
    if (!s) return;
    // A coroutine cannot be destroyed while it is executing, so a routine that stops itself is
    // only flagged and resume finishes it. running() reports false from here on.
    if (s->running)
        s->stopRequested = true;  // ends when its current step returns
    else
        finish(h.index);
}

void Scheduler::stopAll(Component& owner) {
    for (RoutineHandle h : owner.routines_) stop(h);
    owner.routines_.clear();
}

void Scheduler::finish(uint32_t index) {
    RoutineSlot& s = routines_[index];
    if (!s.alive) return;
    if (s.coroutine) s.coroutine.destroy();
    s.coroutine = {};
    s.alive = false;
    s.owner = nullptr;
    s.name.clear();
    // Makes every outstanding handle and queued ticket for this slot stale; on wraparound 0 is
    // skipped, so no routine slot ever carries it.
    s.generation++;
    if (s.generation == 0) s.generation = 1;
    freeRoutines_.push_back(index);
    --liveRoutines_;
}

void Scheduler::resume(Ticket t) {
    RoutineSlot* s = slot(t);
    if (!s || s->stopRequested) {
        if (s) finish(t.index);
        return;
    }
    // The owner must still be there: a routine ends with its component.
    Component* owner = engine_.componentAt(s->ownerHandle);
    if (!owner) {
        finish(t.index);
        return;
    }
    Routine::Handle h = s->coroutine;
    s->running = true;
    // Clears the previous wait, so a step that suspends without setting a new one is parked as
    // None and not under the old wait.
    h.promise().wait = {};
    guarded(owner, "routine", [&] {
        h.resume();
        // The promise caught the exception inside the coroutine; rethrowing it here lets guarded
        // see it along with the owner.
        if (auto err = h.promise().error) {
            h.promise().error = nullptr;
            std::rethrow_exception(err);
        }
    });
    s = &routines_[t.index];  // the slot table may have grown while it ran
    s->running = false;
    if (s->stopRequested || h.done() || h.promise().error) {
        finish(t.index);
        return;
    }
    park(t.index);
}

void Scheduler::park(uint32_t index) {
    RoutineSlot& s = routines_[index];
    Ticket t{index, s.generation};
    WaitRequest& w = s.coroutine.promise().wait;
    switch (w.kind) {
        case WaitKind::Seconds:
            // At time 2.0 a wait of 0.5 is due at 2.5. Even a wait of 0 goes through incoming_,
            // which runDue does not read, so it needs the next beginFrame.
            incoming_.push_back({engine_.time().time + w.seconds, seq_++, index, s.generation, false});
            break;
        case WaitKind::NextFrame:
        case WaitKind::None:  // a bare co_await of something else: next frame
            nextFrame_.push_back(t);
            break;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back(t);
            break;
        case WaitKind::Until:
            until_.push_back({t, std::move(w.condition)});
            break;
    }
}

CallHandle Scheduler::invoke(Component& owner, std::string operation, double delay) {
    uint32_t index;
    if (!freeCalls_.empty()) {
        index = freeCalls_.back();
        freeCalls_.pop_back();
    } else {
        index = uint32_t(calls_.size());
        calls_.push_back({});
    }
    CallSlot& c = calls_[index];
    c.owner = owner.handle();
    c.operation = std::move(operation);
    c.alive = true;
    // A negative delay counts as 0. seq_ breaks ties, so calls with equal due times run in the
    // order they were made.
    incoming_.push_back({engine_.time().time + std::max(0.0, delay), seq_++, index, c.generation, true});
    return {index, c.generation};
}

void Scheduler::cancel(CallHandle call) {
    if (call.index >= calls_.size()) return;
    CallSlot& c = calls_[call.index];
    if (!c.alive || c.generation != call.generation) return;
    // The timed entry stays queued: if it carries generation 2 and the slot is now at 3, runDue
    // discards it, even when a new call has taken the slot.
    c.alive = false;
    c.generation++;
    c.operation.clear();
    freeCalls_.push_back(call.index);
}

const std::string* Scheduler::pendingName(CallHandle call) const {
    if (call.index >= calls_.size()) return nullptr;
    const CallSlot& c = calls_[call.index];
    return c.alive && c.generation == call.generation ? &c.operation : nullptr;
}

void Scheduler::runCall(uint32_t index) {
    CallSlot& c = calls_[index];
    Handle owner = c.owner;
    // The name is moved out and the slot freed before the operation runs, since the operation may
    // invoke again, reusing this slot or growing calls_ and leaving c dangling.
    std::string operation = std::move(c.operation);
    cancel({index, c.generation});
    Component* comp = engine_.componentAt(owner);
    if (!comp) return;  // dropped with its component
    // A name that no operation carries does nothing.
    if (!comp->type().findOp(operation, nullptr)) return;
    guarded(comp, "delayed call " + operation, [&] { callOperation(*comp, operation, nullptr); });
}

void Scheduler::pushTimed(Timed t) {
    heap_.push_back(t);
    // std::greater turns the standard max-heap into one with the earliest due time at the front.
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>{});
}

void Scheduler::beginFrame() {
    for (const Timed& t : incoming_) pushTimed(t);
    incoming_.clear();
    thisFrame_.insert(thisFrame_.end(), nextFrame_.begin(), nextFrame_.end());
    nextFrame_.clear();
}

void Scheduler::runDue() {
    auto frameWaits = std::move(thisFrame_);
    thisFrame_.clear();
    for (Ticket t : frameWaits) resume(t);

    const double now = engine_.time().time;
    // A routine resumed here that waits again lands in incoming_, so it cannot come due twice.
    while (!heap_.empty() && heap_.front().due <= now + kTimeEpsilon) {
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<>{});
        Timed t = heap_.back();
        heap_.pop_back();
        if (t.isCall) {
            if (t.index < calls_.size() && calls_[t.index].alive && calls_[t.index].generation == t.generation)
                runCall(t.index);
        } else {
            resume({t.index, t.generation});
        }
    }

    // Conditions parked by the two loops above are tested in this same pass; those parked while
    // this loop runs go into the emptied until_ for the next one.
    auto conditions = std::move(until_);
    until_.clear();
    for (auto& u : conditions) {
        RoutineSlot* s = slot(u.ticket);
        if (!s) continue;
        Component* owner = engine_.componentAt(s->ownerHandle);
        bool holds = false;
        if (owner) guarded(owner, "routine condition", [&] { holds = u.condition(); });
        // The condition may have stopped its own routine or started others, so both branches look
        // the ticket up again and do not reuse s.
        if (holds)
            resume(u.ticket);
        else if (slot(u.ticket))
            until_.push_back(std::move(u));
    }
}

void Scheduler::runEndOfFrame() {
    // A routine that waits for the end of frame again while this runs lands in the emptied list,
    // so it resumes at the next call and cannot loop here.
    auto waits = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (Ticket t : waits) resume(t);
}

// Slots and their generations are kept, so handles from before the clear stay stale when the slots
// are reused.
void Scheduler::clear() {
    for (uint32_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].alive) {
            routines_[i].running = false;
            finish(i);
        }
    for (uint32_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].alive) cancel({i, calls_[i].generation});
    heap_.clear();
    incoming_.clear();
    thisFrame_.clear();
    nextFrame_.clear();
    endOfFrame_.clear();
    until_.clear();
}

}  // namespace eng
