/*
 * Runs routines, delayed calls and delayed destructions frame by frame. Routine and call state
 * lives in slot pools, while the heap and the waiting lists refer to it by id, so an entry whose
 * slot is gone is skipped when its turn comes. beginFrame has to precede runDue, since it releases
 * the waits gathered earlier. resume() is the one way into a coroutine: it runs a step, then
 * finishes the routine or parks it on the list its wait asks for.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace eng {

namespace {
// Slack for rounding in popDue: an entry due at 2.0 already comes out at time 1.9999995.
constexpr double kTimeEpsilon = 1e-6;
}

bool Scheduler::isDestruction(const Timed& t) {
    return t.kind == TimedKind::DestroyObject || t.kind == TimedKind::DestroyComponent;
}

// The slots do not free their coroutine frames by themselves; clear() destroys each one.
Scheduler::~Scheduler() { clear(); }

RoutineHandle Scheduler::start(Component& owner, Routine routine, std::string name) {
    // release() hands the coroutine over, so each path from here must destroy it or store it in
    // the pool.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (owner.destroyed() || !owner.gameObject().activeInHierarchy()) {
        h.destroy();
        engine_.log().warning(owner.describe() + ": routine " + (name.empty() ? "" : "\"" + name + "\" ") +
                              "refused: the object is not active");
        return {};
    }
    RoutineHandle handle = routines_.insert(RoutineSlot{h, owner.handle(), std::move(name)});
    // finish() does not touch the owner's list, so ended routines are weeded out here to keep it
    // from growing.
    std::erase_if(owner.routines_, [&](RoutineHandle r) { return !running(r); });
    owner.routines_.push_back(handle);
    // The first step runs inside this call, so the handle returned may already read as not
    // running.
    resume(handle);
    return handle;
}

bool Scheduler::running(RoutineHandle h) const {
    const RoutineSlot* s = routines_.get(h);
    return s && !s->stopRequested;
}

// The view points into the routine's slot and is good only until a routine is started or ends.
std::string_view Scheduler::routineName(RoutineHandle h) const {
    return running(h) ? std::string_view(routines_.get(h)->name) : std::string_view();
}

void Scheduler::stop(RoutineHandle h) {
    RoutineSlot* s = routines_.get(h);
    if (!s) return;
    // A coroutine must not be destroyed while it is executing, as when a routine stops itself.
    if (s->running)
        s->stopRequested = true;  // ends when its current step returns
    else
        finish(h);
}

void Scheduler::stopAll(Component& owner) {
    for (RoutineHandle h : owner.routines_) stop(h);
    owner.routines_.clear();
}

// Ids left in the heap or the waiting lists need no clean-up: the erased slot makes them stale,
// and resume() ignores them.
void Scheduler::finish(RoutineHandle h) {
    RoutineSlot* s = routines_.get(h);
    if (!s) return;
    if (s->coroutine) s->coroutine.destroy();
    routines_.erase(h);
}

void Scheduler::resume(RoutineHandle handle) {
    RoutineSlot* s = routines_.get(handle);
    if (!s) return;
    if (s->stopRequested) {
        finish(handle);
        return;
    }
    // The owner must still be there: a routine ends with its component.
    Component* owner = engine_.componentAt(s->owner);
    if (!owner) {
        finish(handle);
        return;
    }
    // Copied out because the step may start other routines, which can move the slots and leave s
    // dangling.
    Routine::Handle h = s->coroutine;
    s->running = true;
    // Clears the wait that has just ended, so that park() sees only what the coming step asks for.
    h.promise().wait = {};
    guarded(owner, "routine", [&] {
        h.resume();
        // An exception kept in the promise is thrown again here so that it leaves through guarded,
        // with the owner known.
        if (auto err = h.promise().error) {
            h.promise().error = nullptr;
            std::rethrow_exception(err);
        }
    });
    s = routines_.get(handle);  // the pool may have grown while it ran
    if (!s) return;             // cleared while it ran
    s->running = false;
    if (s->stopRequested || h.done() || h.promise().error) {
        finish(handle);
        return;
    }
    park(handle);
}

void Scheduler::park(RoutineHandle h) {
    RoutineSlot& s = *routines_.get(h);
    WaitRequest& w = s.coroutine.promise().wait;
    switch (w.kind) {
        case WaitKind::Seconds:
            // A wait of 0.5 begun at time 3.0 falls due at 3.5. Even a wait of 0 sits in incoming_
            // until the next beginFrame.
            incoming_.push_back(timed(engine_.time().time + w.seconds, TimedKind::Routine, h));
            break;
        case WaitKind::NextFrame:
        case WaitKind::None:  // a bare co_await of something else: next frame
            nextFrame_.push_back(h);
            break;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back(h);
            break;
        case WaitKind::Until:
            until_.push_back({h, std::move(w.condition)});
            break;
    }
}

CallHandle Scheduler::invoke(Component& owner, std::string operation, double delay) {
    CallHandle h = calls_.insert(CallSlot{owner.handle(), std::move(operation)});
    // A negative delay counts as 0, and a call with delay 0 still waits for the next frame.
    incoming_.push_back(timed(engine_.time().time + std::max(0.0, delay), TimedKind::Call, h));
    return h;
}

// The timed entry stays where it is; runCall finds no slot for it and returns.
void Scheduler::cancel(CallHandle call) { calls_.erase(call); }

const std::string* Scheduler::pendingName(CallHandle call) const {
    const CallSlot* c = calls_.get(call);
    return c ? &c->operation : nullptr;
}

void Scheduler::runCall(CallHandle h) {
    CallSlot* c = calls_.get(h);
    if (!c) return;  // cancelled
    ComponentId owner = c->owner;
    // The name is taken out and the slot erased before the call, so the operation may invoke
    // itself again without touching a slot that has moved.
    std::string operation = std::move(c->operation);
    calls_.erase(h);
    Component* comp = engine_.componentAt(owner);
    if (!comp) return;  // dropped with its component
    // A name that no operation carries does nothing.
    if (!comp->type().findOp(operation, nullptr)) return;
    guarded(comp, "delayed call " + operation, [&] { callOperation(*comp, operation, nullptr); });
}

// A delay of 0 asked for at time 5.0 is due at 5.0, so a runDueDestructions later in the same
// frame picks it up.
void Scheduler::destroyLater(ObjectId object, double delay) {
    // Straight into the heap: a destruction is not a wait, and may fall due in this frame.
    pushTimed(timed(engine_.time().time + delay, TimedKind::DestroyObject, object));
}

void Scheduler::destroyLater(ComponentId component, double delay) {
    pushTimed(timed(engine_.time().time + delay, TimedKind::DestroyComponent, component));
}

void Scheduler::dropDelayedDestructions() {
    std::erase_if(heap_, isDestruction);
    // Removing entries from the middle breaks the heap order that popDue relies on.
    std::make_heap(heap_.begin(), heap_.end(), std::greater<>{});
    dueDestructions_.clear();
}

// std::greater puts the earliest entry at the front; entries with equal due times come out in the
// order they were made.
void Scheduler::pushTimed(Timed t) {
    heap_.push_back(t);
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>{});
}

bool Scheduler::popDue(Timed& out) {
    if (heap_.empty() || heap_.front().due > engine_.time().time + kTimeEpsilon) return false;
    std::pop_heap(heap_.begin(), heap_.end(), std::greater<>{});
    out = heap_.back();
    heap_.pop_back();
    return true;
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
    for (RoutineHandle h : frameWaits) resume(h);

    // A routine resumed here that waits again lands in incoming_, so it cannot come due twice.
    Timed t;
    while (popDue(t)) {
        switch (t.kind) {
            case TimedKind::Routine:
                resume(t.id<RoutineHandle>());
                break;
            case TimedKind::Call:
                runCall(t.id<CallHandle>());
                break;
            case TimedKind::DestroyObject:
            case TimedKind::DestroyComponent:
                dueDestructions_.push_back(t);  // late ticks still see it this frame
                break;
        }
    }

    // Taken out first because a resumed routine may add to until_ during the loop; such a new
    // condition is first tested in a later frame.
    auto conditions = std::move(until_);
    until_.clear();
    for (auto& u : conditions) {
        RoutineSlot* s = routines_.get(u.routine);
        if (!s) continue;
        Component* owner = engine_.componentAt(s->owner);
        bool holds = false;
        if (owner) guarded(owner, "routine condition", [&] { holds = u.condition(); });
        // The condition may itself have stopped the routine, so the slot is looked up again before
        // the entry is kept.
        if (holds)
            resume(u.routine);
        else if (routines_.get(u.routine))
            until_.push_back(std::move(u));
    }
}

void Scheduler::runEndOfFrame() {
    // An end-of-frame wait begun by one of these steps lands in the emptied list and waits for the
    // next call.
    auto waits = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (RoutineHandle h : waits) resume(h);
}

void Scheduler::runDueDestructions() {
    // Those asked for since runDue that are due already are in the heap still. Waits and calls
    // begun since then are in incoming_, never in the heap; should one be, it waits a frame.
    Timed t;
    while (popDue(t)) (isDestruction(t) ? dueDestructions_ : incoming_).push_back(t);
    // Destroying may run code that asks for more destructions or drops them; neither disturbs this
    // local list.
    auto due = std::move(dueDestructions_);
    dueDestructions_.clear();
    for (const Timed& d : due) {
        if (d.kind == TimedKind::DestroyObject)
            engine_.destroy(engine_.objectAt(d.id<ObjectId>()));
        else if (d.kind == TimedKind::DestroyComponent)
            engine_.destroy(engine_.componentAt(d.id<ComponentId>()));
    }
}

void Scheduler::clear() {
    routines_.forEach([&](RoutineHandle h, RoutineSlot& s) {
        s.running = false;
        finish(h);
    });
    // Erasing one by one moves each slot's generation on, so call handles still held elsewhere
    // read as missing.
    calls_.forEach([&](CallHandle h, CallSlot&) { calls_.erase(h); });
    heap_.clear();
    incoming_.clear();
    dueDestructions_.clear();
    thisFrame_.clear();
    nextFrame_.clear();
    endOfFrame_.clear();
    until_.clear();
}

}  // namespace eng
