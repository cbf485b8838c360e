/*
 * Drives the bandage as a drag item: letting go returns it to its slot, and overlaps with the
 * wound fill the slider step by step. The step that completes the slider shows the applied
 * bandage, sends the item home and disables it, and the events fire 1.5 seconds later.
 */
#include "minigames/BandageDragDrop.h"

#include "minigames/DragItem.h"
#include "platform/core/TypeBuilder.h"

namespace {

constexpr double kEventsDelaySeconds = 1.5;

}  // namespace

void BandageDragDrop::onCreate() { rectTransform = getComponent<eng::UiRect>(); }

void BandageDragDrop::onBeginDrag(const eng::PointerEvent&) { minigames::liftItem(gameObject()); }

void BandageDragDrop::onEndDrag(const eng::PointerEvent&) { RealPosition(); }

void BandageDragDrop::onDrag(const eng::PointerEvent& e) { minigames::dragItem(*rectTransform, *canvas, e); }

void BandageDragDrop::RealPosition() { minigames::returnToSlot(*rectTransform, *slot); }

void BandageDragDrop::InvokeEvent() { events.fire(); }

void BandageDragDrop::onOverlap2D(eng::Collider2D& other) {
    if (!other.gameObject().compareTag("Wound")) return;
    help->setActive(false);
    eng::Slider& bar = *slidebar;
    // Until the bar is full, an overlap ends here; the finishing steps below need a true result.
    if (!minigames::fillStep(bar)) return;
    minigames::hideProgress(bar);
    bandage->setActive(true);
    // Sent home here too, since the drag may still be going on when the bar fills.
    RealPosition();
    invoke("InvokeEvent", kEventsDelaySeconds);
    setEnabled(false);
}

ENG_DESCRIBE(BandageDragDrop, t) {
    using B = BandageDragDrop;
    t.field("slot", &B::slot);
    t.field("help", &B::help);
    t.field("bandage", &B::bandage);
    t.field("rectTransform", &B::rectTransform).readOnly();
    t.field("events", &B::events);
    t.field("slidebar", &B::slidebar);
    t.field("canvas", &B::canvas);
    t.op("RealPosition", &B::RealPosition);
    t.op("InvokeEvent", &B::InvokeEvent);
}
