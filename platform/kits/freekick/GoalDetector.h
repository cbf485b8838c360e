#pragma once
// The free-kick kit's goal: judges each kick once. A kick is a goal when the whole ball crosses
// the goal line between the posts and under the bar, even off a goalkeeper. It is saved when a
// goalkeeper touched it and it then moves away from the line, crosses it elsewhere, or is still
// unjudged after judgeSeconds; missed, untouched, in those last two cases. The detector's node
// stands at the middle of the goal line on the ground, facing the pitch.
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"

enum class KickResult { None, Goal, Saved, Missed };
ENG_ENUM(KickResult, "None", "Goal", "Saved", "Missed")

class GoalDetector : public eng::Component {
    ENG_COMPONENT(GoalDetector)

    float width = 7.32f;   // between the posts
    float height = 2.44f;  // up to the bar
    float judgeSeconds = 6;
    // The current kick has been judged; cleared for each new turn.
    bool judged = false;
    eng::EventList onGoal, onSaved, onMissed;

    // The scene's goal: the newest one created that is still there; nullptr when there is none.
    static GoalDetector* inScene();
    // The scene's goal, or a Fault saying there is none.
    static GoalDetector& require();

    KickResult result() const { return result_; }
    int judgements() const { return judgements_; }

    // A goalkeeper touched the ball of the kick in flight.
    void KeeperTouched();
    // Judges the current kick, once; false when it was judged already or nothing was kicked.
    bool judge(KickResult r);

    void onCreate();
    void onPhysicsTick();

private:
    KickResult result_ = KickResult::None;
    int judgements_ = 0;
    int turn_ = -1;         // the shooter's turn being watched
    double flying_ = 0;     // scaled seconds since the watched kick
    bool touched_ = false;  // by a goalkeeper, this kick
    bool havePrevious_ = false;
    eng::Vec3 previous_{};  // the ball in the goal's frame, one step ago
};
