#pragma once
// The gameplay scene's cutscene manager: what is shown and hidden while a cutscene plays, the
// switch between normal play and cutscene mode, and playing the level cutscenes by number.
// Playing does not switch the mode: the scene brackets each cutscene with isTimeLine calls.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "story/Cutscene.h"

class TimelineManager : public eng::Component {
    ENG_COMPONENT(TimelineManager)

    // The first manager created while none is live; nullptr when there is none.
    static TimelineManager* Instance();

    // On only in cutscene mode.
    eng::Ref<eng::Camera> CutsceneCamera;
    // The in-game interface, transparent during cutscenes.
    std::vector<eng::Ref<eng::CanvasGroup>> Fade;
    eng::Ref<eng::Button> SkipButton;
    eng::Ref<eng::TimelinePlayer> timelinePlayer;
    // One cutscene per Cutscene value.
    std::vector<eng::AssetRef<eng::TimelineAsset>> Custscens;
    // Shown only during cutscenes.
    std::vector<eng::Ref<eng::GameObject>> CutscenesShowObject;
    // Hidden during cutscenes.
    std::vector<eng::Ref<eng::GameObject>> CutscenesHideObjects;

    // Normal play.
    void Init();
    // true: cutscene mode; false: normal play. A missing camera, group or object stops the
    // switch there (logged once); what was already switched stays switched.
    void isTimeLine(bool status);

    // Plays cutscene n from its beginning on timelinePlayer, replacing the one playing, and
    // makes the skip button's one run-time handler SkipCutscene. A number past the list plays
    // the last cutscene; a negative one, or an empty list, plays nothing and leaves the skip
    // button alone (a logged fault).
    void PlayFromTimelines(Cutscene CurrentCutscene);
    void PlayFromTimelines(int index);
    // The playing cutscene to 0.1 s before its end; playback goes on from there, so its closing
    // moments and whatever hangs on its end still happen.
    void SkipCutscene();
};
