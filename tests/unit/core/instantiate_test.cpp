/*
 * Tests copying an object tree with instantiate. The fixture builds Box with a hidden child Lid
 * and fills their Crate components with references into the tree and out of it. The tests then
 * check that plain values carry over, that inner references move to the matching parts of the copy
 * while outer ones stay, and that the copy gets its own creation step. The fixture clears the
 * trace at its end, so the lines seen later come from what the test itself does.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::GameObject;
using eng::Ref;
using puppy_test::note;
using puppy_test::trace;

class Crate : public eng::Component {
    ENG_COMPONENT(Crate)
    int count = 0;
    std::string label;
    // Objects, components, nodes, lists and event targets are each a separate case for moving a
    // reference to the copy.
    Ref<GameObject> lid, outside;
    Ref<Crate> partner;
    Ref<eng::Node> pivot;
    std::vector<Ref<GameObject>> parts;
    eng::EventList onOpen;
    void onCreate() { note(*this, "create"); }
};
ENG_DESCRIBE(Crate, t) {
    t.field("count", &Crate::count);
    t.field("label", &Crate::label);
    t.field("lid", &Crate::lid);
    t.field("outside", &Crate::outside);
    t.field("partner", &Crate::partner);
    t.field("pivot", &Crate::pivot);
    t.field("parts", &Crate::parts);
    t.field("onOpen", &Crate::onOpen);
}

class Copies : public puppy_test::EngineTest {
protected:
    // World (outside), and Box with a hidden child Lid; each crate points into the tree and out of it.
    Copies() {
        world = make("World");
        box = make("Box");
        box->setTag("Cargo");
        box->setLayer(3);
        box->node().setLocalPosition({1, 2, 3});
        lid = make("Lid", box, false);
        boxCrate = add<Crate>(box);
        lidCrate = add<Crate>(lid);
        // Loading runs Box's creation step, while Lid's waits because it is hidden. The fields are
        // filled only after this.
        load({world, box});

        boxCrate->count = 5;
        boxCrate->label = "fragile";
        boxCrate->lid = lid;
        boxCrate->outside = world;
        boxCrate->partner = lidCrate;
        boxCrate->pivot = &lid->node();
        boxCrate->parts = {lid, world};
        boxCrate->onOpen.calls.push_back({lid, "GameObject", "SetActive", true});
        // An empty handler is enough, as the tests only count it: the original keeps 1 and the
        // copy has 0.
        boxCrate->onOpen.addHandler([] {});
        lidCrate->outside = box;  // its own ancestor, inside the copied tree
        lidCrate->setEnabled(false);
        trace().clear();
    }

    GameObject *world, *box, *lid;
    Crate *boxCrate, *lidCrate;
};

TEST_F(Copies, CopyComponentsFieldsNameAndFlags) {
    GameObject* copy = engine.instantiate(*box);
    ASSERT_NE(copy, box);
    EXPECT_EQ(copy->name(), "Box");
    EXPECT_EQ(copy->tag(), "Cargo");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_TRUE(copy->activeSelf());
    // Without a parent argument the copy becomes a root, placed after the existing ones.
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(engine.roots().back(), copy);

    ASSERT_EQ(copy->children().size(), 1u);
    GameObject* copyLid = copy->children()[0];
    EXPECT_EQ(copyLid->name(), "Lid");
    EXPECT_FALSE(copyLid->activeSelf());

    auto* c = copy->getComponent<Crate>();
    auto* cl = copyLid->getComponent<Crate>();
    ASSERT_TRUE(c && cl);
    EXPECT_NE(c, boxCrate);
    EXPECT_EQ(c->count, 5);
    EXPECT_EQ(c->label, "fragile");
    EXPECT_TRUE(c->enabled());
    // A component's enabled flag is separate from its object's active flag, and both are copied.
    EXPECT_FALSE(cl->enabled());
    EXPECT_TRUE(copy->node().localPosition() == (eng::Vec3{1, 2, 3}));
}

TEST_F(Copies, ReferencesIntoTheTreePointIntoTheCopy) {
    GameObject* copy = engine.instantiate(*box);
    GameObject* copyLid = copy->children()[0];
    auto* c = copy->getComponent<Crate>();
    auto* cl = copyLid->getComponent<Crate>();

    EXPECT_EQ(c->lid.get(), copyLid);
    // World is not part of the copied tree, so the copy refers to the same object as the original.
    EXPECT_EQ(c->outside.get(), world);
    EXPECT_EQ(c->partner.get(), cl);
    EXPECT_EQ(c->pivot.get(), &copyLid->node());
    ASSERT_EQ(c->parts.size(), 2u);
    EXPECT_EQ(c->parts[0].get(), copyLid);
    EXPECT_EQ(c->parts[1].get(), world);
    ASSERT_EQ(c->onOpen.calls.size(), 1u);
    EXPECT_EQ(c->onOpen.calls[0].target.get(), copyLid);
    EXPECT_EQ(c->onOpen.handlerCount(), 0u);
    // This reference points upwards, from child to root, so the mapping has to cover the whole
    // tree and not just what lies below each object.
    EXPECT_EQ(cl->outside.get(), copy);

    // The original is left as it was.
    EXPECT_EQ(boxCrate->lid.get(), lid);
    EXPECT_EQ(boxCrate->partner.get(), lidCrate);
    EXPECT_EQ(boxCrate->onOpen.handlerCount(), 1u);
    EXPECT_EQ(lidCrate->outside.get(), box);
}

TEST_F(Copies, TheCopyRunsItsOwnLifecycle) {
    GameObject* copy = engine.instantiate(*box);
    // No frame has run: creation happens inside instantiate itself.
    EXPECT_EQ(trace(), std::vector<std::string>{"Box.create"});  // the lid is hidden
    trace().clear();
    copy->children()[0]->setActive(true);
    EXPECT_EQ(trace(), std::vector<std::string>{"Lid.create"});
}

// The trace stays empty because an object that is not active gets no creation step.
TEST_F(Copies, AHiddenOriginalGivesAHiddenCopy) {
    box->setActive(false);
    GameObject* copy = engine.instantiate(*box);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_EQ(trace(), std::vector<std::string>{});
}

// The given position and rotation are in world space. Taken as local to World, which sits at x =
// 10, (0, 5, 0) would land at (10, 5, 0), 10 units off. World is turned by the same 90 degrees as
// the copy, so the copy's local rotation comes out as identity.
TEST_F(Copies, PlacedInWorldSpaceUnderAParent) {
    world->node().setLocalPosition({10, 0, 0});
    world->node().setLocalEulerAngles({0, 90, 0});
    GameObject* copy = engine.instantiate(*box, {0, 5, 0}, eng::Quat::euler(0, 90, 0), world);
    EXPECT_EQ(copy->parent(), world);
    EXPECT_LT(eng::Vec3::distance(copy->node().position(), {0, 5, 0}), 1e-4f);
    EXPECT_LT(eng::Quat::angle(copy->node().localRotation(), eng::Quat::identity()), 0.1f);
}

// The template stays detached and runs no creation step of its own; the single "Spark.create"
// belongs to the copy.
TEST_F(Copies, CopiesOfATemplateAreLive) {
    GameObject* proto = engine.createDetached("Spark");
    proto->addComponent<Crate>()->count = 2;
    GameObject* copy = engine.instantiate(*proto);
    EXPECT_TRUE(proto->detached());
    EXPECT_FALSE(copy->detached());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->getComponent<Crate>()->count, 2);
    EXPECT_EQ(trace(), std::vector<std::string>{"Spark.create"});
}

}  // namespace
