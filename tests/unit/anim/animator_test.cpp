/*
 * Exercises an Animator's boolean parameters, its state and its controller, from C++ and through
 * the type tables that scenes and scenarios use. A parameter needs no declaration: setBool or a
 * member write brings it in under its name, and getBool and read then see the same value. Each
 * test gets a new fixture, so no parameter carries over.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/ValueTraits.h"
#include "tests/unit/support/PresFixture.h"

namespace {

using puppy_test::json;

class AnimatorTest : public puppy_test::PresFixture {
protected:
    eng::Animator& anim = *add<eng::Animator>(thing);
};

TEST_F(AnimatorTest, ParametersReadFalseUntilSetAndAreCaseSensitive) {
    anim.setBool("enemyMove", true);
    anim.setBool("IsEating", true);
    anim.setBool("IsEating", false);

    struct Case {
        std::string name;
        bool expected;
    };
    // The two enemyMove variants differ only in case and read false. IsEating, set back to false,
    // reads just like IsWalking, which was never set.
    const std::vector<Case> cases = {
        {"enemyMove", true}, {"enemymove", false}, {"EnemyMove", false},
        {"IsEating", false}, {"IsWalking", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(anim.getBool(c.name), c.expected);
        EXPECT_EQ(read(anim, c.name), json(c.expected));
    }
}

TEST_F(AnimatorTest, ScenarioSetsParametersAsBooleansOnly) {
    write(anim, "questin", true);
    EXPECT_TRUE(anim.getBool("questin"));
    EXPECT_FALSE(anim.getBool("questout"));

    const auto& t = anim.type();
    // Nothing is converted: the number 0 and the string "false" both throw, and questin keeps its
    // true.
    EXPECT_THROW(t.writeMember(anim, "questin", json(0), eng::sceneResolver()), eng::ValueError);
    EXPECT_THROW(t.writeMember(anim, "questin", json("false"), eng::sceneResolver()), eng::ValueError);
    EXPECT_TRUE(anim.getBool("questin"));
}

TEST_F(AnimatorTest, PlayEntersTheStateByName) {
    EXPECT_EQ(read(anim, "state"), json(""));
    ASSERT_TRUE(eng::callOperation(anim, "Play", json("die")));
    EXPECT_EQ(anim.state(), "die");
    EXPECT_EQ(read(anim, "state"), json("die"));
    // A state is a name: no other argument fits.
    EXPECT_FALSE(eng::callOperation(anim, "Play", json(3)));
    // A null argument is refused here, while ClipPlayer's Play takes it as a call without a name.
    EXPECT_FALSE(eng::callOperation(anim, "Play", json()));
    EXPECT_EQ(anim.state(), "die");
}

TEST_F(AnimatorTest, ControllerCanBeRemovedAndParametersStay) {
    write(anim, "controller", "controller:female");
    // The written reference carries the "controller:" prefix; the value read back is the bare
    // name, or null once the controller is removed.
    EXPECT_EQ(read(anim, "controller"), json("female"));
    anim.setBool("Open", true);

    anim.removeController();
    EXPECT_EQ(read(anim, "controller"), json());
    EXPECT_TRUE(anim.getBool("Open"));

    const eng::FieldInfo* f = anim.type().field("controller");
    // Stops the test here, since the next lines dereference f.
    ASSERT_NE(f, nullptr);
    EXPECT_THROW(f->set(anim, json("controller:male"), eng::sceneResolver()), eng::ValueError);
    EXPECT_THROW(f->set(anim, json("clip:bark"), eng::sceneResolver()), eng::ValueError);
}

TEST_F(AnimatorTest, CopiesCarryTheControllerButStartWithFreshParameters) {
    write(anim, "controller", "controller:female");
    // Set before the copy is made, so a copy that took the parameters along would read true below.
    anim.setBool("enemyMove", true);
    eng::GameObject* copy = engine.instantiate(*thing);
    auto* copied = copy->getComponent<eng::Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(read(*copied, "controller"), json("female"));
    EXPECT_FALSE(copied->getBool("enemyMove"));
}

}  // namespace
