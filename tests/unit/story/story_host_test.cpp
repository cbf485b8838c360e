// The story reaches the level only through its host: whichever component takes the part is the
// one whose player a cutscene hides and whose fade-out a cutscene object's end shows.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "story/StoryHost.h"
#include "story/TimelineEvents.h"
#include "story/TimelineManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

// A host that is not the gameplay controller: its player and a count of its fade-outs.
class StandInHost : public eng::Component, public StoryHost {
    ENG_COMPONENT(StandInHost)
    eng::Ref<eng::GameObject> player;
    int fadeouts = 0;
    eng::GameObject& currentPlayer() const override { return player.require(); }
    void Fadeout() override { ++fadeouts; }
    void onCreate() { takeThePart(*this); }
};
ENG_DESCRIBE(StandInHost, t) {}

class Hosts : public puppy_test::EngineTest {
protected:
    StandInHost* host(const char* name, eng::GameObject* player) {
        auto* h = engine.createObject(name)->addComponent<StandInHost>();
        h->player = player;
        return h;
    }
    TimelineManager* cutscenes() {
        auto* m = engine.createObject("Cutscenes")->addComponent<TimelineManager>();
        m->CutsceneCamera = engine.createObject("CutsceneCamera")->addComponent<eng::Camera>();
        return m;
    }
};

TEST_F(Hosts, TheNewestLiveHostIsTheOneTheStoryUses) {
    EXPECT_EQ(StoryHost::current(), nullptr);
    auto* first = host("First", engine.createObject("Dog"));
    auto* second = host("Second", engine.createObject("Cat"));
    EXPECT_EQ(StoryHost::current(), second);
    engine.destroy(second);
    // A host that goes does not hand the part back: the story then has none.
    EXPECT_EQ(StoryHost::current(), nullptr);
    (void)first;
}

TEST_F(Hosts, ACutsceneHidesTheHostsPlayerAndItsObjectsEndShowsTheHostsFadeOut) {
    auto* dog = engine.createObject("Dog");
    auto* h = host("Host", dog);
    auto* m = cutscenes();
    m->isTimeLine(true);
    EXPECT_FALSE(dog->activeSelf());
    m->isTimeLine(false);
    EXPECT_TRUE(dog->activeSelf());

    auto* marker = engine.createObject("Marker");
    marker->addComponent<TimelineEvents>();
    marker->setActive(false);
    EXPECT_EQ(h->fadeouts, 1);
}

TEST_F(Hosts, WithoutAHostTheSwitchStopsAtThePlayerAndSaysWhatIsMissing) {
    auto* hidden = engine.createObject("Tutorial");
    auto* m = cutscenes();
    m->CutscenesHideObjects = {hidden};
    m->isTimeLine(true);
    EXPECT_TRUE(puppy_test::logHas(engine, "missing GameManager.Instance"));
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_TRUE(m->CutsceneCamera->gameObject().activeSelf());
}

}  // namespace
