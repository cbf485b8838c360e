#include <gtest/gtest.h>

#include "platform/core/Fault.h"
#include "platform/core/TypeInfo.h"

#include "platform/kits/thirdperson/ThirdPersonCamera.h"
#include "tests/unit/kits/KitWorld.h"

namespace puppy_test {
namespace {

class FollowCamera : public KitWorld {
protected:
    eng::ThirdPersonCamera* camera(std::vector<eng::GameObject*> targets, float followSpeed) {
        auto* o = engine.createDetached("MainCamera");
        o->setTag("MainCamera");
        auto* c = o->addComponent<eng::ThirdPersonCamera>();
        for (auto* t : targets) c->targets.emplace_back(t);
        c->offset = {0, 5, -5};
        c->lookHeight = 0;
        c->followSpeed = followSpeed;
        engine.attach(*o);
        return c;
    }
    static eng::Vec3 pos(eng::Component* c) { return c->node().position(); }
};

TEST_F(FollowCamera, StartsOnTheFirstActiveTargetAndLooksAtIt) {
    ground();
    Character hidden = character(false, {3, 0, 3}, "Hidden");
    hidden.object->setActive(false);
    Character dog = character(false, {1, 0, 2});
    auto* cam = camera({hidden.object, dog.object}, 2);
    frames(1);
    EXPECT_EQ(cam->followed(), dog.object);
    EXPECT_NEAR(pos(cam).x, 1, 1e-4);
    EXPECT_NEAR(pos(cam).z, -3, 1e-4);
    // Looking down at 45 degrees towards +z, whatever way the dog faces.
    eng::Vec3 f = cam->node().forward();
    EXPECT_NEAR(f.y, -f.z, 1e-4);
    EXPECT_NEAR(f.x, 0, 1e-4);
}

TEST_F(FollowCamera, EasesAfterAMovingTargetWithoutTurningWithIt) {
    ground();
    Character dog = character(false);
    auto* cam = camera({dog.object}, 2);
    frames(1);
    dog.object->node().setPosition({4, 0, 0});
    dog.object->node().setRotation(eng::Quat::euler(0, 90, 0));
    frames(1);
    // 2 per second at 50 frames a second closes 4 % of the gap each frame.
    EXPECT_NEAR(pos(cam).x, 0.16f, 1e-3);
    frames(400);
    EXPECT_NEAR(pos(cam).x, 4, 1e-3);
    EXPECT_NEAR(pos(cam).z, -5, 1e-3);
}

TEST_F(FollowCamera, SwitchesToTheNextTargetWhenTheFirstIsHiddenAndStaysWhenNoneIsLeft) {
    ground();
    Character dog = character(false, {0, 0, 0});
    Character cat = character(false, {10, 0, 0}, "Cat");
    auto* cam = camera({dog.object, cat.object}, 0);
    frames(1);
    dog.object->setActive(false);
    frames(1);
    EXPECT_NEAR(pos(cam).x, 10, 1e-4);
    cat.object->setActive(false);
    frames(1);
    EXPECT_EQ(cam->followed(), nullptr);
    EXPECT_NEAR(pos(cam).x, 10, 1e-4);
}

TEST_F(FollowCamera, ALevelsOwnViewTakesItsOffsetFromANodeAndGlidesThere) {
    ground();
    Character boy = character(false, {0, 0, -4}, "Boy");
    auto* cam = camera({boy.object}, 0);
    auto* view = engine.createObject("View", engine.createObject("Level"));
    view->node().parent()->setPosition({9, 9, 9});  // only the node's own place counts
    view->node().setLocalPosition({0, 6, 6});
    frames(1);
    ASSERT_TRUE(eng::callOperation(*cam, "OffsetFrom", "Level/View"));
    frames(1);
    EXPECT_NEAR(pos(cam).y, 6, 1e-4);
    EXPECT_NEAR(pos(cam).z, 2, 1e-4);
    // Looking south at the boy now.
    EXPECT_LT(cam->node().forward().z, 0);

    EXPECT_THROW(cam->OffsetFrom(nullptr), eng::Fault);
    frames(1);
    EXPECT_NEAR(pos(cam).z, 2, 1e-4);
}

}  // namespace
}  // namespace puppy_test
