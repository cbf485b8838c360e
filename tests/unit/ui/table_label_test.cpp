// A label that follows a number of the game's state through the tables: one of its texts, or the
// number itself, written as the number changes and never read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TableLabel.h"
#include "platform/ui/Text.h"
#include "tests/unit/support/Fixture.h"

namespace {
using namespace eng;

// Offers a number in both places a source can name: on an object, as Shop:BrowseProbe.index, and
// on the class, as static:BrowseProbe.points.
class BrowseProbe : public Component {
    ENG_COMPONENT(BrowseProbe)
    int index = 0;
    static int points;
};
int BrowseProbe::points = 0;
ENG_DESCRIBE(BrowseProbe, t) {
    t.field("index", &BrowseProbe::index);
    t.staticField("points", &BrowseProbe::points);
}

class Labels : public puppy_test::EngineTest {
protected:
    // The static is shared by all tests in the process, so it is cleared here and again in the
    // destructor.
    Labels() {
        BrowseProbe::points = 0;
        probe = add<BrowseProbe>(object("Shop"));
        rich = add<RichText>(object("Name"));
        plain = add<Text>(object("Points"));
    }
    ~Labels() override { BrowseProbe::points = 0; }
    // Set up before it shows, as a scene sets its fields before it is created.
    TableLabel* label(const std::string& source, std::vector<std::string> texts, bool toPlain = false) {
        GameObject* o = object("Follower");
        o->setActive(false);
        auto* l = add<TableLabel>(o);
        if (toPlain)
            l->PlainLabel = plain;
        else
            l->Label = rich;
        l->Source = source;
        l->Texts = std::move(texts);
        // Switching the object on is what starts the label, with its source and texts already in
        // place. That is why the first test can read "Bella" without running a frame.
        o->setActive(true);
        return l;
    }
    BrowseProbe* probe;
    RichText* rich;
    Text* plain;
};

TEST_F(Labels, ItShowsTheTextTheNumberPicksAndNothingPastThem) {
    label("Shop:BrowseProbe.index", {"Bella", "Max"});
    EXPECT_EQ(rich->text, "Bella") << "at once, before the first frame";
    struct Step {
        int index;
        const char* shown;
    };
    // Index 2 is one past the two texts and -1 lies below them; both show an empty label. The
    // return to 0 proves that an index out of range does not stop the label.
    for (Step s : {Step{1, "Max"}, Step{2, ""}, Step{-1, ""}, Step{0, "Bella"}}) {
        SCOPED_TRACE(s.index);
        probe->index = s.index;
        frames(1);
        EXPECT_EQ(rich->text, s.shown);
    }
}

TEST_F(Labels, WithoutTextsItShowsTheNumberAndAnObjectsFlagReadsOneOrNothing) {
    label("static:BrowseProbe.points", {}, true);
    BrowseProbe::points = 400;
    frames(1);
    EXPECT_EQ(plain->text, "400");
    // The number is still 400, so the foreign text stays: the label compares with the last number
    // it saw, not with what is on screen.
    plain->text = "written elsewhere";
    frames(1);
    EXPECT_EQ(plain->text, "written elsewhere") << "written only when the number changes";

    // A flag reads as 0 or 1 and picks from the texts like an index: off gives "Hidden", on gives
    // "Shown". The follower sits on an object of its own, so it goes on running when Shop is
    // switched off.
    label("Shop:active", {"Hidden", "Shown"});
    frames(1);
    EXPECT_EQ(rich->text, "Shown");
    probe->gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(rich->text, "Hidden");
}

TEST_F(Labels, ASourceThatReadsNoNumberOrNoLabelIsOneFault) {
    struct Case {
        const char* source;
        bool hasLabel;
        const char* fault;
    };
    // The first two cases have a label but a source that gives no number; the third has a good
    // source and nowhere to write.
    for (Case c : {Case{"Shop:BrowseProbe.missing", true, "BrowseProbe has no member missing"},
                   Case{"nothing", true, "is not \"path:Type.member\""},
                   Case{"Shop:BrowseProbe.index", false, "needs a Label or a PlainLabel"}}) {
        SCOPED_TRACE(c.source);
        engine.log().clear();
        rich->text = "untouched";
        // Built by hand because the fixture's label() fills in one of the two labels every time,
        // and the third case needs both empty.
        GameObject* o = object("Follower");
        o->setActive(false);
        auto* l = add<TableLabel>(o);
        if (c.hasLabel) l->Label = rich;
        l->Source = c.source;
        l->Texts = {"A", "B"};
        o->setActive(true);
        frames(3);
        // A label still at work would now show "B". In the third case it cannot reach this text at
        // all, so there the count of faults is the real check.
        probe->index = 1;
        frames(1);
        EXPECT_EQ(rich->text, "untouched");
        int faults = 0;
        for (const auto& line : engine.log().lines())
            if (line.text.find(c.fault) != std::string::npos) ++faults;
        EXPECT_EQ(faults, 1) << logText();
        engine.destroy(&l->gameObject());
        engine.flushEndOfFrame();
        // Back to 0, so that the next case's move to 1 is a change again.
        probe->index = 0;
    }
}

}  // namespace
