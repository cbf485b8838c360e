/*
 * Shows Note for a number of seconds once ForSale is hidden, starting the time afresh at each
 * Confirm.
 */
#include "frontend/BoughtNote.h"

#include "platform/core/TypeBuilder.h"

void BoughtNote::Confirm() {
    if (ForSale->activeSelf()) return;  // not enough to pay: the screen says so itself
    // Ends a wait still running, which would otherwise hide the new note too early.
    stopRoutines("ShowNote");
    startRoutine(ShowNote(), "ShowNote");
}

eng::Routine BoughtNote::ShowNote() {
    Note->setActive(true);
    co_await eng::waitSeconds(seconds);
    Note->setActive(false);
}

ENG_DESCRIBE(BoughtNote, t) {
    using M = BoughtNote;
    t.field("Note", &M::Note);
    t.field("ForSale", &M::ForSale);
    t.field("seconds", &M::seconds);
    t.op("Confirm", &M::Confirm);
    t.op("ShowNote", &M::ShowNote);
}
