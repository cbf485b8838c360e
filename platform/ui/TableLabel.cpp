/*
 * Reads the source's number on each refresh and rewrites the label only when it differs from
 * shown_. shown_ starts empty, which equals no number, so the first reading is written whatever it
 * is.
 */
#include "platform/ui/TableLabel.h"

#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/TableSource.h"

namespace eng {

ENG_DESCRIBE(TableLabel, t) {
    using L = TableLabel;
    t.field("Label", &L::Label);
    t.field("PlainLabel", &L::PlainLabel);
    t.field("Source", &L::Source);
    t.field("Texts", &L::Texts);
}

void TableLabel::refresh() {
    if (broken_) return;
    // A fault leaves it stopped, so that it is logged once rather than every frame.
    broken_ = true;
    int n = readTableSource(Source);
    broken_ = false;
    if (n == shown_) return;
    // With two texts, 0 and 1 pick one of them, while 2 or -1 gives an empty string.
    std::string text = Texts.empty() ? std::to_string(n) : (n >= 0 && size_t(n) < Texts.size() ? Texts[size_t(n)] : "");
    if (!Label && !PlainLabel) {
        broken_ = true;
        throw Fault("TableLabel needs a Label or a PlainLabel");
    }
    if (Label)
        Label->text = text;
    else
        PlainLabel->text = text;
    shown_ = n;
}

}  // namespace eng
