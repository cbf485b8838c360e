#pragma once
// Plays one authored cutscene asset in scaled time. While it plays, each activation track keeps
// its object on while the time is in [from, to) and off otherwise, and each call track runs its
// call once when playback passes its time. It ends at the asset's duration.
//
// When things happen:
// - Activation tracks are evaluated when playback starts, on every advance, when the time is
//   set, and at the end (at the duration). An object on several tracks is on while any holds.
// - A frame's advance passes the calls in (previous time, new time]; the first advance after
//   Play or a time set passes its start time too, so calls at 0 run on the first frame.
// - Setting the time is a jump: the calls jumped over do not run (a cutscene skip must not fire
//   every line and event of the skipped part at once); calls ahead of the new time run when
//   playback reaches them, also again after a jump back.
// - A player that is not playing (never started, ended or stopped) only keeps a time set on it:
//   nothing is switched, nothing runs. A skip pressed after the end changes nothing.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/timeline/TimelineAsset.h"

namespace eng {

class TimelinePlayer : public Component {
    ENG_COMPONENT(TimelinePlayer)
    AssetRef<TimelineAsset> asset;
    double time = 0;  // seconds into the asset; setTime() jumps (a plain write is taken as one too)
    bool playing = false;

    // The asset's length; 0 without one.
    double duration() const { return asset ? asset->duration : 0; }

    // Plays `asset` from its beginning; one still playing is stopped first (see Stop).
    void Play();
    void play(AssetRef<TimelineAsset> timeline);
    // Playback goes on from `t`, held to [0, duration].
    void setTime(double t);
    // Ends playback now: the objects are left as the end of the asset leaves them, the calls
    // still ahead do not run, and the time reads the duration.
    void Stop();

    void onTick();

private:
    void advance(float dt);
    void evaluate();
    void runCalls(double from, bool fromIncluded, double to);

    double lastTime_ = 0;           // `time` as this player last left it
    double passFrom_ = 0;           // where the next advance starts passing calls
    bool passFromIncluded_ = true;  // ... including that time itself
    uint64_t run_ = 0;              // bumped by Play, setTime and Stop: a track that caused one ends its pass
    std::vector<bool> reported_;    // activation tracks whose missing object was logged in this run
};

}  // namespace eng
