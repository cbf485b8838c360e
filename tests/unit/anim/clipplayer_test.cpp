/*
 * Plays three clips of 0.1 s on a ClipPlayer in frames of 0.02 s, so a clip at normal speed ends
 * on its fifth frame. The fixture writes the clip table, tests start clips with play, crossFade or
 * the named operations, and frames() moves time on. Results are read from the player's own methods
 * or from members such as clip.idle.time. Playing state, clip time and the current clip are
 * separate things here: a finished clip stays current, and a held one still counts as playing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/ClipPlayer.h"
#include "tests/unit/support/PresFixture.h"

namespace {

using puppy_test::json;

// A mouse model's clips, set through the field table as a scene file would.
class ClipPlayerTest : public puppy_test::PresFixture {
protected:
    // The body runs after the player member below is initialised, so the reference is already
    // bound. Only walk loops; idle and death give no wrap and so play once.
    ClipPlayerTest() {
        write(player, "clips", json::parse(R"({"idle": {"length": 0.1}, "walk": {"length": 0.1, "wrap": "Loop"},
                                               "death": {"length": 0.1}})"));
    }
    double clipTime(const std::string& name) { return read(player, "clip." + name + ".time").get<double>(); }
    eng::ClipPlayer& player = *add<eng::ClipPlayer>(thing);
};

TEST_F(ClipPlayerTest, ClipsAdvanceWithScaledTimeTimesSpeed) {
    struct Case {
        const char* what;
        const char* wrap;
        float speed;
        float timeScale;
        int frames;  // of 0.02 s
        bool playing;
        double time;
    };
    // The expected time is frames x 0.02 x speed x time scale. A Once clip stops and holds at 0.1;
    // a Loop clip keeps the remainder, so 7 frames make 0.14 and read 0.04, and 4 frames at double
    // speed make 0.16 and read 0.06.
    const std::vector<Case> cases = {
        {"once, short of its end", "Once", 1, 1, 4, true, 0.08},
        {"once, at its end", "Once", 1, 1, 5, false, 0.1},
        {"once, long after its end", "Once", 1, 1, 20, false, 0.1},
        {"once at double speed", "Once", 2, 1, 2, true, 0.08},
        {"once at double speed, past its end", "Once", 2, 1, 3, false, 0.1},
        {"once at half speed", "Once", 0.5f, 1, 9, true, 0.09},
        {"once at half speed, at its end", "Once", 0.5f, 1, 10, false, 0.1},
        {"once at speed 0", "Once", 0, 1, 50, true, 0},
        {"once at time scale 0", "Once", 1, 0, 50, true, 0},
        {"once at time scale 0.5", "Once", 1, 0.5f, 9, true, 0.09},
        {"loop wraps", "Loop", 1, 1, 7, true, 0.04},
        {"loop at double speed wraps", "Loop", 2, 1, 4, true, 0.06},
        {"loop at time scale 0", "Loop", 1, 0, 50, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed because all cases share one player: the first leaves idle playing at 0.08, and
        // playing a clip that is already playing keeps its time, so the next case would not start
        // from 0.
        player.stop();
        write(player, "clip.idle.wrap", c.wrap);
        write(player, "clip.idle.speed", c.speed);
        engine.setTimeScale(c.timeScale);
        player.play("idle");
        frames(c.frames);
        EXPECT_EQ(read(player, "isPlaying"), json(c.playing));
        EXPECT_NEAR(clipTime("idle"), c.time, 1e-5);
        // The clip stays current even in the cases where it has ended.
        EXPECT_EQ(read(player, "current"), json("idle"));
    }
}

TEST_F(ClipPlayerTest, PlayWithoutANameStartsTheDefaultClip) {
    EXPECT_THROW(player.play(), eng::Fault);  // none named yet
    EXPECT_FALSE(player.isPlaying());
    player.play("idle");
    write(player, "defaultClip", "walk");
    // The null argument stands for a call without a name, so the default clip, walk, starts and
    // idle is stopped.
    ASSERT_TRUE(eng::callOperation(player, "Play", json()));
    EXPECT_EQ(player.current(), "walk");
    EXPECT_FALSE(player.isPlaying("idle"));
}

TEST_F(ClipPlayerTest, PlayingAFinishedOnceClipStartsItOver) {
    player.play("death");
    // Six frames make 0.12 s, past the clip's 0.1 s end, so the second play meets a finished clip
    // rather than a running one.
    frames(6);
    ASSERT_FALSE(player.isPlaying());
    player.play("death");
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(clipTime("death"), 0);
    frames(1);
    EXPECT_NEAR(clipTime("death"), 0.02, 1e-5);
}

TEST_F(ClipPlayerTest, PlayingTheClipAlreadyPlayingKeepsItsTime) {
    player.play("walk");
    frames(2);
    // Neither call restarts walk: its time stays at the 0.04 s that two frames gave it.
    player.play("walk");
    player.crossFade("walk");
    EXPECT_NEAR(clipTime("walk"), 0.04, 1e-5);
}

TEST_F(ClipPlayerTest, CrossFadeSwitchesCurrentAtOnceAndFadesTheOldClipOut) {
    player.play("walk");
    frames(1);
    ASSERT_TRUE(eng::callOperation(player, "CrossFade", json("idle")));  // the default fade, 0.3 s
    EXPECT_EQ(read(player, "current"), json("idle"));
    EXPECT_TRUE(player.isPlaying("walk"));

    // The second fade begins while walk is still fading over 0.3 s, and its shorter 0.1 s takes
    // over for walk too. Walk loops, so nothing but the fade can end it: still playing after 4
    // frames (0.08 s), out after the fifth.
    player.crossFade("death", 0.1f);
    EXPECT_EQ(player.current(), "death");
    frames(4);
    EXPECT_TRUE(read(player, "clip.walk.playing").get<bool>());
    frames(1);
    // Both old clips are out after the 0.1 s fade, and the new one has just ended too.
    EXPECT_FALSE(player.isPlaying("walk"));
    EXPECT_FALSE(player.isPlaying("idle"));
    EXPECT_FALSE(player.isPlaying());
    // Current names the last clip started, even with nothing playing any more.
    EXPECT_EQ(player.current(), "death");
}

TEST_F(ClipPlayerTest, AtTimeScaleZeroACrossFadeHoldsBothClips) {
    // Looping keeps idle alive through the last check: the 5 frames that finish the fade are also
    // idle's whole length, so as a Once clip it would have ended there.
    write(player, "clip.idle.wrap", "Loop");
    player.play("walk");
    engine.setTimeScale(0);
    player.crossFade("idle", 0.1f);
    // Twenty frames would be 0.4 s, four times the fade, but at time scale 0 none of it counts.
    frames(20);
    EXPECT_TRUE(player.isPlaying("walk"));
    EXPECT_TRUE(player.isPlaying("idle"));
    engine.setTimeScale(1);
    frames(5);
    EXPECT_FALSE(player.isPlaying("walk"));
    EXPECT_TRUE(player.isPlaying("idle"));
}

TEST_F(ClipPlayerTest, CrossFadeWithNoFadeStopsTheOthersAtOnce) {
    player.play("walk");
    // No frame runs after this, so walk must be stopped inside the call itself.
    player.crossFade("idle", 0);
    EXPECT_FALSE(player.isPlaying("walk"));
    EXPECT_TRUE(player.isPlaying("idle"));
}

TEST_F(ClipPlayerTest, AMissingClipIsAFaultAndChangesNothing) {
    player.play("walk");
    EXPECT_THROW(player.crossFade("run"), eng::Fault);
    // Clip names are case-sensitive: "Walk" is not "walk".
    EXPECT_THROW(player.play("Walk"), eng::Fault);
    EXPECT_EQ(player.current(), "walk");
    EXPECT_TRUE(player.isPlaying("walk"));

    // A default clip that is not in the table makes play() fault, and walk stays current.
    write(player, "defaultClip", "run");
    EXPECT_THROW(player.play(), eng::Fault);
    EXPECT_EQ(player.current(), "walk");
}

TEST_F(ClipPlayerTest, PerClipMembersThroughTheTables) {
    EXPECT_EQ(read(player, "clip.walk.wrap"), json("Loop"));
    // The fixture gives idle neither wrap nor speed, so these are the defaults: Once and 1.
    EXPECT_EQ(read(player, "clip.idle.wrap"), json("Once"));
    EXPECT_EQ(read(player, "clip.idle.speed"), json(1.0));
    write(player, "clip.idle.time", 0.05);
    EXPECT_NEAR(clipTime("idle"), 0.05, 1e-9);

    const auto& t = player.type();
    const auto& r = eng::sceneResolver();
    // An unknown clip, an unknown member or a name without the "clip." prefix reads as nothing
    // instead of throwing.
    EXPECT_FALSE(t.read(player, "clip.run.speed"));
    EXPECT_FALSE(t.read(player, "clip.idle.colour"));
    EXPECT_FALSE(t.read(player, "idle.speed"));
    // Two kinds of refusal: writeMember returns false when there is no such member to write, as
    // for a missing clip or the fixed length, and throws ValueError when the member exists but the
    // value does not fit.
    EXPECT_FALSE(t.writeMember(player, "clip.run.speed", json(1), r));
    EXPECT_FALSE(t.writeMember(player, "clip.idle.length", json(1), r));
    EXPECT_THROW(t.writeMember(player, "clip.idle.wrap", json("PingPong"), r), eng::ValueError);
    EXPECT_THROW(t.writeMember(player, "clip.idle.speed", json("fast"), r), eng::ValueError);
    EXPECT_EQ(read(player, "clip.idle.wrap"), json("Once"));
}

TEST_F(ClipPlayerTest, BadClipTablesNameWhereTheFaultIs) {
    struct Case {
        const char* value;
        const char* where;
    };
    // The place is a JSON Pointer into the table: empty for the whole value, and "/" inside a clip
    // name written as "~1", so "a/b" gives "/a~1b". A missing length is reported at the clip, as
    // there is no member to point to.
    const std::vector<Case> cases = {
        {R"(["walk"])", ""},
        {R"({"walk": 1.2})", "/walk"},
        {R"({"walk": {}})", "/walk"},
        {R"({"walk": {"length": "long"}})", "/walk/length"},
        {R"({"walk": {"length": -1}})", "/walk/length"},
        {R"({"walk": {"length": 1, "speed": "fast"}})", "/walk/speed"},
        {R"({"walk": {"length": 1, "wrap": "PingPong"}})", "/walk/wrap"},
        {R"({"walk": {"length": 1, "loop": true}})", "/walk/loop"},
        {R"({"a/b": {"length": 1, "loop": true}})", "/a~1b/loop"},
    };
    const eng::FieldInfo* f = player.type().field("clips");
    ASSERT_NE(f, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        try {
            f->set(player, json::parse(c.value), eng::sceneResolver());
            // Reached only when set does not throw, so a bad table that is taken fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const eng::ValueError& e) {
            EXPECT_EQ(e.where, c.where) << e.what();
        }
    }
    // A refused table leaves the clips as they were.
    EXPECT_TRUE(player.clip("walk"));
}

TEST_F(ClipPlayerTest, ADisabledPlayerHoldsItsClips) {
    player.play("idle");
    player.setEnabled(false);
    // Ten frames are twice the clip's length, yet its time stays 0 and it still counts as playing.
    frames(10);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(clipTime("idle"), 0);
}

}  // namespace
