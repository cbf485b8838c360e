#include "progress/Activity.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/store/PrefStore.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/Saturating.h"

// Every activity waits hidden until the sequencer shows the one being played.
void Activity::onCreate() { gameObject().setActive(false); }

void Activity::onActivate() { OnActivityInit(); }

void Activity::OnActivityInit() {
    startRoutine(OnActivityInitIEnumerator(OnInitDelayTimer), "OnActivityInitIEnumerator");
}

void Activity::ActivityComplete(float delay) { startRoutine(OnComlpleteIEnumerator(delay), "OnComlpleteIEnumerator"); }

void Activity::ActivityComplete() {
    try {
        PlayerPrefsManager::setCashPref(addSaturated(PlayerPrefsManager::CashPref(), kCompletionReward));
    } catch (const eng::StoreError& e) {
        // The level still ends: a reward the store could not keep must not leave the player stuck.
        engine().log().error(describe() + ": completion reward not saved: " + e.what());
    }
    OnComplete.fire();
}

void Activity::ActivityFailed() { OnFailed.fire(); }

eng::Routine Activity::OnActivityInitIEnumerator(float timer) {
    co_await eng::waitSeconds(timer);
    OnInit.fire();
}

eng::Routine Activity::OnComlpleteIEnumerator(float delay) {
    co_await eng::waitSeconds(delay);
    ActivityComplete();
}

ENG_DESCRIBE(Activity, t) {
    t.field("Cash", &Activity::Cash)
        .field("OnInitDelayTimer", &Activity::OnInitDelayTimer)
        .field("OnCompleteDelayTimer", &Activity::OnCompleteDelayTimer)
        .field("OnInit", &Activity::OnInit)
        .field("OnComplete", &Activity::OnComplete)
        .field("OnFailed", &Activity::OnFailed)
        .op("Init", &Activity::Init)
        .op("OnActivityInit", &Activity::OnActivityInit)
        .op("ActivityComplete", static_cast<void (Activity::*)(float)>(&Activity::ActivityComplete))
        .op("ActivityComplete", static_cast<void (Activity::*)()>(&Activity::ActivityComplete))
        .op("ActivityFailed", &Activity::ActivityFailed)
        .op("OnActivityInitIEnumerator", &Activity::OnActivityInitIEnumerator)
        .op("OnComlpleteIEnumerator", &Activity::OnComlpleteIEnumerator);
}
