// A character's model posed by its animator's flags, and a prop's model placed in its node.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Model.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sky.h"
#include "platform/sceneview/Figures.h"
#include "platform/sceneview/SceneView.h"
#include "platform/sceneview/SightLines.h"
#include "tests/unit/support/Fixture.h"

namespace {

// A small four-legged model: a body at 0.5 up, a leg hanging from it, a head in front with an
// ear, a tail behind; each node draws one part, a point at its pivot and one a little off.
std::shared_ptr<eng::Model> critter() {
    auto m = std::make_shared<eng::Model>();
    auto node = [&](const char* name, int parent, eng::Vec3 at, eng::Vec3 tip, eng::Color color, bool tinted) {
        eng::ModelPart p;
        p.positions = {0, 0, 0, tip.x, tip.y, tip.z, tip.x, tip.y, tip.z};
        p.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
        p.indices = {0, 1, 2};
        p.color = color;
        p.tinted = tinted;
        m->parts.push_back(p);
        eng::ModelNode n;
        n.name = name;
        n.parent = parent;
        n.position = at;
        n.parts = {int(m->parts.size()) - 1};
        m->nodes.push_back(n);
    };
    node("Body", -1, {0, 0.5f, 0}, {0, 0, 0.3f}, {0.8f, 0.6f, 0.3f, 1}, true);
    node("LegFL", 0, {0.1f, -0.1f, 0.2f}, {0, -0.4f, 0}, {0.8f, 0.6f, 0.3f, 1}, true);
    node("Head", 0, {0, 0.2f, 0.4f}, {0, 0, 0.2f}, {0.8f, 0.6f, 0.3f, 1}, true);
    node("EarL", 2, {0.05f, 0.1f, 0}, {0, 0.1f, 0}, {0.3f, 0.2f, 0.1f, 1}, false);
    node("Tail", 0, {0, 0.1f, -0.4f}, {0, 0.2f, -0.2f}, {0.8f, 0.6f, 0.3f, 1}, true);
    m->low = {-0.2f, 0, -0.6f};
    m->high = {0.2f, 1, 0.6f};
    return m;
}

// Where a node's part puts its tip (the second point) in that pose.
glm::vec3 tip(const std::vector<eng::FigurePart>& parts, size_t i) {
    const auto& p = *parts[i].part;
    return glm::vec3(parts[i].model * glm::vec4(p.positions[3], p.positions[4], p.positions[5], 1));
}

enum Node { kBody, kLeg, kHead, kEar, kTail };

TEST(ModelPose, TheAnimatorsFlagsMoveTheNodesTheyAreFor) {
    auto m = critter();
    auto at = [&](eng::FigurePose p, float t) {
        p.clock = t;
        return eng::modelParts(*m, p, 1, nullptr);
    };
    eng::FigurePose idle, walking, eating;
    walking.walking = true;
    eating.eating = true;
    struct Case {
        const char* what;
        eng::FigurePose pose;
        Node node;
        bool moves;  // between two moments a tenth of a second apart
    };
    const Case cases[] = {
        {"standing, the legs stay", idle, kLeg, false},
        {"walking swings the legs", walking, kLeg, true},
        {"the tail wags even standing", idle, kTail, true},
        {"the body stays where it stands", walking, kBody, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glm::distance(tip(at(c.pose, 0.1f), c.node), tip(at(c.pose, 0.2f), c.node)) > 1e-3f, c.moves) << c.what;
    // Eating bows the head: its snout comes down, and the ear on it goes along.
    EXPECT_LT(tip(at(eating, 0), kHead).y, tip(at(idle, 0), kHead).y - 0.02f);
    EXPECT_LT(tip(at(eating, 0), kEar).z, tip(at(idle, 0), kEar).z + 0.2f);
    EXPECT_GT(glm::distance(tip(at(eating, 0), kEar), tip(at(idle, 0), kEar)), 0.02f);
}

TEST(ModelPose, AModelIsScaledToItsCharactersHeightAndItsBodyTakesTheCoat) {
    auto m = critter();
    const glm::vec4 coat{0.1f, 0.2f, 0.9f, 1};
    auto parts = eng::modelParts(*m, {}, 2, &coat);
    ASSERT_EQ(parts.size(), m->parts.size());
    // The body's pivot: half the model's height up, at twice the scale.
    EXPECT_NEAR((parts[kBody].model * glm::vec4(0, 0, 0, 1)).y, 1.0f, 1e-4f);
    EXPECT_EQ(parts[kBody].color, coat);
    EXPECT_EQ(parts[kEar].color, glm::vec4(0.3f, 0.2f, 0.1f, 1)) << "a part of its own colour keeps it";
    EXPECT_EQ(eng::modelParts(*m, {}, 2, nullptr)[kBody].color, glm::vec4(0.8f, 0.6f, 0.3f, 1));
}

TEST(ModelSight, AModelsPartStandsInTheWayByItsOwnBoundsNotAUnitBox) {
    eng::ModelPart thin;
    thin.low = {-0.05f, 0, -0.05f};
    thin.high = {0.05f, 1.6f, 0.05f};  // a pole 1.6 tall
    eng::DrawItem pole{eng::Mesh::Cube, glm::translate(glm::mat4(1), {0, 0, 5}), {1, 1, 1, 1}, false, nullptr, &thin, 1};
    struct Case {
        const char* what;
        glm::vec3 a, b;
        bool crosses;
    };
    const Case cases[] = {
        {"straight through it", {-1, 0.8f, 5}, {1, 0.8f, 5}, true},
        {"past it, where a unit box would stand", {-1, 0.2f, 5.4f}, {1, 0.2f, 5.4f}, false},
        {"over its top", {-1, 1.7f, 5}, {1, 1.7f, 5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::crosses(pole, c.a, c.b), c.crosses) << c.what;
}

class ModelView : public puppy_test::EngineTest {
protected:
    eng::SceneFrame read() {
        eng::SceneFrame f;
        view.read(engine, 0.02f, f);
        return f;
    }
    eng::SceneView view;
};

TEST_F(ModelView, APropsModelIsPlacedInItsNodeOnePieceForEachPart) {
    eng::GameObject* o = object("Sofa");
    auto* r = add<eng::Renderer>(o);
    r->model = critter();
    auto paint = std::make_shared<eng::Material>();
    paint->color = {0, 1, 0, 1};
    r->setMaterial(paint);
    o->node().setPosition({10, 0, 0});
    o->node().setLocalScale({2, 2, 2});
    eng::SceneFrame f = read();
    ASSERT_EQ(f.items.size(), r->model->parts.size());
    for (size_t i = 0; i < f.items.size(); ++i) EXPECT_EQ(f.items[i].part, &r->model->parts[i]) << i;
    // The leg hangs from the body: 0.5 + -0.1 up, 0.1 across, scaled by two, 10 along x.
    glm::vec3 leg(f.items[kLeg].model * glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(leg.x, 10.2f, 1e-4f);
    EXPECT_NEAR(leg.y, 0.8f, 1e-4f);
    EXPECT_EQ(f.items[kBody].color, glm::vec4(0, 1, 0, 1)) << "its body in the renderer's paint";
    EXPECT_EQ(f.items[kEar].color, glm::vec4(0.3f, 0.2f, 0.1f, 1));
    // Each shape keeps its own key from frame to frame.
    eng::SceneFrame again = read();
    for (size_t i = 0; i < f.items.size(); ++i) EXPECT_EQ(again.items[i].key, f.items[i].key);
    EXPECT_NE(f.items[0].key, f.items[1].key);
}

TEST_F(ModelView, TheLastShownSkyColoursTheFrameElseADaysSky) {
    const eng::SceneFrame day = read();
    eng::GameObject* night = object("Night");
    auto* sky = add<eng::Sky>(night);
    sky->zenith = {0.02f, 0.03f, 0.09f, 1};
    sky->horizon = {0.1f, 0.12f, 0.24f, 1};
    eng::SceneFrame f = read();
    EXPECT_EQ(f.skyZenith, glm::vec3(0.02f, 0.03f, 0.09f));
    EXPECT_EQ(f.skyHorizon, glm::vec3(0.1f, 0.12f, 0.24f));
    night->setActive(false);
    f = read();
    EXPECT_EQ(f.skyZenith, day.skyZenith);
}

}  // namespace
