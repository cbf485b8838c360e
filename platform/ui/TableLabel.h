#pragma once
// A label that follows a number of the game's state, read every frame through the type tables
// (as HudCounter reads its sources) and never written back: it shows Texts[n] when it has texts
// (a dog's name by the shop's index, "Owned" while the price panel is hidden), else n itself.
// A source that cannot be read is a fault, logged once; the label then stops.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace eng {

class TableLabel : public Component {
    ENG_COMPONENT(TableLabel)

    // One of the two, the first set.
    Ref<RichText> Label;
    Ref<Text> PlainLabel;
    std::string Source;
    // A number past the texts shows nothing.
    std::vector<std::string> Texts;

    // Right away when it shows, so that a panel opened mid-frame is drawn with its text.
    void onActivate() { refresh(); }
    void onLateTick() { refresh(); }

private:
    void refresh();
    std::optional<int> shown_;
    bool broken_ = false;
};

}  // namespace eng
