/*
 * Activation and delayed completion each start a routine that waits and then fires an event list.
 * The delayed ActivityComplete ends in the immediate one, so the reward is paid in a single place.
 * Failing fires its event at once and leaves the cash alone.
 */
#include "progress/Activity.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/Saturating.h"

// Every activity waits hidden until the sequencer shows the one being played.
void Activity::onCreate() { gameObject().setActive(false); }

void Activity::onActivate() { OnActivityInit(); }

void Activity::OnActivityInit() {
    startRoutine(OnActivityInitIEnumerator(OnInitDelayTimer), "OnActivityInitIEnumerator");
}

// Nothing is paid until the delay has passed, and each call starts a wait of its own.
void Activity::ActivityComplete(float delay) { startRoutine(OnComlpleteIEnumerator(delay), "OnComlpleteIEnumerator"); }

void Activity::ActivityComplete() {
    // Paid before the event fires, so listeners that read the cash see the new total. Near the int
    // limit the sum stops there instead of wrapping.
    PlayerPrefsManager::setCashPref(addSaturated(PlayerPrefsManager::CashPref(), kCompletionReward));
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
    t.field("Cash", &Activity::Cash);
    t.field("OnInitDelayTimer", &Activity::OnInitDelayTimer);
    t.field("OnCompleteDelayTimer", &Activity::OnCompleteDelayTimer);
    t.field("OnInit", &Activity::OnInit);
    t.field("OnComplete", &Activity::OnComplete);
    t.field("OnFailed", &Activity::OnFailed);
    t.op("Init", &Activity::Init);
    t.op("OnActivityInit", &Activity::OnActivityInit);
    // The template argument picks the overload, since both share one name.
    t.op<float>("ActivityComplete", &Activity::ActivityComplete);
    t.op<>("ActivityComplete", &Activity::ActivityComplete);
    t.op("ActivityFailed", &Activity::ActivityFailed);
    t.op("OnActivityInitIEnumerator", &Activity::OnActivityInitIEnumerator);
    t.op("OnComlpleteIEnumerator", &Activity::OnComlpleteIEnumerator);
}
