// How the scenario runner reads query texts and turns seconds into frames.
#include <gtest/gtest.h>

#include "app/Query.h"
#include "app/ScenarioFile.h"

namespace {

using app::Query;

// One row of the table below: a query text and the parts it should split into. A part the text
// does not give is expected as "", so a piece that lands in the wrong field fails twice, once
// where it is missing and once where it turned up.
struct Parsed {
    const char* text;
    Query::Source source;
    const char* path;
    const char* property;
    const char* type;
    const char* member;
    const char* accessors;  // "[0].doorState" written back from the parsed accessors
};

// Joins the accessors back into query syntax so that a whole list compares as one string. An
// accessor with an index prints as "[n]", otherwise its member prints after a dot: index 0
// followed by member doorState gives "[0].doorState".
std::string accessorText(const std::vector<app::Accessor>& as) {
    std::string out;
    for (const auto& a : as) out += a.index ? "[" + std::to_string(*a.index) + "]" : "." + a.member;
    return out;
}

TEST(RunnerQueries, SplitPathValueMemberAndAccessors) {
    using S = Query::Source;
    for (const Parsed& c : {
             // In these rows a lone word after the colon fills property when it starts in lower
             // case and type when it starts with a capital. After a type, the text from the first
             // dot to the first "[" is the member, and the rest becomes accessors.
             Parsed{"UI/Panels/Win:active", S::Object, "UI/Panels/Win", "active", "", "", ""},
             Parsed{"Dog:position[2]", S::Object, "Dog", "position", "", "", "[2]"},
             Parsed{"Dog:PhysicsBody", S::Object, "Dog", "", "PhysicsBody", "", ""},
             Parsed{"AM:ActivityManager.Activity[4]", S::Object, "AM", "", "ActivityManager", "Activity", "[4]"},
             // A member may hold dots; the indexes start at the first "[".
             Parsed{"Dog:ClipPlayer.clip.walk.speed", S::Object, "Dog", "", "ClipPlayer", "clip.walk.speed", ""},
             Parsed{"Home:House.doors[0].doorState", S::Object, "Home", "", "House", "doors", "[0].doorState"},
             // Names with spaces, and a path holding ':' ends at the last one.
             Parsed{"Level Select/Play Button:Button.interactable", S::Object, "Level Select/Play Button", "", "Button",
                    "interactable", ""},
             Parsed{"Clock 10:30:tag", S::Object, "Clock 10:30", "tag", "", "", ""},
             // An object whose name starts like a list is still an object.
             Parsed{"logger:active", S::Object, "logger", "active", "", "", ""},
             Parsed{"sounds[-1].clip", S::Sounds, "", "", "", "", "[-1].clip"},
             Parsed{"speech[0].text", S::Speech, "", "", "", "", "[0].text"},
             Parsed{"log", S::Log, "", "", "", "", ""},
             Parsed{"scene:loads[-2]", S::Scene, "", "", "", "", "[-2]"},
             Parsed{"physics:gravity[1]", S::Physics, "", "", "", "", "[1]"},
             Parsed{"ui:covered[0]", S::Ui, "", "", "", "", "[0]"},
             Parsed{"ui:overflow", S::Ui, "", "", "", "", ""},
             Parsed{"static:GameManager.Instance", S::Static, "", "", "GameManager", "Instance", ""},
             Parsed{"pref:Level[1]", S::Pref, "", "", "", "", ""},
         }) {
        // The checks below share their lines between all rows, so the trace is what tells which
        // text failed.
        SCOPED_TRACE(c.text);
        Query q = app::parseQuery(c.text);
        EXPECT_EQ(q.source, c.source);
        EXPECT_EQ(q.path, c.path);
        EXPECT_EQ(q.property, c.property);
        EXPECT_EQ(q.type, c.type);
        EXPECT_EQ(q.member, c.member);
        EXPECT_EQ(accessorText(q.accessors), c.accessors);
    }
    // The table expects no accessors for this same text, so the bracket has to turn up in the name
    // instead of being read as an index.
    EXPECT_EQ(app::parseQuery("pref:Level[1]").name, "Level[1]");  // keys are taken whole
}

TEST(RunnerQueries, RefuseTextsThatNameNothing) {
    // The texts fail for different reasons: no colon, nothing on one side of it, an unknown name
    // after a reserved word, an index that is empty, open or not a number, a dot with no name
    // after it, or an index straight on a type. "soundsx" has no colon to make it an object,
    // unlike "logger:active" above.
    for (const char* text : {"", "Dog", "Dog:", ":active", "time:clock", "scene:current", "audio:pitch", "ui:hidden",
                             "static:Speech", "Dog:position[", "Dog:position[x]", "Dog:position[1", "Dog:Text.",
                             "Dog:Text[0]", "Dog:Text..text", "speech[0].", "soundsx"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(app::parseQuery(text), app::QueryError);
    }
}

TEST(RunnerQueries, OnlyValuesThatCanBeWrittenAreSettable) {
    // Parsing comes first, so a text that does not parse throws and fails the test instead of
    // passing for one that cannot be set.
    for (const char* text : {"Dog:position", "Dog:active", "Dog:layer", "Dog:Slider.value", "time:scale",
                             "audio:volume", "static:Speech.voices", "pref:Cash"})
        EXPECT_TRUE(app::isSettable(app::parseQuery(text))) << text;
    // "Dog:position" can be set whole but not by one coordinate, and a component needs a member:
    // "Dog:Slider.value" can be set, "Dog:Slider" cannot.
    for (const char* text : {"Dog:exists", "Dog:childCount", "Dog:parent", "Dog:Slider", "Dog:position[0]",
                             "time:frame", "time:time", "scene:name", "log", "sounds", "physics:gravity", "ui:covered"})
        EXPECT_FALSE(app::isSettable(app::parseQuery(text))) << text;
}

TEST(RunnerFrames, SecondsRoundUpToWholeFramesWithoutFloatDrift) {
    struct Case {
        double seconds, frameTime;
        long frames;
    };
    // Plain truncation would give 14 frames for 0.3 / 0.02, and a plain ceiling would give 8 for
    // 0.14 / 0.02. A quotient that close to a whole number has to snap to it, while 0.31 / 0.02 =
    // 15.5 still rounds up to 16.
    for (const Case& c : {
             Case{0.3, 0.02, 15},  // 14.999999999999998
             Case{0.14, 0.02, 7},  // 7.000000000000001
             Case{0.9, 0.03, 30},  // 30.000000000000004
             Case{5.9, 0.02, 295},
             Case{0.31, 0.02, 16},  // a real part frame runs whole
             Case{0.001, 0.02, 1},
             Case{0, 0.02, 0},
             Case{1.0, 1.0 / 60, 60},
         }) {
        EXPECT_EQ(app::framesFor(c.seconds, c.frameTime), c.frames) << c.seconds << " / " << c.frameTime;
    }
}

}  // namespace
