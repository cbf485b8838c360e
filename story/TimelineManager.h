#pragma once
// The gameplay scene's cutscene manager: what is shown and hidden while a cutscene plays, and
// the switch between normal play and cutscene mode.
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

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

    void onCreate();
};
