/*
 * Checks where the third-person camera stands and looks, and which renderers it fades when they
 * block its view. Tests place characters on flat ground, attach a camera with a fixed offset and
 * read its position, or a renderer's fade, after a set number of 0.02 s frames. A fade of 0 is
 * fully shown and 1 fully faded out. The blocker tests share a setup whose camera has follow speed
 * 0, so it is in place after one frame and only the fade takes time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Fault.h"
#include "platform/core/TypeInfo.h"

#include "platform/kits/thirdperson/ThirdPersonCamera.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "tests/unit/kits/KitWorld.h"

namespace puppy_test {
namespace {

class FollowCamera : public KitWorld {
protected:
    // The order of the targets is their priority: the first active one is followed. A follow speed
    // of 0 jumps straight to the target plus offset, while a positive one eases. The fields are
    // set while the object is detached, so the camera enters the scene configured.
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

// ---------------------------------------------------------------- keeping the target in sight

// The dog at the origin, the camera 5 up and 5 back looking at a point 0.6 above its feet; a
// wall across both lines between them, 1.5 in front of the dog.
class CutAway : public FollowCamera {
public:
    CutAway() {
        ground();
        dog = character(false);
        cam = camera({dog.object}, 0);
        cam->gameObject().addComponent<eng::Camera>();
        cam->lookHeight = 0.6f;
        cam->fadeSeconds = 0.2f;
    }
    // Without a collider the size is not used, which leaves a case free to add a collider of
    // another form.
    eng::Renderer* shape(const std::string& name, eng::Vec3 at, eng::Vec3 size, bool collider = true,
                         eng::GameObject* parent = nullptr) {
        auto* o = engine.createObject(name, parent);
        o->node().setPosition(at);
        if (collider) o->addComponent<eng::BoxCollider>()->size = size;
        return o->addComponent<eng::Renderer>();
    }
    // The wall spans y 0 to 3 at z -1.5. There the line from the camera at (0, 5, -5) to the feet
    // is at y 1.5, and the line to the point 0.6 above them at y 1.92, so it blocks both.
    eng::Renderer* wall() { return shape("Wall", {0, 1.5f, -1.5f}, {4, 3, 0.2f}); }

    Character dog;
    eng::ThirdPersonCamera* cam;
};

// The case builds its shape through the public helpers of CutAway once the test's world exists,
// and returns the renderer whose fade is to be watched.
struct BlockerCase {
    const char* name;
    std::function<eng::Renderer*(CutAway&, Character&)> place;
    bool fades;
};
void PrintTo(const BlockerCase& c, std::ostream* os) { *os << c.name; }

class Blockers : public CutAway, public ::testing::WithParamInterface<BlockerCase> {};

TEST_P(Blockers, OnlyADrawnSolidBetweenTheCameraAndTheTargetFades) {
    eng::Renderer* r = GetParam().place(*this, dog);
    // 20 frames are 0.4 s, twice the fade time, so a blocker has reached the end of its fade.
    frames(20);
    EXPECT_NEAR(r->fade(), GetParam().fades ? 1 : 0, 1e-4);
}

// The beam spans y 1.55 to 1.75 at z -1.2. The line to the feet passes below it at y 1.2, and the
// line to the body goes through it at about 1.66, so one blocked line is enough to fade it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Blockers,
    ::testing::Values(
        BlockerCase{"AWallInFrontOfTheFeet", [](CutAway& w, Character&) { return w.wall(); }, true},
        // Only the point looked at is behind it: the feet show under it, the body does not.
        BlockerCase{"ABeamInFrontOfTheBody",
                    [](CutAway& w, Character&) { return w.shape("Beam", {0, 1.65f, -1.2f}, {4, 0.2f, 0.2f}); }, true},
        BlockerCase{"ATreeCrownOverhead",
                    [](CutAway& w, Character&) {
                        eng::Renderer* crown = w.shape("Crown", {0, 3, -2.5f}, {}, false);
                        crown->gameObject().addComponent<eng::SphereCollider>()->radius = 0.8f;
                        return crown;
                    },
                    true},
        BlockerCase{"BehindTheTarget", [](CutAway& w, Character&) { return w.shape("Wall", {0, 1.5f, 1.5f}, {4, 3, 0.2f}); },
                    false},
        BlockerCase{"BesideTheLine", [](CutAway& w, Character&) { return w.shape("Wall", {3, 1.5f, -1.5f}, {1, 3, 0.2f}); },
                    false},
        BlockerCase{"ATriggerVolume",
                    [](CutAway& w, Character&) {
                        // Starts from the same wall that fades in the first case and changes one
                        // thing, so that change alone accounts for the missing fade. The layer and
                        // switched-off cases do likewise.
                        eng::Renderer* r = w.wall();
                        r->gameObject().getComponent<eng::BoxCollider>()->isTrigger = true;
                        return r;
                    },
                    false},
        BlockerCase{"OnTheLayerRaysIgnore",
                    [](CutAway& w, Character&) {
                        eng::Renderer* r = w.wall();
                        r->gameObject().setLayer(2);
                        return r;
                    },
                    false},
        BlockerCase{"APartOfTheTarget",
                    [](CutAway& w, Character& d) { return w.shape("Kite", {0, 1.5f, -1.5f}, {1, 1, 0.2f}, true, d.object); },
                    false},
        BlockerCase{"ARendererSwitchedOff",
                    [](CutAway& w, Character&) {
                        eng::Renderer* r = w.wall();
                        r->setEnabled(false);
                        return r;
                    },
                    false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CutAway, EveryBlockerOnTheLineFadesOutOverFadeSecondsAndBackOnceClear) {
    eng::Renderer* near = wall();
    // Stands behind the wall as the camera sees it and reaches only the line to the feet, at y 0.8
    // where its top is 1. It must fade too, so stopping at the first hit would not do.
    eng::Renderer* far = shape("Fence", {0, 0.5f, -0.8f}, {4, 1, 0.1f});
    // 5 frames are 0.1 s of the 0.2 s fade, hence one half.
    frames(5);
    EXPECT_NEAR(near->fade(), 0.5f, 1e-3);
    EXPECT_NEAR(far->fade(), 0.5f, 1e-3);
    frames(5);
    EXPECT_NEAR(near->fade(), 1, 1e-4);
    EXPECT_NEAR(far->fade(), 1, 1e-4);
    frames(5);
    EXPECT_NEAR(near->fade(), 1, 1e-4) << "stays out while it blocks";
    // The dog steps out from behind both; the camera jumps along with it.
    dog.object->node().setPosition({0, 0, -3});
    frames(5);
    EXPECT_NEAR(near->fade(), 0.5f, 1e-3);
    frames(5);
    EXPECT_NEAR(near->fade(), 0, 1e-4);
    EXPECT_NEAR(far->fade(), 0, 1e-4);
}

TEST_F(CutAway, WithoutFadeSecondsABlockerGoesAndComesBackAtOnce) {
    cam->fadeSeconds = 0;
    eng::Renderer* r = wall();
    frames(1);
    EXPECT_EQ(r->fade(), 1);
    // The camera moves to z -8 and looks at the dog at z -3, which leaves the wall at -1.5 behind
    // the dog.
    dog.object->node().setPosition({0, 0, -3});
    frames(1);
    EXPECT_EQ(r->fade(), 0);
}

TEST_F(CutAway, WhileAnotherCameraIsOnTheSceneIsShownAsItIs) {
    eng::Renderer* r = wall();
    frames(10);
    ASSERT_NEAR(r->fade(), 1, 1e-4);
    auto* shot = engine.createObject("Shot");
    shot->addComponent<eng::Camera>();
    frames(10);
    EXPECT_NEAR(r->fade(), 0, 1e-4) << "a cutscene's shot sees the wall";
    shot->setActive(false);
    frames(10);
    EXPECT_NEAR(r->fade(), 1, 1e-4);
    // Only the eng::Camera is switched off here. The follow component still runs and brings the
    // wall back over the fade time, unlike hiding the whole object, which resets the fade with no
    // frame run.
    cam->gameObject().getComponent<eng::Camera>()->setEnabled(false);
    frames(10);
    EXPECT_NEAR(r->fade(), 0, 1e-4) << "nothing is seen through a camera switched off";
}

TEST_F(CutAway, ACameraSwitchedOffPutsBackAtOnceWhatItFaded) {
    eng::Renderer* r = wall();
    frames(10);
    ASSERT_NEAR(r->fade(), 1, 1e-4);
    cam->gameObject().setActive(false);
    EXPECT_EQ(r->fade(), 0);
}

TEST_F(FollowCamera, StartsOnTheFirstActiveTargetAndLooksAtIt) {
    ground();
    Character hidden = character(false, {3, 0, 3}, "Hidden");
    hidden.object->setActive(false);
    Character dog = character(false, {1, 0, 2});
    auto* cam = camera({hidden.object, dog.object}, 2);
    frames(1);
    EXPECT_EQ(cam->followed(), dog.object);
    // The dog at (1, 0, 2) plus the offset (0, 5, -5) gives x 1 and z -3. The camera is there
    // after one frame despite a follow speed of 2: it starts in place and eases only afterwards.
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
    // The offset stays in world axes. Had it turned 90 degrees with the dog, z would have gone to
    // 0.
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
    // With no active target left there is nothing to follow, and the camera keeps its last place.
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
    // The node's local position (0, 6, 6) becomes the offset, so the boy at z -4 puts the camera
    // at y 6 and z 2.
    EXPECT_NEAR(pos(cam).y, 6, 1e-4);
    EXPECT_NEAR(pos(cam).z, 2, 1e-4);
    // Looking south at the boy now.
    EXPECT_LT(cam->node().forward().z, 0);

    // A null node throws and leaves the offset as it was, which the unchanged z confirms a frame
    // later.
    EXPECT_THROW(cam->OffsetFrom(nullptr), eng::Fault);
    frames(1);
    EXPECT_NEAR(pos(cam).z, 2, 1e-4);
}

}  // namespace
}  // namespace puppy_test
