/*
 * Sums the sources on each late tick and redraws the label only when the sum differs from shown_,
 * the one last drawn. A rise also fills the note and restarts its countdown. The first count only
 * sets the baseline, so a level that starts above zero raises no note.
 */
#include "platform/ui/HudCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/TableSource.h"

namespace eng {

ENG_DESCRIBE(HudCounter, t) {
    using C = HudCounter;
    t.field("Label", &C::Label);
    t.field("Note", &C::Note);
    t.field("Title", &C::Title);
    t.field("Total", &C::Total);
    t.field("Sources", &C::Sources);
    t.field("StepLine", &C::StepLine);
    t.field("DoneLine", &C::DoneLine);
    t.field("NoteSeconds", &C::NoteSeconds);
    t.property<int>("count", &C::count);
}

int HudCounter::count() const {
    int n = 0;
    for (const std::string& s : Sources) n += readTableSource(s);
    return n;
}

void HudCounter::onStart() { show(countOrStop()); }

void HudCounter::onLateTick() {
    if (broken_) return;
    int n = countOrStop();
    if (shown_ && n > *shown_ && Note) {
        // With Total 4, a rise from 2 to 3 writes StepLine and one from 3 to 4 DoneLine.
        Note->text = n >= Total ? DoneLine : StepLine;
        noteLeft_ = NoteSeconds;
    } else if (noteLeft_ > 0) {
        noteLeft_ -= engine().time().unscaledDeltaTime;
        if (noteLeft_ <= 0 && Note) Note->text.clear();
    }
    if (n != shown_) show(n);
}

// A source that cannot be read leaves the counter stopped: its fault is logged once, not every frame.
int HudCounter::countOrStop() {
    // Raised first, so a throw out of count() skips the line that lowers it.
    broken_ = true;
    int n = count();
    broken_ = false;
    return n;
}

void HudCounter::show(int n) {
    shown_ = n;
    Label.require().text = Title + " " + std::to_string(n) + "/" + std::to_string(Total);
}

}  // namespace eng
