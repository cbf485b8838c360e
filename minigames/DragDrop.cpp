/*
 * Turns pointer drags and physics overlaps into a counted care task. Dragging moves the item
 * through the shared helpers, and letting go sends it back to its slot. While it overlaps a
 * collider tagged Dog, each overlap call adds one step to the slider. A full slider counts as one
 * check, and the check that reaches Checks hides the slider, sends the item home and starts the
 * closing routine.
 */
#include "minigames/DragDrop.h"

#include <string>

#include "minigames/DragItem.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

void DragDrop::onCreate() { rectTransform = getComponent<eng::UiRect>(); }

void DragDrop::onBeginDrag(const eng::PointerEvent&) { minigames::liftItem(gameObject()); }

void DragDrop::onEndDrag(const eng::PointerEvent&) { RealPosition(); }

void DragDrop::onDrag(const eng::PointerEvent& e) { minigames::dragItem(*rectTransform, *canvas, e); }

void DragDrop::RealPosition() { minigames::returnToSlot(*rectTransform, *slot); }

void DragDrop::onOverlap2D(eng::Collider2D& other) {
    if (!other.gameObject().compareTag("Dog")) return;
    showParticles(true);
    eng::Slider& bar = *slidebar;
    if (!minigames::fillStep(bar)) return;
    // Emptied at once, so that the next overlap call begins a new check: with Checks at 3 the bar
    // has to fill three times.
    bar.setValue(0);
    ++currentchecks;
    engine().log().info(std::to_string(currentchecks));
    // Counting goes on past Checks, so the lists fire once.
    if (currentchecks != Checks) return;
    minigames::hideProgress(bar);
    RealPosition();
    startRoutine(EventsInvoke(), "EventsInvoke");
}

// Any overlap ending takes the effects away, even while the item still lies on the dog.
void DragDrop::onOverlap2DExit(eng::Collider2D&) { showParticles(false); }

eng::Routine DragDrop::EventsInvoke() {
    Events.fire();
    co_await eng::waitSeconds(EventWait);
    WaitEvents.fire();
    // Comes last, once both event lists have fired.
    gameObject().setActive(false);
}

void DragDrop::showParticles(bool on) {
    for (const auto& effect : Particles) effect->setActive(on);
}

ENG_DESCRIBE(DragDrop, t) {
    using D = DragDrop;
    t.field("slot", &D::slot);
    t.field("rectTransform", &D::rectTransform).readOnly();
    t.field("slidebar", &D::slidebar);
    t.field("canvas", &D::canvas);
    t.field("Events", &D::Events);
    t.field("WaitEvents", &D::WaitEvents);
    t.field("Particles", &D::Particles);
    t.field("Checks", &D::Checks);
    t.field("EventWait", &D::EventWait);
    t.field("currentchecks", &D::currentchecks).readOnly();
    t.op("RealPosition", &D::RealPosition);
    t.op("EventsInvoke", &D::EventsInvoke);
}
