/*
 * Plays at random, one act() at a time: moves axes, toggles keys, clicks buttons, and taps or
 * drags objects. A drag spans many calls: startDrag keeps the object's handle, the pointer and a
 * number of moves, continueDrag uses them up, and letGo ends the drag. Targets are gathered afresh
 * from the engine's objects for each action, and counts_ tallies what was done.
 */
#include "app/SoakInput.h"

#include <array>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/PointerEvent.h"

namespace app {

namespace {

// The keys the game reads, and a few it does not.
const std::array<const char*, 14> kKeys{"Space",     "LeftShift", "W",      "A",         "S",          "D", "UpArrow",
                                        "DownArrow", "Escape",    "Return", "LeftArrow", "RightArrow", "E", "Tab"};
const std::array<const char*, 2> kAxes{"Horizontal", "Vertical"};

// The handler is a pointer to a member of PointerHooks, so one test serves every pointer phase.
// One enabled component whose type has that hook is enough.
bool takes(const eng::GameObject& o, eng::PointerHooks::Handler eng::PointerHooks::*handler) {
    if (!o.activeInHierarchy() || o.destroyed()) return false;
    for (const auto& c : o.components()) {
        const eng::PointerHooks* h = eng::pointerHooks(c->type());
        if (h && h->*handler && c->enabled()) return true;
    }
    return false;
}

// Collects before anything is delivered, so no handler runs, and changes the objects, during the
// walk.
std::vector<eng::GameObject*> objectsTaking(eng::Engine& engine,
                                            eng::PointerHooks::Handler eng::PointerHooks::*handler) {
    std::vector<eng::GameObject*> out;
    engine.forEachObject([&](eng::GameObject& o) {
        if (takes(o, handler)) out.push_back(&o);
    });
    return out;
}

}  // namespace

void RandomPlayer::act() {
    // A held drag takes the whole call. Otherwise each roll stands alone, so one call may do
    // several things or none; 0.02 comes to about once in 50 calls.
    if (dragged_) return continueDrag();
    if (chance(0.02)) moveStick();
    if (chance(0.03)) pressOrRelease();
    if (chance(0.02)) clickSomething();
    if (chance(0.01)) startDrag();
}

// Looks the object up again, since a handler may have destroyed it; the handle is cleared either
// way, so the next act() rolls afresh.
void RandomPlayer::letGo() {
    if (eng::GameObject* o = engine_.objectAt(dragged_)) {
        eng::PointerEvent e;
        e.position = pointer_;
        eng::deliverPointer(*o, eng::PointerPhase::EndDrag, e);
    }
    dragged_ = {};
}

void RandomPlayer::moveStick() {
    ++counts_.stick;
    eng::Input& in = engine_.input();
    for (const char* axis : kAxes) {
        // Often all the way, sometimes let go, else anywhere in between.
        float v = chance(0.2) ? 0.0f : (chance(0.5) ? (chance(0.5) ? -1.0f : 1.0f) : between(-1, 1));
        // Per axis: 70 % stick, 15 % keyboard value (half of the remaining 30 %), 15 % keyboard
        // value cleared, where v goes unused.
        if (chance(0.7))
            in.setStickAxis(axis, v);
        else if (chance(0.5))
            in.setKeyboardAxis(axis, v);
        else
            in.clearKeyboardAxis(axis);
    }
}

void RandomPlayer::pressOrRelease() {
    ++counts_.keys;
    const char* key = pick(kKeys);
    // Toggles, so a pressed key stays held across calls until it is picked again.
    if (engine_.input().key(key))
        engine_.input().release(key);
    else
        engine_.input().press(key);
}

void RandomPlayer::clickSomething() {
    std::vector<eng::GameObject*> buttons;
    engine_.forEachObject([&](eng::GameObject& o) {
        auto* b = o.getComponent<eng::Button>();
        if (b && o.activeInHierarchy() && b->enabled() && b->interactable) buttons.push_back(&o);
    });
    if (buttons.empty()) return;
    // A click a canvas group refuses is a player's tap on a locked screen: nothing runs.
    if (eng::clickButton(*pick(buttons)).empty()) ++counts_.clicks;
}

void RandomPlayer::startDrag() {
    std::vector<eng::GameObject*> draggable = objectsTaking(engine_, &eng::PointerHooks::onBeginDrag);
    std::vector<eng::GameObject*> tappable = objectsTaking(engine_, &eng::PointerHooks::onPointerDown);
    if (draggable.empty() && tappable.empty()) return;
    // With both kinds present 70 % are drags; with one kind only, that kind is taken.
    bool drag = !draggable.empty() && (tappable.empty() || chance(0.7));
    eng::GameObject& target = *pick(drag ? draggable : tappable);
    eng::Vec3 at = target.node().position();
    pointer_ = {at.x, at.y};
    eng::PointerEvent e;
    e.position = pointer_;
    eng::deliverPointer(target, eng::PointerPhase::Down, e);
    ++counts_.pointerDowns;
    // The down may have sent the object away.
    if (!drag || !engine_.objectAt(target.handle())) return;
    eng::deliverPointer(target, eng::PointerPhase::BeginDrag, e);
    ++counts_.drags;
    // Kept as a handle, not a pointer, so that later calls can tell when the object is gone.
    dragged_ = target.handle();
    dragFrames_ = std::uniform_int_distribution<int>(1, 40)(rng_);
}

void RandomPlayer::continueDrag() {
    eng::GameObject* o = engine_.objectAt(dragged_);
    if (!o) {
        dragged_ = {};
        return;
    }
    eng::PointerEvent e;
    // Tested before it is decremented: a count of 3 gives three moves, and the fourth call drops
    // or lets go.
    if (dragFrames_-- > 0) {
        e.delta = {between(-40, 40), between(-40, 40)};
        pointer_ = pointer_ + e.delta;
        e.position = pointer_;
        eng::deliverPointer(*o, eng::PointerPhase::Drag, e);
        return;
    }
    e.position = pointer_;
    // Sometimes the item lands on something that takes drops, as the finger lifts.
    if (chance(0.5)) {
        std::vector<eng::GameObject*> targets = objectsTaking(engine_, &eng::PointerHooks::onDrop);
        if (!targets.empty()) {
            eng::PointerEvent drop = e;
            drop.dragged = o;
            eng::deliverPointer(*pick(targets), eng::PointerPhase::Drop, drop);
            ++counts_.drops;
        }
    }
    // EndDrag follows any Drop, and letGo finds the object by its handle because the drop's
    // handler may have removed it.
    letGo();
}

}  // namespace app
