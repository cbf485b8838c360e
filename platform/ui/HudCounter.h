#pragma once
// A count on the HUD of how far the level has come ("Treats 2/4"), read every frame from the
// game's own state and never written back. Each source is a number read through the type
// tables: a published static ("static:FoodPickUp.FoodItemCheck"), a member of an object's
// component ("GameManager:GameManager.GlassBreakCount"), or 1 for an object that is there with
// its own flag on ("Activities/Activity5/Lit/KitchenLit:active"); the count is their sum. When
// the count rises, the note says so for a few seconds: the step line, or at the total the done
// line. A source that names no type or member is a fault, logged once; the counter then stops.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RichText.h"

namespace eng {

class HudCounter : public Component {
    ENG_COMPONENT(HudCounter)

    Ref<RichText> Label;
    Ref<RichText> Note;
    std::string Title;
    int Total = 0;
    std::vector<std::string> Sources;
    std::string StepLine;
    std::string DoneLine;
    float NoteSeconds = 3;  // unscaled: the note goes also while the game stands still

    // The sum of the sources now; a Fault naming a source that cannot be read.
    int count() const;

    void onStart();
    // Late, after the frame's routines and delayed calls: it shows the state the frame ends in.
    void onLateTick();

private:
    int countOrStop();
    void show(int n);

    std::optional<int> shown_;
    float noteLeft_ = 0;
    bool broken_ = false;
};

}  // namespace eng
