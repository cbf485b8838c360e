/*
 * Checks that an eng::Ref reads as missing once its object or component is destroyed, and stays so
 * when the slot is used again. Destruction without a delay has two steps: destroy makes the target
 * missing at once, and the end of the frame frees it, so tests call frames(1) before they expect a
 * slot to be reused. A delay counts scaled time, in frames of 0.02 s.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::GameObject;
using eng::Ref;

class RefTarget : public eng::Component {
    ENG_COMPONENT(RefTarget)
public:
    void onLateTick() { ++lateTicks; }
    void onDestroy() { ++destructions; }
    // Of every RefTarget, so that they can be read once it is gone.
    static inline int lateTicks = 0, destructions = 0;
};
ENG_DESCRIBE(RefTarget, t) {}

class References : public puppy_test::EngineTest {
protected:
    References() {
        // Statics carry over from one test to the next, so each fixture starts them at zero.
        RefTarget::lateTicks = RefTarget::destructions = 0;
        parent = engine.createObject("Parent");
        object = engine.createObject("Thing", parent);
        target = object->addComponent<RefTarget>();
    }
    GameObject* parent;
    GameObject* object;
    RefTarget* target;
};

TEST_F(References, ReadAsMissingFromTheMomentOfDestruction) {
    Ref<GameObject> obj = object;
    Ref<eng::Node> node = &object->node();
    Ref<RefTarget> comp = target;
    ASSERT_TRUE(obj && node && comp);

    // Destroying the parent takes its child and the child's component along.
    engine.destroy(parent);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(node);
    EXPECT_FALSE(comp);
    EXPECT_EQ(obj.get(), nullptr);
    // isSet tells whether the reference was given a target, not whether that target is still
    // there. Reading through a missing one throws instead of handing out null.
    EXPECT_TRUE(obj.isSet());
    EXPECT_THROW(obj.require(), eng::Fault);
    EXPECT_THROW((void)comp->enabled(), eng::Fault);
    EXPECT_EQ(engine.find("Parent/Thing"), nullptr);
    EXPECT_EQ(engine.find("Parent"), nullptr);
    EXPECT_TRUE(object->destroyed());  // the object itself lasts to the end of the frame
}

TEST_F(References, DestroyingAComponentLeavesItsObject) {
    Ref<GameObject> obj = object;
    Ref<RefTarget> comp = target;
    engine.destroy(target);
    EXPECT_FALSE(comp);
    EXPECT_EQ(object->getComponent<RefTarget>(), nullptr);
    EXPECT_EQ(obj.get(), object);
    frames(1);
    EXPECT_EQ(obj.get(), object);
    EXPECT_TRUE(object->components().empty());
}

TEST_F(References, AReusedSlotDoesNotReviveOldReferences) {
    Ref<GameObject> oldObject = object;
    Ref<RefTarget> oldComponent = target;
    // The ids are copied now, since object and target must not be read once the frame has freed
    // them.
    const eng::ObjectId oldObjectId = object->handle();
    const eng::ComponentId oldComponentId = target->handle();
    engine.destroy(object);
    frames(1);

    GameObject* fresh = engine.createObject("Thing", parent);
    RefTarget* freshTarget = fresh->addComponent<RefTarget>();
    // With another index the checks below would pass without testing reuse. As the index is equal,
    // the old id has to differ from the new one in something else.
    ASSERT_EQ(fresh->handle().index, oldObjectId.index) << "the test needs the freed slot reused";
    ASSERT_EQ(freshTarget->handle().index, oldComponentId.index);
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldComponent);
    EXPECT_EQ(Ref<GameObject>(fresh).get(), fresh);
    EXPECT_EQ(Ref<RefTarget>(freshTarget).get(), freshTarget);
    EXPECT_FALSE(Ref<GameObject>::fromId(oldObjectId));
    EXPECT_FALSE(Ref<RefTarget>::fromId(oldComponentId));
}

TEST_F(References, AComponentSlotFreedOnItsOwnIsNotRevivedEither) {
    Ref<RefTarget> old = target;
    const uint32_t index = target->handle().index;
    engine.destroy(target);
    frames(1);
    RefTarget* fresh = parent->addComponent<RefTarget>();
    ASSERT_EQ(fresh->handle().index, index);
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<RefTarget>(fresh).get(), fresh);
}

TEST_F(References, DelayedDestructionWaitsScaledTime) {
    Ref<GameObject> obj = object;
    // Each frame passes 0.02 * 0.5 = 0.01 s of scaled time, so 0.1 s takes ten frames: still there
    // after nine, gone after the tenth. The scale counts although it is set after the call.
    engine.destroy(object, 0.1);
    engine.setTimeScale(0.5f);
    frames(9);
    EXPECT_TRUE(obj);
    frames(1);
    EXPECT_FALSE(obj);
    EXPECT_EQ(engine.find("Parent/Thing"), nullptr);
}

TEST_F(References, DelayedDestructionOfAComponentWaitsScaledTime) {
    Ref<RefTarget> comp = target;
    engine.destroy(target, 0.1);
    engine.setTimeScale(0.5f);
    frames(9);
    EXPECT_TRUE(comp);
    frames(1);
    EXPECT_FALSE(comp);
    EXPECT_EQ(engine.find("Parent/Thing"), object);
}

TEST_F(References, ADelayedDestructionFallsDueWithTheEndOfItsFrame) {
    engine.destroy(object, 0.1);
    frames(5);  // due in the fifth: its late tick still runs in that one
    EXPECT_EQ(RefTarget::lateTicks, 5);
    EXPECT_EQ(RefTarget::destructions, 1);
    EXPECT_EQ(engine.find("Parent/Thing"), nullptr);
}

TEST_F(References, ADelayedDestructionOfWhatWentAlreadyTouchesNothingElse) {
    const uint32_t slot = object->handle().index;
    engine.destroy(target, 0.05);
    engine.destroy(object, 0.05);
    // This immediate call overtakes both delayed ones. They fall due two frames after the slots
    // are freed, at 0.06 s, and must then find their targets gone rather than hit the new holders
    // of the slots.
    engine.destroy(object);
    frames(1);
    // The fresh ones take the freed slots before the delayed destructions fall due.
    GameObject* fresh = engine.createObject("Thing", parent);
    RefTarget* freshTarget = fresh->addComponent<RefTarget>();
    ASSERT_EQ(fresh->handle().index, slot) << "the test needs the freed slot reused";
    frames(5);
    EXPECT_EQ(engine.find("Parent/Thing"), fresh);
    EXPECT_EQ(fresh->getComponent<RefTarget>(), freshTarget);
    EXPECT_EQ(RefTarget::destructions, 1) << "the first one's only";
}

TEST_F(References, UnsetAndMissingReadTheSame) {
    Ref<GameObject> unset;
    Ref<GameObject> gone = object;
    engine.destroy(object);
    // Both compare as null, whether with each other or with a plain pointer; isSet is what still
    // tells them apart.
    EXPECT_EQ(bool(unset), bool(gone));
    EXPECT_TRUE(unset == gone);
    EXPECT_TRUE(gone == static_cast<const GameObject*>(nullptr));
    EXPECT_FALSE(unset.isSet());
}

}  // namespace
