/*
 * Pins down which objects a tag search finds and in what order: active objects of the scene, each
 * parent's children before the next root, whatever the order of tagging. The fixture builds six
 * objects, and each case changes them through a small function and then states the names expected
 * for one tag. The search for one object has to agree with the first entry of the search for all.
 * Two more tests cover an object made after a tagged one was freed, and a scene that is replaced.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::GameObject;
using Names = std::vector<std::string>;

// R1 { A (Cam), B }, R2 (Cam), R3 { C (Other) }
struct Objects {
    GameObject *r1, *a, *b, *r2, *r3, *c;
};

class Tags : public puppy_test::EngineTest {
protected:
    Tags() {
        GameObject* r1 = make("R1");
        GameObject* r3 = make("R3");
        // The list is evaluated from left to right, so R3, made above to be C's parent, is older
        // than R2. Its place after R2 comes from the load below.
        o = {r1, make("A", r1), make("B", r1), make("R2"), r3, make("C", r3)};
        o.a->setTag("Cam");
        o.r2->setTag("Cam");
        o.c->setTag("Other");
        load({o.r1, o.r2, o.r3});
    }

    static Names names(const std::vector<GameObject*>& objects) {
        Names out;
        for (auto* o : objects) out.push_back(o->name());
        return out;
    }

    Objects o;
};

struct TagCase {
    const char* name;
    std::function<void(Objects& s, eng::Engine& e)> act;
    const char* tag;
    Names all;  // the first of them is what findWithTag gives
};
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class Finding : public Tags, public ::testing::WithParamInterface<TagCase> {};

TEST_P(Finding, GivesTheFirstActiveObjectInSceneOrder) {
    const TagCase& tc = GetParam();
    tc.act(o, engine);
    GameObject* first = engine.findWithTag(tc.tag);
    // Finding no object and expecting an empty list both turn into an empty string, so they
    // compare as equal.
    EXPECT_EQ(first ? first->name() : "", tc.all.empty() ? "" : tc.all.front());
    EXPECT_EQ(names(engine.findAllWithTag(tc.tag)), tc.all);
}

auto nothing = [](Objects&, eng::Engine&) {};

// Objects that were never given a tag are found under "Untagged", which is why the default case
// lists R1, B and R3. Hiding a parent hides its tagged child from the search as well.
INSTANTIATE_TEST_SUITE_P(
    Engine, Finding,
    ::testing::Values(
        TagCase{"AsLoaded", nothing, "Cam", {"A", "R2"}},  //
        TagCase{"OneOnly", nothing, "Other", {"C"}},       //
        TagCase{"Unknown", nothing, "Nope", {}},           //
        TagCase{"Default", nothing, "Untagged", {"R1", "B", "R3"}},
        TagCase{"FirstHidden", [](Objects& s, auto&) { s.a->setActive(false); }, "Cam", {"R2"}},
        TagCase{"ParentHidden", [](Objects& s, auto&) { s.r1->setActive(false); }, "Cam", {"R2"}},
        TagCase{"BothHidden",
                [](Objects& s, auto&) {
                    s.a->setActive(false);
                    s.r2->setActive(false);
                },
                "Cam",
                {}},
        TagCase{"ShownAgain",
                [](Objects& s, auto&) {
                    s.a->setActive(false);
                    // Shown again, A has to return to its place ahead of R2 and not go to the end.
                    s.a->setActive(true);
                },
                "Cam",
                {"A", "R2"}},
        TagCase{"FirstDestroyed", [](Objects& s, auto& e) { e.destroy(s.a); }, "Cam", {"R2"}},
        TagCase{"FirstFreed",
                [](Objects& s, auto& e) {
                    // Destroying alone already takes A out of the search, as the case before
                    // shows. The frame carries the destruction through, and the result must stay
                    // the same.
                    e.destroy(s.a);
                    e.runFrame(0.02f);
                },
                "Cam",
                {"R2"}},
        TagCase{"AllFreedThenANewOne",
                [](Objects& s, auto& e) {
                    // Takes its child A along, so together with R2 no "Cam" object is left when
                    // the new one is made.
                    e.destroy(s.r1);
                    e.destroy(s.r2);
                    e.runFrame(0.02f);
                    e.createObject("New")->setTag("Cam");
                },
                "Cam",
                {"New"}},
        TagCase{"Retagged", [](Objects& s, auto&) { s.a->setTag("Other"); }, "Other", {"A", "C"}},
        TagCase{"RetaggedAway", [](Objects& s, auto&) { s.a->setTag("Other"); }, "Cam", {"R2"}},
        TagCase{"RetaggedToDefault", [](Objects& s, auto&) { s.c->setTag("Untagged"); }, "Other", {}},
        TagCase{"TaggedAtRunTime", [](Objects& s, auto&) { s.b->setTag("Cam"); }, "Cam", {"A", "B", "R2"}},
        TagCase{"TaggedAtRunTimeAheadOfAnOlderOne",
                [](Objects& s, auto&) {
                    // B gets the tag later than R2 but stands before it in the scene, so with A
                    // hidden it must be the first one found.
                    s.b->setTag("Cam");
                    s.a->setActive(false);
                },
                "Cam",
                {"B", "R2"}},
        TagCase{"MovedBehind", [](Objects& s, auto&) { s.a->node().setParent(&s.r3->node()); }, "Cam", {"R2", "A"}},
        TagCase{"MovedAhead", [](Objects& s, auto&) { s.r2->node().setParent(&s.r1->node()); }, "Cam", {"A", "R2"}},
        TagCase{"Copied", [](Objects& s, auto& e) { e.instantiate(*s.r3, s.r1); }, "Other", {"C", "C"}},
        TagCase{"CopiedAheadOfTheOriginal",
                [](Objects& s, auto& e) {
                    e.instantiate(*s.r3, s.r1);
                    // The copy is also named C, so names cannot tell the two apart. With the
                    // original hidden, the C that is found must be the copy under R1.
                    s.c->setActive(false);
                },
                "Other",
                {"C"}},
        TagCase{
            "MadeDetached", [](Objects&, auto& e) { e.createDetached("Loose")->setTag("Cam"); }, "Cam", {"A", "R2"}}));

TEST_F(Tags, AFreedTaggedObjectsSlotReusedUntaggedIsNotFound) {
    engine.destroy(o.c);
    // Lets the destruction finish before the next object is created, so that C's slot can be used
    // again.
    frames(1);
    GameObject* fresh = engine.createObject("Fresh");
    // Whatever was recorded for C's tag must not apply to the new object, which has no tag yet.
    EXPECT_EQ(engine.findWithTag("Other"), nullptr);
    fresh->setTag("Other");
    EXPECT_EQ(engine.findWithTag("Other"), fresh);
}

TEST_F(Tags, ASceneReplacedTakesItsTagsAlong) {
    GameObject* next = make("Next");
    next->setTag("Cam");
    // A, R2 and C go with the old scene, so a search must not return them afterwards.
    load({next});
    EXPECT_EQ(names(engine.findAllWithTag("Cam")), Names{"Next"});
    EXPECT_EQ(engine.findWithTag("Cam"), next);
    EXPECT_EQ(engine.findWithTag("Other"), nullptr);
}

}  // namespace
