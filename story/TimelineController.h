#pragma once
// Placed in a level's scene: plays that level's cutscene through the cutscene manager, or a
// timeline of its own on a player it is given, with its own skip button.
#include "platform/core/Component.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"
#include "story/Cutscene.h"

class TimelineController : public eng::Component {
    ENG_COMPONENT(TimelineController)

    // What Play asks the manager for.
    ::Cutscene Cutscene = ::Cutscene::Level1StartingTimeLine;
    eng::AssetRef<eng::TimelineAsset> OverideThisTimeline;
    // Optional.
    eng::Ref<eng::Button> SkipButton;
    // The player last given to PlayThisTimeline.
    eng::Ref<eng::TimelinePlayer> timelinePlayer;

    void Play();
    // Without a skip button the timeline still plays; the missing button is only logged.
    void PlayThisTimeline(eng::TimelinePlayer* player);
    // The remembered player to 0.2 s before its end; playback goes on from there.
    void SkipCutscene();
};
