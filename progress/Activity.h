#pragma once
// One level of the gameplay scene. It starts hidden; once shown it fires OnInit after
// OnInitDelayTimer, and the scene's triggers complete or fail it through its operations.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/time/Routine.h"

class Activity : public eng::Component {
    ENG_COMPONENT(Activity)

    static constexpr int kCompletionReward = 1000;

    int Cash = 100;  // scene value only: completion always pays kCompletionReward
    float OnInitDelayTimer = 0;
    float OnCompleteDelayTimer = 0;  // scene value only
    eng::EventList OnInit;
    eng::EventList OnComplete;
    eng::EventList OnFailed;

    void Init() {}
    void OnActivityInit();
    void ActivityComplete(float delay);
    // Pays every time it is called; nothing marks an activity as done.
    void ActivityComplete();
    void ActivityFailed();

    eng::Routine OnActivityInitIEnumerator(float timer);
    eng::Routine OnComlpleteIEnumerator(float delay);

    void onCreate();
    void onActivate();
};
