#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SoakChecks.h"
#include "app/SoakRun.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "tests/unit/support/Fixture.h"

namespace {

eng::Routine forever() {
    for (;;) co_await eng::nextFrame();
}

// Keeps a routine running and a call waiting for as long as it lives.
class Busy : public eng::Component {
    ENG_COMPONENT(Busy)
    void onStart() {
        startRoutine(forever(), "forever");
        invoke("Later", 1000);
    }
    void Later() {}
};
ENG_DESCRIBE(Busy, t) { t.op("Later", &Busy::Later); }

class SoakHoldings : public puppy_test::EngineTest {
protected:
    // A scene with one of everything the soak counts.
    void loadBusyScene() {
        eng::GameObject* root = make("Root");
        add<Busy>(root);
        eng::GameObject* crate = make("Crate", root);
        add<eng::BoxCollider>(crate);
        add<eng::PhysicsBody>(crate);
        add<eng::NavAgent>(make("Animal", root));
        load({root});
        frames(2);
    }
};

TEST_F(SoakHoldings, EverythingAScenePutsInTheEngineIsCountedAndGoesWithIt) {
    app::Holdings empty = app::holdingsOf(engine);
    loadBusyScene();
    app::Holdings busy = app::holdingsOf(engine);
    EXPECT_EQ(busy.objects, empty.objects + 3);
    EXPECT_EQ(busy.components, empty.components + 4);
    EXPECT_EQ(busy.routines, empty.routines + 1);
    EXPECT_EQ(busy.delayedCalls, empty.delayedCalls + 1);
    EXPECT_EQ(busy.physicsBodies, empty.physicsBodies + 1);
    EXPECT_EQ(busy.navAgents, empty.navAgents + 1);
    EXPECT_EQ(app::excessOver(busy, empty),
              "objects 3, components 4, routines 1, delayed calls 1, physics bodies 1, navigation agents 1");

    load({});
    frames(1);
    EXPECT_EQ(app::excessOver(app::holdingsOf(engine), empty), "");
}

TEST_F(SoakHoldings, ADestroyedComponentTakesItsRoutineAndCallAlong) {
    loadBusyScene();
    app::Holdings before = app::holdingsOf(engine);
    engine.destroy(engine.find("Root")->getComponent<Busy>());
    frames(1);
    app::Holdings after = app::holdingsOf(engine);
    EXPECT_EQ(after.routines + 1, before.routines);
    EXPECT_EQ(after.delayedCalls + 1, before.delayedCalls);
    EXPECT_EQ(after.components + 1, before.components);
}

TEST(SoakScenes, EveryJsonFileInTheFolderIsAScene) {
    puppy_test::TempDir dir;
    for (const char* f : {"Splash.json", "Main Menu.json", "notes.txt", "A.json.bak"})
        puppy_test::writeBytes(dir.file(f), "{}");
    std::filesystem::create_directory(dir.path() / "Sub.json");
    EXPECT_EQ(app::sceneNames(dir.path().string()), (std::vector<std::string>{"Main Menu", "Splash"}));
}

}  // namespace
