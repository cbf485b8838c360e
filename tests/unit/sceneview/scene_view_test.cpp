/*
 * Sets up small scenes, has SceneView read the engine into a SceneFrame, and checks the draw
 * items, camera and lights that come out. Geometry is checked by sending points of the unit mesh
 * through an item's matrix, so expected values are world positions. One view serves all the reads
 * of a test, which lets motion carry on from one read to the next by the time step given.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/sceneview/SceneView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::Mesh;

// The test framework builds a new fixture for each test, so the view's state lasts through one
// test and no longer.
class SceneViewTest : public puppy_test::EngineTest {
protected:
    // Each call fills a fresh frame, so items of an earlier read never add to the counts; only the
    // view and the engine carry over.
    eng::SceneFrame read(float dt = 0.02f) {
        eng::SceneFrame f;
        view.read(engine, dt, f);
        return f;
    }
    // Where the item puts a point of its unit mesh.
    static glm::vec3 at(const eng::DrawItem& item, glm::vec3 p) { return glm::vec3(item.model * glm::vec4(p, 1)); }
    eng::SceneView view;
};

TEST_F(SceneViewTest, ARendererTakesItsShapeAndSizeFromItsColliderUnlessItNamesAMesh) {
    struct Case {
        const char* what;
        std::function<void(eng::GameObject&)> setUp;
        std::vector<Mesh> meshes;
        glm::vec3 top;  // where the first mesh's top (0, 0.5, 0) lands
    };
    std::vector<Case> cases = {
        {"no collider", [](eng::GameObject&) {}, {Mesh::Cube}, {0, 0.5f, 0}},
        {"box",
         [](eng::GameObject& o) {
             // The unit mesh's top is 0.5 up: 0.5 * 4 from the size plus 2 from the centre gives
             // 4.
             auto* b = o.addComponent<eng::BoxCollider>();
             b->size = {2, 4, 6};
             b->center = {0, 2, 0};
         },
         {Mesh::Cube},
         {0, 4, 0}},
        {"sphere",
         [](eng::GameObject& o) { o.addComponent<eng::SphereCollider>()->radius = 1.5f; },
         {Mesh::Sphere},
         {0, 1.5f, 0}},
        {"capsule: a cylinder between two balls",
         [](eng::GameObject& o) {
             auto* c = o.addComponent<eng::CapsuleCollider>();
             c->radius = 0.5f;
             // The height includes both round ends, so the cylinder between them is 3 - 2 * 0.5 =
             // 2 long and its top is 1 up.
             c->height = 3;
         },
         {Mesh::Cylinder, Mesh::Sphere, Mesh::Sphere},
         {0, 1, 0}},
        {"a trigger gives way to the solid collider",
         [](eng::GameObject& o) {
             // The trigger is added first, so picking simply the first collider would give a
             // sphere here.
             o.addComponent<eng::SphereCollider>()->isTrigger = true;
             o.addComponent<eng::BoxCollider>()->size = {1, 8, 1};
         },
         {Mesh::Cube},
         {0, 4, 0}},
        {"named mesh over the collider",
         [](eng::GameObject& o) {
             o.addComponent<eng::BoxCollider>()->size = {1, 2, 1};
             // Only the shape is overridden: the size still comes from the box, whose height of 2
             // puts the top at 1.
             o.getComponent<eng::Renderer>()->mesh = eng::MeshShape::Cylinder;
         },
         {Mesh::Cylinder},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::GameObject* o = object(c.what);
        add<eng::Renderer>(o);
        // Runs after the renderer is added because the named mesh case looks it up on the object.
        c.setUp(*o);
        o->node().setPosition({10, 0, 0});
        eng::SceneFrame f = read();
        ASSERT_EQ(f.items.size(), c.meshes.size());
        for (size_t i = 0; i < c.meshes.size(); ++i) EXPECT_EQ(f.items[i].mesh, c.meshes[i]) << i;
        glm::vec3 top = at(f.items[0], {0, 0.5f, 0});
        EXPECT_NEAR(top.x, 10 + c.top.x, 1e-4);
        EXPECT_NEAR(top.y, c.top.y, 1e-4);
        engine.destroy(o);
        // A frame is run after the destroy so that the object is gone before the next case, which
        // counts on finding only its own items.
        engine.runFrame(0.02f);
    }
}

TEST_F(SceneViewTest, OnlyEnabledRenderersOfActiveObjectsAreDrawnInTheirMaterialsColour) {
    eng::GameObject* shown = object("Shown");
    auto mat = std::make_shared<eng::Material>();
    mat->color = {0.2f, 0.4f, 0.6f, 1};
    add<eng::Renderer>(shown)->setMaterial(mat);
    add<eng::Renderer>(object("Off"))->setEnabled(false);
    eng::GameObject* hiddenParent = object("Hidden");
    // The child and its renderer are both left on; it is the inactive parent that keeps it out of
    // the frame.
    add<eng::Renderer>(object("Child", hiddenParent));
    hiddenParent->setActive(false);
    eng::SceneFrame f = read();
    ASSERT_EQ(f.items.size(), 1u);
    EXPECT_EQ(f.items[0].color, glm::vec4(0.2f, 0.4f, 0.6f, 1));
}

// A follow camera fades what stands in its way; what is left shows where the thing stands, and
// it no longer hides what is behind it.
TEST_F(SceneViewTest, AFadedRendererIsDrawnSeeThroughAndKnowsWhatItShows) {
    auto paint = std::make_shared<eng::Material>();
    paint->color = {0.9f, 0.8f, 0.7f, 1};
    eng::GameObject* wall = object("Wall");
    eng::Renderer* shape = add<eng::Renderer>(wall);
    shape->setMaterial(paint);
    // A creature drawn as a figure of several parts.
    eng::GameObject* mouse = object("Mouse");
    mouse->setTag("mouse");
    eng::Renderer* figure = add<eng::Renderer>(mouse);
    const float faded = eng::SceneView::kFadedAlpha;
    for (float fade : {0.0f, 0.5f, 1.0f}) {
        shape->setFade(fade);
        figure->setFade(fade);
        // Opacity falls in a straight line from 1 at no fade to kFadedAlpha at full fade. At a
        // fade of 0.5 it is halfway between the two.
        const float alpha = 1 - fade * (1 - faded);
        eng::SceneFrame f = read();
        // The wall gives one item, so more than two means the mouse came out as several parts, and
        // the loop below covers them all.
        ASSERT_GT(f.items.size(), 2u);
        for (const eng::DrawItem& item : f.items) {
            const char* what = item.source == wall ? "the wall" : "a part of the mouse";
            EXPECT_NEAR(item.color.a, alpha, 1e-5) << what << " at fade " << fade;
            EXPECT_EQ(item.opaque(), fade == 0) << what << " at fade " << fade;
            EXPECT_TRUE(item.source == wall || item.source == mouse);
        }
    }
    // The loop leaves the fade at 1, so this reads the wall at its faintest. It relies on the
    // wall, created first, also being first among the items.
    EXPECT_EQ(glm::vec3(read().items.front().color), glm::vec3(0.9f, 0.8f, 0.7f)) << "its own colour, only fainter";
}

// A health bar over an animal: a shape with a fill picture or a slider, kept at its left end.
TEST_F(SceneViewTest, ABarIsDrawnAsLongAsItIsFilledFromItsLeftEnd) {
    struct Case {
        const char* what;
        std::function<void(eng::GameObject&)> setUp;
        float left, right;  // where the ends of the unit mesh land along x
    };
    std::vector<Case> cases = {
        {"a plain shape", [](eng::GameObject&) {}, -1, 1},
        {"a picture filled a quarter",
         [](eng::GameObject& o) { o.addComponent<eng::Image>()->setFillAmount(0.25f); }, -1, -0.5f},
        {"a picture switched off", [](eng::GameObject& o) {
             auto* i = o.addComponent<eng::Image>();
             // A quarter of the bar's length of 2 is 0.5, so it runs from -1 to -0.5. The next
             // line switches the picture off, and the bar goes back to its full length.
             i->setFillAmount(0.25f);
             i->setEnabled(false);
         }, -1, 1},
        {"a slider three quarters full", [](eng::GameObject& o) {
             auto* s = o.addComponent<eng::Slider>();
             s->setMaxValue(4);
             // 3 out of 4 fills 0.75 of the length of 2, which is 1.5, so the right end lands at
             // -1 + 1.5 = 0.5.
             s->setValue(3);
         }, -1, 0.5f},
        {"a slider at its minimum", [](eng::GameObject& o) { o.addComponent<eng::Slider>()->setValue(0); }, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::GameObject* o = object(c.what);
        add<eng::Renderer>(o);
        // The length of 2 along x puts the ends of a full bar at -1 and 1.
        o->node().setLocalScale({2, 0.1f, 0.1f});
        c.setUp(*o);
        eng::SceneFrame f = read();
        // Holds for the empty slider too: its bar shrinks to no length at the left end but still
        // yields an item.
        ASSERT_EQ(f.items.size(), 1u);
        EXPECT_NEAR(at(f.items[0], {-0.5f, 0, 0}).x, c.left, 1e-4);
        EXPECT_NEAR(at(f.items[0], {0.5f, 0, 0}).x, c.right, 1e-4);
        engine.destroy(o);
        engine.runFrame(0.02f);
    }
}

TEST_F(SceneViewTest, AShapeGlowsInTheFirstGlowingMaterialOfItsSlots) {
    auto plain = std::make_shared<eng::Material>();
    plain->color = {0.5f, 0.5f, 0.5f, 1};
    auto glow = std::make_shared<eng::Material>();
    glow->color = {1, 0.9f, 0.6f, 1};
    glow->emissive = true;
    struct Case {
        const char* what;
        std::vector<eng::AssetRef<eng::Material>> slots;
        bool emissive;
        glm::vec4 color;
    };
    // A glowing material wins from whichever slot it is in and brings its own colour. With none
    // glowing, the first slot gives the colour, and a null slot is passed over.
    const std::vector<Case> cases = {
        {"a lamp switched off", {plain, plain}, false, {0.5f, 0.5f, 0.5f, 1}},
        {"a lamp switched on", {plain, glow}, true, {1, 0.9f, 0.6f, 1}},
        {"a glowing first slot", {glow, plain}, true, {1, 0.9f, 0.6f, 1}},
        {"an empty slot", {plain, nullptr}, false, {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        eng::GameObject* bulb = object("Bulb");
        add<eng::Renderer>(bulb)->materials = c.slots;
        eng::SceneFrame f = read();
        ASSERT_EQ(f.items.size(), 1u) << c.what;
        EXPECT_EQ(f.items[0].emissive, c.emissive) << c.what;
        EXPECT_EQ(f.items[0].color, c.color) << c.what;
        // An inactive object is not drawn, so switching the bulb off is enough to leave the next
        // case a single item.
        bulb->setActive(false);
    }
}

TEST_F(SceneViewTest, ADoorSwingsOpenOnItsOpenFlagAndBackWhenItClears) {
    eng::GameObject* door = object("Door");
    add<eng::Renderer>(door);
    // The width of 1 puts the door's edges exactly where the unit mesh has its ends, and makes the
    // distance from hinge to far edge 1.
    add<eng::BoxCollider>(door)->size = {1, 2, 0.1f};
    auto* anim = add<eng::Animator>(door);
    // The far edge of the door (x = +0.5) moves; the hinge edge (x = -0.5) stays.
    auto edges = [&](float dt) {
        // Reading is what moves the door: each call advances the swing by dt, so the order of the
        // calls below matters.
        eng::SceneFrame f = read(dt);
        return std::pair{at(f.items[0], {0.5f, 0, 0}), at(f.items[0], {-0.5f, 0, 0})};
    };
    // This first read records the closed position that the later ones are measured against.
    auto [closedFar, closedHinge] = edges(0.02f);
    anim->setBool("Open", true);
    auto [halfFar, halfHinge] = edges(0.25f);  // 45 degrees at 180 a second
    EXPECT_NEAR(glm::distance(halfHinge, closedHinge), 0, 1e-4);
    // The far edge travels on a circle of radius 1, so after 45 degrees it is a chord of 2 *
    // sin(22.5 degrees), about 0.765, from where it began.
    EXPECT_NEAR(glm::distance(halfFar, closedFar), 2 * std::sin(glm::radians(22.5f)) * 1, 1e-3);
    // Five seconds at 180 degrees a second would be 900 degrees, so this also shows that the swing
    // stops at its limit.
    auto [openFar, openHinge] = edges(5);
    EXPECT_NEAR(glm::distance(openFar, openHinge), 1, 1e-4);
    EXPECT_NEAR(openFar.x, openHinge.x, 1e-4) << "stands at right angles, no further";
    anim->setBool("Open", false);
    auto [shutFar, shutHinge] = edges(5);
    EXPECT_NEAR(glm::distance(shutFar, closedFar), 0, 1e-4);
}

TEST_F(SceneViewTest, TheLastCameraOnDrawsWithItsFieldOfViewAndClipPlanes) {
    eng::GameObject* main = object("Main");
    add<eng::Camera>(main)->fieldOfView = 50;
    eng::GameObject* cut = object("Cutscene");
    // Both cameras are on; this one, added later, is expected to win.
    auto* cam = add<eng::Camera>(cut);
    cam->fieldOfView = 30;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 80;
    cut->node().setPosition({1, 2, 3});
    eng::SceneFrame f = read();
    ASSERT_TRUE(f.hasCamera);
    EXPECT_EQ(f.camera.fieldOfView, 30);
    EXPECT_EQ(f.camera.nearClip, 0.5f);
    EXPECT_EQ(f.camera.farClip, 80);
    // A point ahead of the camera (engine forward, +z) is in front of the GL view (negative z).
    glm::vec4 ahead = f.camera.view() * glm::vec4(1, 2, 13, 1);
    // The point is at z 13 and the camera at z 3, so it lies 10 ahead, which the view matrix turns
    // into -10.
    EXPECT_NEAR(ahead.z, -10, 1e-4);
    glm::vec4 right = f.camera.view() * glm::vec4(2, 2, 3, 1);
    EXPECT_NEAR(right.x, 1, 1e-4) << "the engine's right stays right on screen";
    // With the later camera's object inactive, the frame falls back to the one still on.
    cut->setActive(false);
    EXPECT_EQ(read().camera.fieldOfView, 50);
}

TEST_F(SceneViewTest, LightsKeepTheirKindAndTheFirstDirectionalOneCastsTheShadow) {
    eng::GameObject* lamp = object("Lamp");
    auto* point = add<eng::Light>(lamp);
    point->type = eng::LightType::Point;
    point->range = 4;
    point->intensity = 2;
    lamp->node().setPosition({1, 3, 0});
    eng::GameObject* sun = object("Sun");
    // No type is set here, so the checks below rely on a new light being directional.
    add<eng::Light>(sun);
    sun->node().setEulerAngles({90, 0, 0});
    add<eng::Light>(object("Off"))->setEnabled(false);
    eng::SceneFrame f = read();
    ASSERT_EQ(f.lights.size(), 2u);
    EXPECT_FALSE(f.lights[0].directional);
    EXPECT_EQ(f.lights[0].position, glm::vec3(1, 3, 0));
    // The frame has no separate intensity here: it is multiplied into the colour, so a light left
    // at its default white with intensity 2 gives 2 in each channel.
    EXPECT_EQ(f.lights[0].color, glm::vec3(2));
    EXPECT_EQ(f.lights[0].range, 4);
    EXPECT_TRUE(f.lights[1].directional);
    EXPECT_NEAR(f.lights[1].direction.y, -1, 1e-4) << "pitched down 90 degrees it shines straight down";
    // This is an index into the frame's lights: the lamp at 0 is a point light and is passed over
    // for the sun at 1.
    EXPECT_EQ(f.shadowLight, 1);
}

}  // namespace
