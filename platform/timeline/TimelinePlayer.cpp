/*
 * Plays a timeline by moving a clock forward, switching objects to match it and then running the
 * calls it passed. A tick leads through advance to evaluate and runCalls, while Play, Stop and a
 * jump place the clock themselves and only evaluate. Switching an object or running a call may
 * lead back into this player, so run_ is bumped by Play, Stop and a jump during play; a pass that
 * finds it changed gives way to the newer one.
 */
#include "platform/timeline/TimelinePlayer.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/EventList.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

void TimelinePlayer::Play() {
    if (!asset) throwMissing("timeline asset");
    if (playing) Stop();
    ++run_;
    playing = true;
    time = lastTime_ = 0;
    // Calls at (or, misplaced, before) the beginning run on the first frame.
    passFrom_ = -std::numeric_limits<double>::infinity();
    passFromIncluded_ = true;
    // One flag per track, cleared so that a missing object is reported again in each new run.
    reported_.assign(asset->activations.size(), false);
    evaluate();
}

void TimelinePlayer::play(AssetRef<TimelineAsset> timeline) {
    if (!timeline) throwMissing("timeline asset");
    if (playing) Stop();  // the one playing ends before the asset is replaced
    asset = std::move(timeline);
    Play();
}

void TimelinePlayer::setTime(double t) {
    double end = duration();
    // Both comparisons are false for NaN, which therefore lands on 0; with a duration of 10, 12
    // gives 10 and -3 gives 0.
    t = t > end ? end : (t > 0 ? t : 0);  // not a number: the beginning
    time = lastTime_ = t;
    passFrom_ = t;
    passFromIncluded_ = true;
    if (!playing) return;
    ++run_;
    evaluate();
}

void TimelinePlayer::Stop() {
    if (!playing) return;
    ++run_;
    // Cleared before evaluate, so a Stop called from a switched object's step returns at once.
    playing = false;
    time = lastTime_ = duration();
    evaluate();
}

void TimelinePlayer::onTick() {
    if (!playing) return;
    if (!asset) {
        playing = false;
        throwMissing("timeline asset");
    }
    if (time != lastTime_) setTime(time);
    if (!playing) return;  // an object switched by the jump stopped it
    float dt = engine().time().deltaTime;
    if (dt > 0) advance(dt);  // time scale 0 holds everything
}

void TimelinePlayer::advance(float dt) {
    double end = duration();
    double to = time + double(dt);
    bool ends = to >= end;
    if (ends) to = end;
    double from = passFrom_;
    bool fromIncluded = passFromIncluded_;
    // The new state is stored before any scene code runs, so a jump or restart made from there is
    // not overwritten afterwards.
    time = lastTime_ = to;
    passFrom_ = to;
    passFromIncluded_ = false;
    if (ends) playing = false;  // first: a call at the end may start playback again
    uint64_t run = run_;
    evaluate();
    if (run == run_) runCalls(from, fromIncluded, to);
}

void TimelinePlayer::evaluate() {
    AssetRef<TimelineAsset> timeline = asset;  // a switched object's step may replace it
    if (!timeline) return;
    const auto& tracks = timeline->activations;
    if (reported_.size() < tracks.size()) reported_.resize(tracks.size(), false);
    std::vector<std::pair<GameObject*, bool>> wanted;
    for (size_t i = 0; i < tracks.size(); ++i) {
        GameObject* o = tracks[i].object.get();
        if (!o) {
            if (!reported_[i])
                reportFault(this, "timeline " + timeline->name,
                            "missing object of activation track " + std::to_string(i));
            reported_[i] = true;
            continue;
        }
        // At time 2 a track [0, 2) is off and a track [2, 5) is on; if both name the same object
        // they merge to on, so it is not switched off and on again between them.
        bool on = tracks[i].from <= time && time < tracks[i].to;
        auto it = std::find_if(wanted.begin(), wanted.end(), [o](const auto& w) { return w.first == o; });
        if (it == wanted.end())
            wanted.emplace_back(o, on);
        else
            it->second = it->second || on;
    }
    uint64_t run = run_;
    for (auto& [o, on] : wanted) {
        o->setActive(on);
        if (run != run_) return;  // the object's steps restarted, moved or stopped this player
    }
}

void TimelinePlayer::runCalls(double from, bool fromIncluded, double to) {
    // Holds the asset for the whole pass: due points into its calls, and a call may replace the
    // player's asset.
    AssetRef<TimelineAsset> timeline = asset;
    if (!timeline) return;
    std::vector<const TimelineAsset::Call*> due;
    for (const auto& c : timeline->calls)
        if ((c.at > from || (fromIncluded && c.at == from)) && c.at <= to) due.push_back(&c);
    // Calls run in time order whatever their order in the asset; the stable sort keeps the asset's
    // order among equal times.
    std::stable_sort(due.begin(), due.end(), [](const auto* a, const auto* b) { return a->at < b->at; });
    std::string context = "timeline " + timeline->name;
    uint64_t run = run_;
    for (const auto* c : due) {
        guarded(this, context, [&] { runSceneCall(c->call, context); });
        if (run != run_) return;
    }
}

ENG_DESCRIBE(TimelinePlayer, t) {
    t.field("asset", &TimelinePlayer::asset);
    t.property<double>(
        "time", [](const TimelinePlayer& p) { return p.time; }, &TimelinePlayer::setTime);
    t.property<double>("duration", &TimelinePlayer::duration);
    t.field("playing", &TimelinePlayer::playing);
    t.op("Play", &TimelinePlayer::Play);
    t.op("Stop", &TimelinePlayer::Stop);
}

}  // namespace eng
