/*
 * Runs the cotton through two stages that share one slider: first the `sprete` zone, then the
 * wound. The colliders keep the order, as finishing the first stage turns its own zone off and the
 * wound's on. Finishing the second fires the events, enables the bandage item that was locked at
 * creation, and disables the cotton.
 */
#include "minigames/CottonDragDrop.h"

#include "minigames/BandageDragDrop.h"
#include "minigames/DragItem.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"

void CottonDragDrop::onCreate() {
    rectTransform = getComponent<eng::UiRect>();
    bandage->requireComponent<BandageDragDrop>().setEnabled(false);
}

void CottonDragDrop::onBeginDrag(const eng::PointerEvent&) { minigames::liftItem(gameObject()); }

void CottonDragDrop::onEndDrag(const eng::PointerEvent&) { RealPosition(); }

void CottonDragDrop::onDrag(const eng::PointerEvent& e) { minigames::dragItem(*rectTransform, *canvas, e); }

void CottonDragDrop::RealPosition() { minigames::returnToSlot(*rectTransform, *slot); }

void CottonDragDrop::onOverlap2D(eng::Collider2D& other) {
    if (other.gameObject().compareTag("Sprete")) spreteStep();
    if (other.gameObject().compareTag("Wound")) woundStep();
}

void CottonDragDrop::spreteStep() {
    help->setActive(false);
    eng::Slider& bar = *slidebar;
    if (!minigames::fillStep(bar)) return;
    // The picture changes only once the first stage is full, so a partly filled bar still shows
    // the old one.
    requireComponent<eng::Image>().sprite = sprite;
    minigames::hideProgress(bar);
    sprete->requireComponent<eng::BoxCollider2D>().setEnabled(false);
    // Were the wound's collider on from the start, overlaps there could fill the shared slider
    // before the first stage was done.
    wound->requireComponent<eng::BoxCollider2D>().setEnabled(true);
    help1->setActive(true);
}

void CottonDragDrop::woundStep() {
    help1->setActive(false);
    eng::Slider& bar = *slidebar;
    if (!minigames::fillStep(bar)) return;
    minigames::hideProgress(bar);
    RealPosition();
    events.fire();
    auto& next = bandage->requireComponent<BandageDragDrop>();
    next.setEnabled(true);
    // This hint belongs to the bandage, which hides it at its first overlap with the wound.
    next.help->setActive(true);
    // The cotton is done: it can no longer be dragged.
    setEnabled(false);
}

ENG_DESCRIBE(CottonDragDrop, t) {
    using C = CottonDragDrop;
    t.field("slot", &C::slot);
    t.field("sprete", &C::sprete);
    t.field("wound", &C::wound);
    t.field("help", &C::help);
    t.field("help1", &C::help1);
    t.field("bandage", &C::bandage);
    t.field("rectTransform", &C::rectTransform).readOnly();
    t.field("sprite", &C::sprite);
    t.field("slidebar", &C::slidebar);
    t.field("canvas", &C::canvas);
    t.field("events", &C::events);
    t.op("RealPosition", &C::RealPosition);
}
