// The timeline player: activation spans, calls passed by playback, jumps, the end, time scale.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/EventList.h"
#include "platform/core/TypeBuilder.h"
#include "platform/timeline/TimelinePlayer.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::json;
using Hits = std::vector<int>;

// Shared by all probes and outliving each test, so the fixture constructor clears it; tests also
// clear it midway to look at one stretch of playback.
Hits& hits() {
    static Hits h;
    return h;
}

// What call tracks call: records its argument; can also restart or move the player.
class TimelineProbe : public eng::Component {
    ENG_COMPONENT(TimelineProbe)
    eng::Ref<eng::TimelinePlayer> player;
    eng::AssetRef<eng::TimelineAsset> next;
    void Hit(int n) { hits().push_back(n); }
    // The -1 is recorded before play is called, so it marks where the restart happened among the
    // ordinary hits.
    void PlayNext() {
        hits().push_back(-1);
        player->play(next);
    }
};
ENG_DESCRIBE(TimelineProbe, t) {
    t.op("Hit", &TimelineProbe::Hit);
    t.op("PlayNext", &TimelineProbe::PlayNext);
}

// Counts the switches of its object, as a cutscene's start and end lists would see them.
class TimelineSwitchProbe : public eng::Component {
    // Counting begins when the component is added. An object that is already switched off by then
    // starts from 0 and 0.
    ENG_COMPONENT(TimelineSwitchProbe)
    int ons = 0, offs = 0;
    void onActivate() { ++ons; }
    void onDeactivate() { ++offs; }
};
ENG_DESCRIBE(TimelineSwitchProbe, t) { (void)t; }

struct Span {
    const char* object;
    double from, to;
};
struct Cue {
    double at;
    int hit;
};

// Builds timelines from plain lists of spans and cues, and plays them on one director object that
// also carries the probe the cues call.
class Timeline : public puppy_test::EngineTest {
protected:
    // Binary-exact, so that frames land exactly on the tracks' times.
    static constexpr float kFrame = 0.25f;

    Timeline() {
        hits().clear();
        director = engine.createObject("Director");
        player = director->addComponent<eng::TimelinePlayer>();
        probe = director->addComponent<TimelineProbe>();
        probe->player = player;
    }

    // Creates the object on first request and returns the same one afterwards, so active matters
    // only the first time. A test that wants an object on beforehand must ask for it before
    // timeline names it. The reference into the map lets the new pointer be stored in place.
    eng::GameObject* object(const std::string& name, bool active = false) {
        auto*& o = objects[name];
        if (!o) {
            o = engine.createObject(name);
            o->setActive(active);
        }
        return o;
    }

    std::shared_ptr<eng::TimelineAsset> timeline(double duration, const std::vector<Span>& spans,
                                                 const std::vector<Cue>& cues = {}) {
        auto t = std::make_shared<eng::TimelineAsset>();
        t->name = "Test" + std::to_string(++made_);
        t->duration = duration;
        for (const auto& s : spans) t->activations.push_back({object(s.object), s.from, s.to});
        // Each cue becomes a call of Hit on the director, with the cue's number as the argument
        // that ends up in hits.
        for (const auto& c : cues) t->calls.push_back({c.at, {director, "TimelineProbe", "Hit", c.hit}});
        return t;
    }

    // Hides the base version, so frames here last 0.25 s instead of 0.02 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
    // Throws for a name that object was never asked for, so a mistyped name cannot pass as an
    // inactive object.
    bool on(const std::string& name) { return objects.at(name)->activeSelf(); }
    json read(const char* member) { return player->type().read(*player, member).value_or(json()); }

    eng::GameObject* director;
    eng::TimelinePlayer* player;
    TimelineProbe* probe;
    std::map<std::string, eng::GameObject*> objects;

private:
    int made_ = 0;
};

TEST_F(Timeline, ObjectsAreOnExactlyWhileTheTimeIsInsideOneOfTheirSpans) {
    object("B", true);  // on before the cutscene: switched off as it starts
    player->play(timeline(
        2.0,
        {{"A", 0, 0.5}, {"B", 0.5, 1.0}, {"C", 0.25, 0.5}, {"C", 1.0, 1.5}, {"Past", 1.5, 3.0}, {"Whole", 0, 2.0}}));
    struct Row {
        int frame;
        bool a, b, c, past, whole;
    };
    // C has two spans and is off between them, at frames 2 and 3. Past ends at 3.0, beyond the 2.0
    // s asset, so it stays on after playback finishes.
    const std::vector<Row> rows = {
        {0, true, false, false, false, true},   {1, true, false, true, false, true},
        {2, false, true, false, false, true},   {3, false, true, false, false, true},
        {4, false, false, true, false, true},   {5, false, false, true, false, true},
        {6, false, false, false, true, true},   {7, false, false, false, true, true},
        {8, false, false, false, true, false},  // the end: only the span running past it holds
        {10, false, false, false, true, false},
    };
    int done = 0;
    for (const auto& r : rows) {
        // Only the frames missing since the previous row are run; from row 8 to row 10 that is
        // two.
        frames(r.frame - done);
        done = r.frame;
        SCOPED_TRACE("after frame " + std::to_string(r.frame));
        EXPECT_EQ(on("A"), r.a);
        EXPECT_EQ(on("B"), r.b);
        EXPECT_EQ(on("C"), r.c);
        EXPECT_EQ(on("Past"), r.past);
        EXPECT_EQ(on("Whole"), r.whole);
        // Exact comparison is sound because multiples of 0.25 have no rounding error; after frame
        // 8 the time stays at 2.0.
        EXPECT_EQ(player->time, std::min(r.frame * 0.25, 2.0));
        EXPECT_EQ(player->playing, r.frame < 8);
    }
}

TEST_F(Timeline, CallsRunOnceInTimeOrderAsPlaybackPassesThem) {
    // The cues are given out of order on purpose. Two share 0.5 and must keep their listed order,
    // 0.6 falls between frames and runs in the one that reaches 0.75, and 1.5 lies past the end
    // and never runs.
    player->play(timeline(1.0, {}, {{1.0, 4}, {0, 1}, {0.5, 2}, {0.5, 3}, {0.6, 5}, {1.5, 99}}));
    EXPECT_EQ(hits(), Hits{});  // the beginning is passed by the first frame
    std::vector<Hits> perFrame;
    for (int i = 0; i < 6; ++i) {
        hits().clear();
        frames(1);
        perFrame.push_back(hits());
    }
    EXPECT_EQ(perFrame, (std::vector<Hits>{{1}, {2, 3}, {5}, {4}, {}, {}}));
    EXPECT_FALSE(player->playing);
}

TEST_F(Timeline, ATimeSetForwardSkipsTheCallsJumpedOverAndPlaysOnFromThere) {
    player->play(timeline(2.0, {{"X", 0.5, 1.25}}, {{0.5, 1}, {1.0, 2}, {1.5, 3}}));
    frames(1);
    // The jump from 0.25 to 1.0 passes over the cue at 0.5, which must not run now or later.
    player->setTime(1.0);
    EXPECT_TRUE(on("X"));  // at once, before the next frame
    EXPECT_EQ(hits(), Hits{});
    frames(1);
    EXPECT_EQ(player->time, 1.25);
    EXPECT_FALSE(on("X"));
    EXPECT_EQ(hits(), Hits{2});  // the call at the time set is played
    // Three frames bring the time from 1.25 to 2.0 and the fourth finds the player already
    // stopped.
    frames(4);
    EXPECT_EQ(hits(), (Hits{2, 3}));
    EXPECT_FALSE(player->playing);
}

TEST_F(Timeline, ATimeSetBackPlaysTheCallsAheadOfItAgain) {
    player->play(timeline(2.0, {{"X", 0.5, 1.25}}, {{0.5, 1}, {1.0, 2}, {1.5, 3}}));
    frames(7);
    EXPECT_EQ(hits(), (Hits{1, 2, 3}));
    EXPECT_FALSE(on("X"));
    // Seven frames had reached 1.75 and passed all three cues. Going back to 0.75 puts the cues at
    // 1.0 and 1.5 ahead again, while the one at 0.5 stays behind and is not repeated.
    player->setTime(0.75);
    EXPECT_TRUE(on("X"));
    frames(5);
    EXPECT_EQ(hits(), (Hits{1, 2, 3, 2, 3}));
    EXPECT_FALSE(player->playing);
}

TEST_F(Timeline, TimesOutsideTheAssetAreHeldToIt) {
    player->play(timeline(2.0, {{"X", 0, 0.5}}));
    struct Case {
        double set, reads;
    };
    // Below the start reads 0 and above the end reads the duration. Not-a-number reads 0 as well;
    // it compares false with everything, so it could slip through a plain range check.
    for (const Case& c : std::vector<Case>{{-3, 0}, {7, 2.0}, {std::nan(""), 0}, {0.25, 0.25}}) {
        player->setTime(c.set);
        EXPECT_EQ(player->time, c.reads) << c.set;
    }
}

TEST_F(Timeline, ATimeScaleOfZeroHoldsPlayback) {
    player->play(timeline(1.0, {{"X", 0.5, 1.0}}, {{0.5, 1}}));
    frames(1);
    engine.setTimeScale(0);
    frames(20);
    EXPECT_EQ(player->time, 0.25);
    EXPECT_TRUE(player->playing);
    EXPECT_FALSE(on("X"));
    EXPECT_EQ(hits(), Hits{});
    // Playback goes on from the held 0.25, so one frame reaches 0.5, where both the span and the
    // cue begin.
    engine.setTimeScale(1);
    frames(1);
    EXPECT_TRUE(on("X"));
    EXPECT_EQ(hits(), Hits{1});
}

TEST_F(Timeline, APlayerThatIsNotPlayingOnlyKeepsATimeSetOnIt) {
    auto asset = timeline(1.0, {{"X", 0.25, 0.75}}, {{0.5, 1}});
    player->asset = asset;
    // The time 0.5 lies inside the span of X, yet X stays off, because a player that was not
    // started does not touch its objects.
    player->setTime(0.5);  // never started
    frames(3);
    EXPECT_FALSE(on("X"));
    EXPECT_EQ(player->time, 0.5);

    // Four frames cover the 1.0 s asset and end it, which sets up the second half: a finished
    // player must ignore a new time just as an unstarted one does.
    player->Play();
    frames(4);
    ASSERT_FALSE(player->playing);
    hits().clear();
    player->setTime(0.5);  // a skip pressed after the end
    frames(3);
    EXPECT_FALSE(player->playing);
    EXPECT_FALSE(on("X"));
    EXPECT_EQ(player->time, 0.5);
    EXPECT_EQ(hits(), Hits{});
}

TEST_F(Timeline, StopLeavesTheEndStateAndRunsNothingMore) {
    player->play(timeline(2.0, {{"Early", 0, 1.0}, {"Past", 1.0, 3.0}}, {{1.5, 1}}));
    frames(1);
    // Stopping moves the time to the duration and switches objects as they stand there: Early is
    // off, and Past is on because its span reaches 3.0. The cue at 1.5 is skipped, not caught up.
    player->Stop();
    EXPECT_FALSE(player->playing);
    EXPECT_EQ(player->time, 2.0);
    EXPECT_FALSE(on("Early"));
    EXPECT_TRUE(on("Past"));
    frames(8);
    EXPECT_EQ(hits(), Hits{});
}

TEST_F(Timeline, PlayingAgainEndsTheRunningCutsceneThenStartsFromTheBeginning) {
    auto* bracket = object("Bracket");
    // The bracket object is already inactive when the probe is added, so its first activation
    // comes from play and brings ons to 1.
    auto* sw = bracket->addComponent<TimelineSwitchProbe>();
    player->play(timeline(2.0, {{"Bracket", 0, 2.0}}, {{0, 1}, {1.0, 2}}));
    frames(2);
    ASSERT_EQ(sw->ons, 1);
    // Playing again while active must first end the old run. If it only reset the time, the
    // bracket would stay on throughout and neither counter would change.
    player->Play();
    EXPECT_EQ(sw->offs, 1);  // its end list runs, then its start list again
    EXPECT_EQ(sw->ons, 2);
    EXPECT_EQ(player->time, 0);
    frames(1);
    EXPECT_EQ(hits(), (Hits{1, 1}));
}

TEST_F(Timeline, ACallThatPlaysAnotherCutsceneEndsThePassItCameFrom) {
    probe->next = timeline(1.0, {}, {{0, 7}});
    auto first = timeline(2.0, {}, {{0.5, 0}, {0.5, 1}, {0.75, 2}});
    // The first of the two cues at 0.5 is turned into the restart. The second cue at 0.5 belongs
    // to the same pass and must be dropped with the old timeline, so its 1 never appears.
    first->calls[0].call.operation = "PlayNext";
    first->calls[0].call.arg = json();
    player->play(first);
    frames(2);
    EXPECT_EQ(hits(), Hits{-1});
    EXPECT_EQ(player->asset, probe->next);
    // The new timeline has not advanced yet: its cue at 0 waits for the next frame instead of
    // running within the frame that started it.
    EXPECT_EQ(player->time, 0);
    frames(1);
    EXPECT_EQ(hits(), (Hits{-1, 7}));
}

TEST_F(Timeline, AWriteToTheTimeIsAJumpLikeSetTime) {
    player->play(timeline(2.0, {{"X", 1.0, 2.0}}, {{0.5, 1}, {1.0, 2}}));
    // Writing the field directly is noticed by the next frame, which skips the cue at 0.5, plays
    // the one at 1.0 and moves on to 1.25.
    player->time = 1.0;
    frames(1);
    EXPECT_EQ(player->time, 1.25);
    EXPECT_TRUE(on("X"));
    EXPECT_EQ(hits(), Hits{2});
}

TEST_F(Timeline, DurationAndTimeKeepDoublePrecisionToTheEnd) {
    const double length = 8.123456789012345;
    player->play(timeline(length, {}));
    EXPECT_EQ(read("duration"), json(length));
    // The lead-in is not exactly 0.1: as a double, 0.1f is 0.10000000149011612, and the time must
    // keep that difference.
    const double skipTo = length - double(0.1f);  // a skip's lead-in, widened from single precision
    player->setTime(skipTo);
    EXPECT_EQ(read("time"), json(skipTo));
    EXPECT_EQ(player->time, 8.123456789012345 - 0.10000000149011612);
    int n = 0;
    // The limit of 100 keeps a player that never ends from hanging the test.
    while (player->playing && n < 100) {
        engine.runFrame(0.02f);
        ++n;
    }
    // As a double, 0.02f is about 0.01999999955, so five frames add about 0.0999999978 and a sixth
    // is needed to reach the end.
    EXPECT_EQ(n, 6);  // 5 frames of 0.02f fall just short of 0.1f
    EXPECT_EQ(player->time, length);
}

TEST_F(Timeline, MissingObjectsAndTargetsAreLoggedAndTheOtherTracksRunOn) {
    auto asset = timeline(1.0, {{"Gone", 0, 1.0}, {"X", 0, 1.0}}, {{0.25, 1}, {0.5, 2}});
    auto* bystander = engine.createObject("Bystander");
    asset->calls[0].call.target = bystander;
    // The objects are destroyed after the asset was built, so its tracks refer to things that are
    // gone. The map still holds the old pointer, so on must not be asked about Gone from here.
    engine.destroy(objects.at("Gone"));
    engine.destroy(bystander);
    player->play(asset);
    frames(6);
    EXPECT_EQ(hits(), Hits{2});
    EXPECT_FALSE(on("X"));  // ended
    size_t missingObject = 0, missingTarget = 0;
    for (const auto& l : engine.log().lines()) {
        // Each comparison adds 0 or 1, so these sums count the matching log lines.
        missingObject += l.text.find("missing object of activation track 0") != std::string::npos;
        missingTarget += l.text.find("TimelineProbe.Hit: missing target object") != std::string::npos;
    }
    EXPECT_EQ(missingObject, 1u);  // once, not once a frame
    EXPECT_EQ(missingTarget, 1u);
}

TEST_F(Timeline, ScenesAndScenariosReachItThroughItsTables) {
    auto asset = timeline(2.0, {{"X", 1.0, 2.0}});
    player->asset = asset;
    const eng::TypeInfo& type = player->type();
    EXPECT_TRUE(eng::callOperation(*player, "Play", json()));
    EXPECT_TRUE(player->playing);
    // Setting through the field table must act as a jump, not just store a number: X is on at 1.5
    // without a frame being run.
    type.field("time")->set(*player, json(1.5), eng::sceneResolver());
    EXPECT_TRUE(on("X"));  // a jump, switched at once
    EXPECT_EQ(read("time"), json(1.5));
    EXPECT_EQ(read("playing"), json(true));
    EXPECT_EQ(read("asset"), json(asset->name));
    // The duration comes from the asset, so the table lets it be read but offers no setter.
    EXPECT_EQ(type.field("duration")->set, nullptr);
    EXPECT_TRUE(eng::callOperation(*player, "Stop", json()));
    EXPECT_EQ(read("playing"), json(false));

    // Without an asset the call itself fails: runSceneCall returns false and the reason is in the
    // log.
    player->asset = nullptr;
    EXPECT_FALSE(eng::runSceneCall({director, "TimelinePlayer", "Play", json()}, "test"));
    EXPECT_TRUE(engine.log().contains("missing timeline asset"));
}

}  // namespace
