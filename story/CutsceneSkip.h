#pragma once
// What both cutscene starters do with the skip button and the skip itself.
#include "platform/core/Ref.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"
#include "story/DialogueManager.h"

// Points the skip button at `owner`'s SkipCutscene, replacing the handler of an earlier cutscene
// (the scene's configured calls stay). By handle: a click after the owner is gone is a logged
// fault, not a dangling call.
template <class Owner>
void pointSkipButtonAt(eng::Button& button, Owner& owner) {
    button.removeAllListeners();
    button.addListener([self = eng::Ref<Owner>(&owner)] { self->SkipCutscene(); });
}

// Jumps to `leadIn` before the end; the authored lead-ins are single-precision numbers, widened
// (0.1f is 0.10000000149011612). Then the dialogue is cleared and silenced, after the jump: a
// line that the jump lands in starts, and must not be left typing or speaking either.
inline void skipToEnd(eng::TimelinePlayer& player, float leadIn) {
    player.setTime(player.duration() - double(leadIn));
    if (DialogueManager* dialogue = DialogueManager::instance()) dialogue->ClearDialogue();
}
