/*
 * Reaches the UI components through the type registry alone, by the strings a scene would use, and
 * checks what each named member reads, accepts or refuses. A type is looked up by name, its
 * component is found on a single widget object or added there, and the value then goes through the
 * type's read or the field's setter. Values that name an asset are resolved by a small resolver
 * defined here, so no asset files are needed. Each test that needs components builds its own
 * engine and quiets its log by hand, as there is no shared fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/ValueTraits.h"
#include "platform/render/Sprite.h"

namespace {
using namespace eng;

// Scene files and scenarios name the UI components and their members exactly so.
struct Member {
    const char* type;
    const char* member;
    // Compared as JSON: a vector or colour is an array, an unset sprite is null, and a whole
    // number equals a float of the same value, so 1 matches a scaleFactor of 1.0.
    json constructed;
};

TEST(UiMembers, ReadTheirConstructedDefaultsByTheirPublishedNames) {
    Engine engine;
    engine.log().setEcho(false);
    GameObject* o = engine.createObject("Widget");
    const Member members[] = {
        {"Canvas", "scaleFactor", 1},
        {"UiRect", "anchoredPosition", {0, 0}},
        {"UiRect", "size", {0, 0}},
        {"CanvasGroup", "alpha", 1},
        {"CanvasGroup", "blocksRaycasts", true},
        {"CanvasGroup", "interactable", true},
        {"Button", "onClick", json::array()},
        {"Button", "interactable", true},
        {"Button", "listeners", 0},
        {"Slider", "value", 0},
        {"Slider", "minValue", 0},
        {"Slider", "maxValue", 1},
        {"Image", "enabled", true},
        {"Image", "fillAmount", 1},
        {"Image", "sprite", nullptr},
        {"Image", "color", {1, 1, 1, 1}},
        {"Text", "text", ""},
        {"RichText", "text", ""},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(std::string(m.type) + "." + m.member);
        const TypeInfo* type = TypeRegistry::instance().find(m.type);
        ASSERT_NE(type, nullptr);
        Component* c = o->getComponent(*type);
        // Rows of one type share one component, which works because this test only reads.
        if (!c) c = o->addComponent(*type);
        EXPECT_EQ(type->read(*c, m.member), m.constructed);
    }
}

// Knows a single sprite and no objects. "sprite:usedCotton" arrives here as the kind "sprite" and
// the name "usedCotton"; a different kind or name gets null.
class UiAssets final : public Resolver {
public:
    GameObject* object(std::string_view) const override { return nullptr; }
    std::shared_ptr<const Asset> asset(std::string_view kind, std::string_view name) const override {
        if (kind != "sprite" || name != "usedCotton") return nullptr;
        auto s = std::make_shared<Sprite>();
        s->name = "usedCotton";
        return s;
    }
};

struct Written {
    const char* type;
    const char* member;
    json value;
    // Kept apart from the written value for the sprite's sake: it is written with its kind in
    // front and reads back as the bare name.
    json readBack;
};

TEST(UiMembers, TakeSceneValuesAndReadThemBack) {
    Engine engine;
    engine.log().setEcho(false);
    GameObject* o = engine.createObject("Widget");
    UiAssets assets;
    // The fractions used (2.5, 0.75, 0.5) are exact in binary, so they come back equal even from a
    // float member. A value such as 0.1 would not.
    const Written writes[] = {
        {"Canvas", "scaleFactor", 2.5, 2.5},
        {"UiRect", "anchoredPosition", {12, -4}, {12, -4}},
        {"UiRect", "size", {300, 40}, {300, 40}},
        {"CanvasGroup", "alpha", 0.75, 0.75},
        {"Image", "sprite", "sprite:usedCotton", "usedCotton"},
        {"Image", "color", {1, 0, 0, 0.5}, {1, 0, 0, 0.5}},
        {"Text", "text", "Owned", "Owned"},
        {"RichText", "text", "<b>Cash</b> 1000", "<b>Cash</b> 1000"},
    };
    for (const Written& w : writes) {
        SCOPED_TRACE(std::string(w.type) + "." + w.member);
        const TypeInfo& type = *TypeRegistry::instance().find(w.type);
        Component* c = o->getComponent(type);
        if (!c) c = o->addComponent(type);
        type.field(w.member)->set(*c, w.value, assets);
        EXPECT_EQ(type.read(*c, w.member), w.readBack);
    }
}

// A canvas turns the pointer's pixels into its units by its scale factor: at 0 a dragged item
// would fly off to infinity.
TEST(UiMembers, ACanvasScaleFactorOfZeroOrLessIsRefused) {
    Engine engine;
    engine.log().setEcho(false);
    GameObject* o = engine.createObject("Widget");
    const TypeInfo& canvas = *TypeRegistry::instance().find("Canvas");
    Component* c = o->addComponent(canvas);
    UiAssets assets;
    for (const json& refused : {json(0), json(-1), json(-0.5)}) {
        SCOPED_TRACE(refused.dump());
        EXPECT_THROW(canvas.field("scaleFactor")->set(*c, refused, assets), ValueError);
        // The constructed 1 must still stand after each refusal: a setter that stored first and
        // threw afterwards would fail here.
        EXPECT_EQ(canvas.read(*c, "scaleFactor"), 1);
    }
    // A positive factor below 1 is accepted, so the limit lies at zero and not at one.
    canvas.field("scaleFactor")->set(*c, 0.25, assets);
    EXPECT_EQ(canvas.read(*c, "scaleFactor"), 0.25);
}

TEST(UiMembers, ListenersCannotBeSetFromAScene) {
    // The field has to exist, since it is readable; what must be absent is its setter.
    EXPECT_FALSE(TypeRegistry::instance().find("Button")->field("listeners")->set);
}

}  // namespace
