/*
 * Checks the rendering components both through their C++ methods and through the names they are
 * registered under. `read` and `write` go by property name and `callOperation` by operation name,
 * and the results have to agree with what direct calls did. Each test adds its component to the
 * fixture's object, or to one it creates detached, so no count carries over from one test to the
 * next.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/unit/support/PresFixture.h"

namespace {

using puppy_test::json;

using RenderTest = puppy_test::PresFixture;

TEST_F(RenderTest, ParticlePlaysCountEveryStart) {
    auto& p = *add<eng::ParticleSystem>(thing);
    EXPECT_EQ(read(p, "plays"), json(0));
    EXPECT_EQ(read(p, "isPlaying"), json(false));

    ASSERT_TRUE(eng::callOperation(p, "Play", json()));
    p.play();  // restarts a playing effect
    EXPECT_EQ(read(p, "plays"), json(2));
    ASSERT_TRUE(eng::callOperation(p, "Stop", json()));
    EXPECT_EQ(read(p, "isPlaying"), json(false));
    p.play();
    EXPECT_EQ(read(p, "plays"), json(3));
    EXPECT_EQ(read(p, "isPlaying"), json(true));
}

TEST_F(RenderTest, AHiddenEffectDoesNotStartAndHidingStopsIt) {
    auto& p = *add<eng::ParticleSystem>(thing);
    p.play();
    thing->setActive(false);
    EXPECT_FALSE(p.isPlaying());
    // The object is hidden, so this call neither starts the effect nor counts: plays stays at the
    // 1 from before.
    p.play();
    EXPECT_EQ(p.plays(), 1);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(RenderTest, APlayOnAwakeEffectRestartsEachTimeItIsShown) {
    eng::GameObject* zone = engine.createDetached("Zone");
    auto& p = *add<eng::ParticleSystem>(zone);
    // Set while the zone is still detached, since attaching it is what starts the effect: plays is
    // 1 straight after, and hiding and showing adds one more for 2.
    write(p, "playOnAwake", true);
    engine.attach(*zone);
    EXPECT_EQ(p.plays(), 1);
    zone->setActive(false);
    zone->setActive(true);
    EXPECT_EQ(p.plays(), 2);
    EXPECT_TRUE(p.isPlaying());
}

TEST_F(RenderTest, MaterialIsTheFirstSlot) {
    auto& r = *add<eng::Renderer>(thing);
    EXPECT_EQ(read(r, "material"), json());
    write(r, "material", "material:lampsMat");  // an empty list gets its first slot
    EXPECT_EQ(read(r, "materials"), json::parse(R"(["lampsMat"])"));

    write(r, "materials", json::parse(R"(["material:lampsMat", "material:lampsMat"])"));
    // Replaces slot 0 only. The list held lampsMat twice, so it keeps its length of two and slot 1
    // still names lampsMat.
    write(r, "material", "material:lampsEmissionMat");
    EXPECT_EQ(read(r, "materials"), json::parse(R"(["lampsEmissionMat", "lampsMat"])"));
    EXPECT_EQ(read(r, "material"), json("lampsEmissionMat"));
    EXPECT_EQ(r.materials[1].get(), engine.scene().assets.at("material:lampsMat").get());  // shared, not copied
}

TEST_F(RenderTest, ReflectionProbeCountsRenders) {
    auto& probe = *add<eng::ReflectionProbe>(thing);
    EXPECT_EQ(read(probe, "renders"), json(0));
    ASSERT_TRUE(eng::callOperation(probe, "RenderProbe", json()));
    probe.renderProbe();
    EXPECT_EQ(read(probe, "renders"), json(2));
}

TEST_F(RenderTest, SpriteColourStartsWhite) {
    auto& s = *add<eng::SpriteRenderer>(thing);
    EXPECT_EQ(read(s, "color"), json::parse("[1, 1, 1, 1]"));
    write(s, "color", json::parse("[1, 0, 0, 0.5]"));
    write(s, "sprite", "sprite:usedCotton");
    EXPECT_EQ(read(s, "color"), json::parse("[1, 0, 0, 0.5]"));
    EXPECT_EQ(read(s, "sprite"), json("usedCotton"));
}

}  // namespace
