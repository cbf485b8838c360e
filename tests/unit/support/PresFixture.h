/*
 * Prepares an engine whose scene holds a few named assets and one empty object, so that component
 * tests can look assets up by key without loading files.
 */
#pragma once
// A headless engine with a few assets and one object ("Thing"), for the presentation
// components' tests.
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "tests/unit/support/Fixture.h"

namespace puppy_test {

// Derived tests add their component to thing and take sounds from clip.
class PresFixture : public EngineTest {
protected:
    // The assets go in first, because replaceScene swaps the whole scene; an object created before
    // it would belong to the old one.
    PresFixture() {
        eng::SceneContent content;
        content.name = "Test";
        addClip(content, "bark", 0.1f);
        addClip(content, "silence", 0);
        addMaterial(content, "lampsMat");
        addMaterial(content, "lampsEmissionMat");
        auto female = std::make_shared<eng::AnimatorController>();
        female->name = "female";
        content.assets["controller:female"] = female;
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->name = "usedCotton";
        content.assets["sprite:usedCotton"] = sprite;
        engine.replaceScene({}, std::move(content));
        thing = engine.createObject("Thing");
    }

    // An unknown name throws from at. The cast is unchecked and relies on addClip being what fills
    // the clip: keys.
    eng::AssetRef<eng::AudioClip> clip(const std::string& name) const {
        return std::static_pointer_cast<const eng::AudioClip>(engine.scene().assets.at("clip:" + name));
    }

    eng::GameObject* thing = nullptr;

private:
    // The key prefix must match the one that clip puts before the name.
    static void addClip(eng::SceneContent& content, const std::string& name, float length) {
        auto c = std::make_shared<eng::AudioClip>();
        c->name = name;
        c->length = length;
        content.assets["clip:" + name] = c;
    }
    static void addMaterial(eng::SceneContent& content, const std::string& name) {
        auto m = std::make_shared<eng::Material>();
        m->name = name;
        content.assets["material:" + name] = m;
    }
};

}  // namespace puppy_test
