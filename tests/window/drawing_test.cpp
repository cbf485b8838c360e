// The scene drawer on a real GL context: a frame drawn in part, where only some shapes changed,
// shows what the whole frame drawn afresh shows; a frame in which nothing changed is not drawn
// again.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/window/Gl.h"
#include "platform/window/SceneDrawer.h"
#include "tests/window/WindowFixture.h"

namespace puppy_window_test {
namespace {

constexpr int kW = 320, kH = 200;
// Drawn at the window's size, as a software renderer would not by itself: read back pixel for pixel.
constexpr float kWhole = 1;

eng::DrawItem box(uint64_t key, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    return {eng::Mesh::Cube, glm::scale(glm::translate(glm::mat4(1), at), size), color, false, nullptr, nullptr, key};
}

// A floor, a crate and a ball under a low sun (shadows fall long), seen from above and behind.
eng::SceneFrame yard(glm::vec3 ball) {
    eng::SceneFrame f;
    f.items = {box(1, {0, -0.05f, 0}, {20, 0.1f, 20}, {0.4f, 0.7f, 0.3f, 1}),
               box(2, {-2, 0.5f, 1}, {1, 1, 1}, {0.7f, 0.5f, 0.3f, 1}),
               {eng::Mesh::Sphere, glm::scale(glm::translate(glm::mat4(1), ball), glm::vec3(0.8f)), {0.9f, 0.2f, 0.2f, 1}, false, nullptr, nullptr, 3}};
    eng::SceneLight sun;
    sun.direction = glm::normalize(glm::vec3(1, -0.6f, 0.3f));
    f.lights = {sun};
    f.shadowLight = 0;
    f.hasCamera = true;
    f.camera.eye = {0, 6, -8};
    f.camera.rotation = glm::rotate(glm::mat4(1), glm::radians(35.0f), glm::vec3(1, 0, 0));
    return f;
}

std::vector<unsigned char> imageOf(const eng::SceneDrawer& d) {
    unsigned fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, d.image(), 0);
    std::vector<unsigned char> px(size_t(kW * kH * 4));
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return px;
}

// The share of pixels whose colour differs by more than a step of rounding.
double differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a[i + size_t(c)]) - int(b[i + size_t(c)])) > 3) {
                ++n;
                break;
            }
    return double(n) / double(a.size() / 4);
}

using SceneDrawing = WindowTest;

TEST_F(SceneDrawing, AFrameDrawnInPartShowsWhatTheWholeFrameShows) {
    eng::SceneDrawer kept(kWhole), fresh(kWhole);
    kept.draw(yard({-1, 1.5f, 0}), kW, kH);
    EXPECT_TRUE(kept.counts().whole);
    const std::vector<unsigned char> before = imageOf(kept);
    // The ball flies on: only where it was and is, and where its shadow falls, is drawn again.
    kept.draw(yard({-0.4f, 1.5f, 0.3f}), kW, kH);
    EXPECT_TRUE(kept.counts().redrawn);
    EXPECT_FALSE(kept.counts().whole);
    fresh.draw(yard({-0.4f, 1.5f, 0.3f}), kW, kH);
    const std::vector<unsigned char> part = imageOf(kept), whole = imageOf(fresh);
    EXPECT_GT(differing(before, part), 0.002) << "the ball moved on screen";
    EXPECT_LT(differing(part, whole), 0.002);
}

TEST_F(SceneDrawing, ShapesChangingFarApartAreDrawnAgainInPartsOfTheirOwn) {
    // Two balls rolling at either side of the yard: one box round both would be most of the image.
    auto two = [](float roll) {
        eng::SceneFrame f = yard({-4.5f + roll, 0.4f, 1});
        f.items.push_back({eng::Mesh::Sphere, glm::scale(glm::translate(glm::mat4(1), {4.5f - roll, 0.4f, 1}), glm::vec3(0.8f)),
                           {0.2f, 0.3f, 0.9f, 1}, false, nullptr, nullptr, 4});
        return f;
    };
    eng::SceneDrawer kept(kWhole), fresh(kWhole);
    kept.draw(two(0), kW, kH);
    const std::vector<unsigned char> before = imageOf(kept);
    kept.draw(two(0.3f), kW, kH);
    EXPECT_FALSE(kept.counts().whole);
    EXPECT_EQ(kept.counts().areas, 2);
    fresh.draw(two(0.3f), kW, kH);
    const std::vector<unsigned char> parts = imageOf(kept), whole = imageOf(fresh);
    EXPECT_GT(differing(before, parts), 0.002) << "the balls moved on screen";
    EXPECT_LT(differing(parts, whole), 0.002);
}

TEST_F(SceneDrawing, AFrameInWhichNothingChangedIsNotDrawnAgainAndAMovedCameraDrawsItAll) {
    eng::SceneDrawer d(kWhole);
    d.draw(yard({1, 0.4f, 0}), kW, kH);
    const std::vector<unsigned char> first = imageOf(d);
    d.draw(yard({1, 0.4f, 0}), kW, kH);
    EXPECT_FALSE(d.counts().redrawn);
    EXPECT_EQ(imageOf(d), first);
    eng::SceneFrame moved = yard({1, 0.4f, 0});
    moved.camera.eye.x += 0.5f;
    d.draw(moved, kW, kH);
    EXPECT_TRUE(d.counts().whole);
}

TEST_F(SceneDrawing, AStillShapeHiddenAndShownAgainNeedsNoNewBatchAShapeComeToRestDoes) {
    eng::SceneDrawer d(kWhole);
    eng::SceneFrame all = yard({1, 0.4f, 0}), noCrate = all;
    noCrate.items.erase(noCrate.items.begin() + 1);
    d.draw(all, kW, kH);
    EXPECT_TRUE(d.counts().stillBatchMade);
    const std::vector<unsigned char> shown = imageOf(d);
    d.draw(noCrate, kW, kH);
    EXPECT_FALSE(d.counts().stillBatchMade);
    EXPECT_GT(differing(shown, imageOf(d)), 0.002) << "the crate is gone from the image";
    d.draw(all, kW, kH);
    EXPECT_FALSE(d.counts().stillBatchMade);
    EXPECT_LT(differing(shown, imageOf(d)), 0.002);
    // The ball rolls away and comes to rest while a top spins on: a second of frames later the
    // ball is batched with the still shapes.
    bool remade = false;
    for (int f = 0; f <= eng::MovingShapes::kStillAfter + 1; ++f) {
        eng::SceneFrame rolled = yard({3, 0.4f, 0});
        rolled.items.push_back(box(7, {-1, 0.3f, 2}, {0.3f, 0.3f, 0.3f}, {0.2f, 0.2f, 0.9f, 1}));
        rolled.items.back().model = glm::rotate(rolled.items.back().model, float(f) * 0.1f, {0, 1, 0});
        d.draw(rolled, kW, kH);
        remade = remade || (f > 0 && d.counts().stillBatchMade);
    }
    EXPECT_TRUE(remade);
}

TEST_F(SceneDrawing, TheSunsShadowDarkensTheGroundBehindWhatStandsInIt) {
    eng::SceneDrawer lit(kWhole), shaded(kWhole);
    eng::SceneFrame open = yard({1, 0.4f, 0});
    open.items.resize(1);  // the floor alone
    eng::SceneFrame wall = open;
    // A slab held up over the floor: the sun throws its shadow down and along its way.
    const glm::vec3 slab{-3, 2, 0}, sun = wall.lights[0].direction;
    wall.items.push_back(box(9, slab, {2, 0.2f, 2}, {1, 1, 1, 1}));
    lit.draw(open, kW, kH);
    shaded.draw(wall, kW, kH);
    const std::vector<unsigned char> a = imageOf(lit), b = imageOf(shaded);
    // Where the middle of its shadow lies on the floor, and where it shows on the screen.
    const glm::vec3 ground = slab + sun * (slab.y / -sun.y);
    glm::vec4 clip = wall.camera.projection(float(kW) / kH) * wall.camera.view() * glm::vec4(ground, 1);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    ASSERT_LT(glm::length(ndc), 1.0f) << "in view";
    const size_t at = (size_t((ndc.y * 0.5f + 0.5f) * kH) * kW + size_t((ndc.x * 0.5f + 0.5f) * kW)) * 4;
    EXPECT_LT(int(b[at + 1]) + 30, int(a[at + 1]));
    // Beyond it the floor is lit alike.
    const size_t open_at = (size_t(kH / 8) * kW + kW / 2) * 4;
    EXPECT_NEAR(int(b[open_at + 1]), int(a[open_at + 1]), 3);
}

}  // namespace
}  // namespace puppy_window_test
