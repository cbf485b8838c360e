/*
 * Sets up an engine whose scene holds two clips, two materials, a controller and a sprite, plus
 * one object to put components on. Tests add components, advance time in fixed steps, and reach
 * members by name through helpers that report a failure when a name cannot be read or written.
 */
#pragma once
// A headless engine with a few assets, for the presentation components' tests. Members are
// read and written through the type tables, the way scenarios reach them.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace pres_test {

using eng::json;

class PresFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    PresFixture() {
        engine.log().setEcho(false);
        eng::SceneContent content;
        content.name = "Test";
        addClip(content, "bark", 0.1f);
        // A clip of zero length lets tests cover playback that has no duration.
        addClip(content, "silence", 0);
        addMaterial(content, "lampsMat");
        addMaterial(content, "lampsEmissionMat");
        auto female = std::make_shared<eng::AnimatorController>();
        female->name = "female";
        content.assets["controller:female"] = female;
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->name = "usedCotton";
        content.assets["sprite:usedCotton"] = sprite;
        // The assets are moved into the scene first, and the object is created afterwards so that
        // it belongs to that scene.
        engine.replaceScene({}, std::move(content));
        object = engine.createObject("Thing");
    }

    template <class T>
    T& add(eng::GameObject* on = nullptr) {
        // Without a target the component goes on the shared object.
        return *(on ? on : object)->addComponent<T>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }

    eng::AssetRef<eng::AudioClip> clip(const std::string& name) const {
        // An unknown name throws from at(). The cast is unchecked, so only assets stored under the
        // "clip:" prefix may come through here.
        return std::static_pointer_cast<const eng::AudioClip>(engine.scene().assets.at("clip:" + name));
    }

    // As a scenario query reads `path:Type.member`.
    static json read(const eng::Component& c, std::string_view member) {
        std::optional<json> v = c.type().read(c, member);
        // A non-fatal failure, because this function returns a value; the caller carries on with a
        // json null.
        if (!v) ADD_FAILURE() << c.type().name << " has no member " << member;
        return v.value_or(json());
    }

    // As a scenario's "set" step writes a member: the field table first, then the type's own members.
    static void write(eng::Component& c, std::string_view member, const json& value) {
        // A field without a setter does not stop here but falls through to the type's own writer.
        if (const eng::FieldInfo* f = c.type().field(member); f && f->set) {
            f->set(c, value, eng::sceneResolver());
            return;
        }
        // The writer may be unset, so it is tested before the call. A failure returns from this
        // helper only, and the test goes on.
        ASSERT_TRUE(c.type().writeMember && c.type().writeMember(c, member, value, eng::sceneResolver()))
            << c.type().name << " cannot set " << member;
    }

    eng::Engine engine;
    // Owned by the engine; not to be deleted here.
    eng::GameObject* object = nullptr;

private:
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

}  // namespace pres_test
