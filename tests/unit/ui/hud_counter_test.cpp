// The HUD's count of a level's progress: read from the game's state, never written back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/HudCounter.h"
#include "platform/ui/RichText.h"
#include "tests/unit/support/Fixture.h"

namespace {
using namespace eng;

// Game state of the kinds a level counts: a member, a flag, and a class-wide static.
class TallyProbe : public Component {
    ENG_COMPONENT(TallyProbe)
    int kills = 0;
    bool done = false;
    // Described like the numbers but holds text, so a source can find this member and still have
    // nothing to count; the fault test ends on it.
    std::string name = "rabbit";
    // Belongs to the class and outlives a test's engine, so the fixture sets it to 0 both before
    // and after a test.
    static int eaten;
};
int TallyProbe::eaten = 0;
ENG_DESCRIBE(TallyProbe, t) {
    t.field("kills", &TallyProbe::kills);
    t.field("done", &TallyProbe::done);
    t.field("name", &TallyProbe::name);
    t.staticField("eaten", &TallyProbe::eaten);
}

class Counter : public puppy_test::EngineTest {
protected:
    Counter() {
        TallyProbe::eaten = 0;
        GameObject* hud = object("HUD");
        label = add<RichText>(object("Count", hud));
        note = add<RichText>(object("Note", hud));
        game = object("Game");
        tally = add<TallyProbe>(game);
    }
    ~Counter() override { TallyProbe::eaten = 0; }

    // The fields are filled in after the component is already on a live object, so each test runs
    // a frame before it looks at the labels.
    HudCounter* counter(std::vector<std::string> sources, int total = 4) {
        auto* c = add<HudCounter>(object("Progress"));
        c->Label = label;
        c->Note = note;
        c->Title = "Treats";
        c->Total = total;
        c->Sources = std::move(sources);
        c->StepLine = "Yum!";
        c->DoneLine = "All eaten!";
        c->NoteSeconds = 1;
        return c;
    }

    RichText* label;
    RichText* note;
    GameObject* game;
    TallyProbe* tally;
};

TEST_F(Counter, ItShowsTheSumOfItsSourcesAsTheGameMovesThem) {
    GameObject* lit = object("Lit");
    GameObject* kitchen = object("KitchenLit", lit);
    GameObject* living = object("LivingLit", kitchen);
    kitchen->setActive(false);
    // Just one source counts at the start. The static, kills and done are 0, KitchenLit is off,
    // and the two Gone paths name objects that do not exist and add nothing. LivingLit's own flag
    // is on although its parent is off, which makes the 1 in 1/9.
    counter({"static:TallyProbe.eaten", "Game:TallyProbe.kills", "Game:TallyProbe.done", "Lit/KitchenLit:active",
             "Lit/KitchenLit/LivingLit:active", "Gone/Away:active", "Gone:TallyProbe.kills"},
            9);
    frames(1);
    EXPECT_EQ(label->text, "Treats 1/9") << "the inner marker is on while its outer one is not";
    struct Step {
        const char* what;
        std::function<void()> move;
        const char* shown;
    };
    // The steps build on one another: 1 + 2 eaten = 3, + 3 kills = 6, + 1 for the flag = 7, + 1
    // for KitchenLit = 8, - 1 for LivingLit = 7.
    std::vector<Step> steps = {
        {"a static", [] { TallyProbe::eaten = 2; }, "Treats 3/9"},
        {"a member", [&] { tally->kills = 3; }, "Treats 6/9"},
        {"a flag", [&] { tally->done = true; }, "Treats 7/9"},
        {"an object's own flag", [&] { kitchen->setActive(true); }, "Treats 8/9"},
        {"an object hidden again", [&] { living->setActive(false); }, "Treats 7/9"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.move();
        frames(1);
        EXPECT_EQ(label->text, s.shown);
    }
    EXPECT_EQ(TallyProbe::eaten, 2);
    EXPECT_EQ(tally->kills, 3) << "read, never written";
    EXPECT_FALSE(logHas("HudCounter"));
}

TEST_F(Counter, ARiseSaysSoForAWhileAndTheTotalSaysItIsDone) {
    counter({"Game:TallyProbe.kills"}, 2);
    frames(1);
    EXPECT_EQ(note->text, "") << "nothing to say at the start, whatever the count";
    tally->kills = 1;
    frames(1);
    EXPECT_EQ(note->text, "Yum!");
    engine.setTimeScale(0);  // the note goes on the real clock, also behind a panel
    // A frame lasts 0.02 s and NoteSeconds is 1: after 30 frames (0.6 s) the note still stands,
    // after 25 more (1.1 s) it is gone. The time scale stays 0 to the end of the test, so the
    // later counts are shown with game time stopped too.
    frames(30);
    EXPECT_EQ(note->text, "Yum!");
    frames(25);
    EXPECT_EQ(note->text, "");
    tally->kills = 0;
    frames(1);
    EXPECT_EQ(note->text, "") << "a count that falls says nothing";
    EXPECT_EQ(label->text, "Treats 0/2");
    // A single jump from 0 to the total of 2: the done line shows in place of the step line.
    tally->kills = 2;
    frames(1);
    EXPECT_EQ(note->text, "All eaten!");
    EXPECT_EQ(label->text, "Treats 2/2");
}

TEST_F(Counter, ASourceThatNamesNothingIsOneFaultAndTheCounterStops) {
    for (const char* bad :
         {"nothing", "Game:", ":active", "static:TallyProbe", "static:Nobody.eaten", "static:TallyProbe.missing",
          "Game:Nobody.kills", "Game:TallyProbe.missing", "Game:TallyProbe.name"}) {
        SCOPED_TRACE(bad);
        engine.log().clear();
        label->text = "untouched";
        HudCounter* c = counter({bad});
        frames(3);
        // A counter still running would overwrite the label on this move.
        tally->kills = 5;
        frames(1);
        EXPECT_EQ(label->text, "untouched");
        int faults = 0;
        // The fault is known by the source quoted in it. The match is by substring, so "Game:"
        // would also find other cases' messages had the log not been cleared first.
        for (const auto& l : engine.log().lines())
            if (l.text.find(bad) != std::string::npos) ++faults;
        EXPECT_EQ(faults, 1) << logText();
        engine.destroy(&c->gameObject());
        engine.flushEndOfFrame();
        tally->kills = 0;
    }
}

}  // namespace
