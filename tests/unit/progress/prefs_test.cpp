/*
 * Checks how preference values reach the engine's key store, in three parts. The first finds
 * static properties by name in the type registry and compares what they read and write with the
 * raw key. The second drives the "Cash" key through PlayerPrefsManager and SaveManager, which
 * differ in their default and in whether a write replaces or adds. The third follows which
 * SaveManager the static Instance() names as objects, scenes and engines come and go; it builds
 * its own engines, because their lifetime is what it tests.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/store/PrefStore.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/SaveManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::json;

// Throws instead of asserting because gtest's fatal assertions need a function returning void, and
// this one returns a reference. The exception ends the calling test as a failure that names the
// missing property.
const eng::StaticInfo& prefsStatic(const std::string& name) {
    const eng::TypeInfo* t = eng::TypeRegistry::instance().find("PlayerPrefsManager");
    if (!t) throw std::logic_error("PlayerPrefsManager is not published");
    const eng::StaticInfo* s = t->findStatic(name);
    if (!s) throw std::logic_error("PlayerPrefsManager." + name + " is not published");
    return *s;
}

// The JSON type of `written` picks the string or integer branch in the test, so `readDefault` and
// `written` have to be of the same kind.
struct PrefCase {
    std::string property;
    std::string key;
    json readDefault;
    json written;  // stored exactly, whatever its range
};

class PrefAccessor : public puppy_test::EngineTest, public ::testing::WithParamInterface<PrefCase> {
protected:
};

TEST_P(PrefAccessor, ReadsItsKeyWithItsDefaultAndStoresWritesUnchanged) {
    const PrefCase& c = GetParam();
    const eng::StaticInfo& s = prefsStatic(c.property);
    auto& store = engine.store();

    // Has to come before the write: on the empty store the getter can answer only with its
    // default.
    EXPECT_EQ(s.get(), c.readDefault);
    EXPECT_FALSE(store.hasKey(c.key)) << "a read must not write";

    s.set(c.written, eng::sceneResolver());
    ASSERT_TRUE(store.hasKey(c.key));
    if (c.written.is_string())
        EXPECT_EQ(store.getString(c.key), c.written.get<std::string>());
    else
        EXPECT_EQ(store.getInt(c.key), c.written.get<int>());
    // Counts the whole store, so a setter that also touched a second key would fail here even
    // though its own key is right.
    EXPECT_EQ(store.entries().size(), 1u) << "one key per accessor";

    // What other code stored is what the accessor reads.
    if (c.written.is_string())
        store.setString(c.key, "other");
    else
        store.setInt(c.key, 41);
    // 41 and "other" differ from each default and written value in the table, so an accessor
    // answering from a remembered value would be caught.
    EXPECT_EQ(s.get(), c.written.is_string() ? json("other") : json(41));
}

// Property and key often differ, as with "UnlockedActivityPref" and "UnlockedLevel", so each row
// states both. The negative numbers and INT_MIN would expose clamping. The property doubles as the
// test name suffix and so must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(EveryKey, PrefAccessor,
                         ::testing::Values(PrefCase{"ActivityPref", "Activity", 0, 12},
                                           PrefCase{"UnlockedActivityPref", "UnlockedLevel", 0, -1},
                                           PrefCase{"EnvPref", "CurrentEnv", "", "house"},
                                           PrefCase{"ModePref", "ModePref", "", "story"},
                                           PrefCase{"CharacterPref", "CurrentCharacter", 0, 3},
                                           PrefCase{"CashPref", "Cash", 16777215, -300},
                                           PrefCase{"CarStatus", "status", 0, INT_MIN}),
                         [](const auto& param) { return param.param.property; });

// ---------------------------------------------------------------- the two views of cash

class CashViews : public puppy_test::EngineTest {
protected:
    void SetUp() override {
        auto* o = engine.createObject("Save");
        save = o->addComponent<SaveManager>();
    }
    SaveManager* save = nullptr;
};

TEST_F(CashViews, FreshInstallReadsDifferentlyThroughEachView) {
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 16777215);
    EXPECT_EQ(save->Cash(), 0);
    EXPECT_EQ(save->Activity(), 0);
    // Neither default was stored by the reads above, so the two views go on disagreeing until
    // something writes the key.
    EXPECT_EQ(engine.store().entries(), json::object());
}

TEST_F(CashViews, AddingThroughCashPrefStartsFromItsDefaultAndBothViewsThenAgree) {
    PlayerPrefsManager::setCashPref(PlayerPrefsManager::CashPref() + 1000);
    // 16777215 + 1000: the default becomes real money once it is written back, and SaveManager
    // then finds the key present and no longer falls back to 0.
    EXPECT_EQ(engine.store().getInt("Cash"), 16778215);
    EXPECT_EQ(save->Cash(), 16778215);
}

TEST_F(CashViews, SaveManagerAddsFromZeroOnAFreshInstall) {
    // setCash adds its argument to the balance as SaveManager sees it, here 0 + 1000, so the large
    // default of CashPref never enters the sum.
    save->setCash(1000);
    EXPECT_EQ(PlayerPrefsManager::CashPref(), 1000);
}

TEST_F(CashViews, SaveManagerWriteAddsWhileCashPrefWriteReplaces) {
    engine.store().setInt("Cash", 500);
    // Adds: 500 - 300 = 200. The same argument through setCashPref below replaces the balance with
    // -300, and a further setCash(-300) brings it to -600.
    save->setCash(-300);
    EXPECT_EQ(engine.store().getInt("Cash"), 200);
    PlayerPrefsManager::setCashPref(-300);
    EXPECT_EQ(engine.store().getInt("Cash"), -300);
    save->setCash(-300);
    EXPECT_EQ(save->Cash(), -600) << "negative cash is stored unchanged";
}

TEST_F(CashViews, AddingNeverWrapsAroundTheIntegerRange) {
    // The sum would pass INT_MAX by 990, so it stops at the limit; the second half mirrors this at
    // INT_MIN.
    engine.store().setInt("Cash", INT_MAX - 10);
    save->setCash(1000);
    EXPECT_EQ(engine.store().getInt("Cash"), INT_MAX);
    engine.store().setInt("Cash", INT_MIN + 10);
    save->setCash(-1000);
    EXPECT_EQ(engine.store().getInt("Cash"), INT_MIN);
}

TEST_F(CashViews, PublishedPropertiesGoThroughTheSameRules) {
    const eng::TypeInfo& t = SaveManager::typeInfo();
    ASSERT_NE(t.field("Cash"), nullptr);
    ASSERT_NE(t.field("Activity"), nullptr);
    EXPECT_EQ(t.field("Cash")->get(*save), 0);
    t.field("Cash")->set(*save, 250, eng::sceneResolver());
    // The repeated set is what tells adding from replacing: 250 twice gives 500, while 7 twice
    // into "Activity" stays 7.
    t.field("Cash")->set(*save, 250, eng::sceneResolver());
    EXPECT_EQ(engine.store().getInt("Cash"), 500);
    t.field("Activity")->set(*save, 7, eng::sceneResolver());
    t.field("Activity")->set(*save, 7, eng::sceneResolver());
    EXPECT_EQ(engine.store().getInt("Activity"), 7) << "Activity replaces, it does not add";
    EXPECT_TRUE(eng::callOperation(*save, "Init", nullptr));
    // Comparing all entries also shows that Init neither changed a value nor added a key.
    EXPECT_EQ(engine.store().entries(), (json{{"Cash", 500}, {"Activity", 7}}));
}

// ---------------------------------------------------------------- registration

json instanceStatic(const eng::TypeInfo& t) {
    const eng::StaticInfo* s = t.findStatic("Instance");
    if (!s) throw std::logic_error(t.name + ".Instance is not published");
    // The published value is the name of the registered object, or JSON null when there is none,
    // whereas SaveManager::Instance() returns a pointer.
    return s->get();
}

TEST(SaveManagerInstance, FirstLiveOneRegistersAndASecondStaysInTheSceneUnregistered) {
    eng::Engine engine;
    EXPECT_EQ(SaveManager::Instance(), nullptr);
    EXPECT_EQ(instanceStatic(SaveManager::typeInfo()), nullptr);

    auto* first = engine.createObject("First")->addComponent<SaveManager>();
    auto* secondObject = engine.createObject("Second");
    auto* second = secondObject->addComponent<SaveManager>();
    EXPECT_EQ(SaveManager::Instance(), first);
    EXPECT_EQ(instanceStatic(SaveManager::typeInfo()), "First");
    // Running a frame gives a removal put off until the frame's end the chance to show before the
    // check.
    engine.runFrame(0.02f);
    EXPECT_EQ(secondObject->getComponent<SaveManager>(), second) << "the second is not removed";

    // The next scene's save manager takes over once the old one is gone.
    engine.replaceScene({}, {});
    EXPECT_EQ(SaveManager::Instance(), nullptr);
    auto* next = engine.createObject("Next")->addComponent<SaveManager>();
    EXPECT_EQ(SaveManager::Instance(), next);
}

TEST(SaveManagerInstance, ADetachedOneRegistersOnlyWhenCreated) {
    eng::Engine engine;
    auto* loading = engine.createDetached("Loading");
    auto* save = loading->addComponent<SaveManager>();
    EXPECT_EQ(SaveManager::Instance(), nullptr);
    // Adding the component to a detached object was not enough to register it; attaching the
    // object is the step that does.
    engine.attach(*loading);
    EXPECT_EQ(SaveManager::Instance(), save);
}

TEST(SaveManagerInstance, AnotherEngineStartsWithoutOne) {
    {
        // The inner scope destroys this engine before the next is built, so a registration that
        // outlived its engine would show up below.
        eng::Engine first;
        first.createObject("Save")->addComponent<SaveManager>();
        ASSERT_NE(SaveManager::Instance(), nullptr);
    }
    eng::Engine second;
    EXPECT_EQ(SaveManager::Instance(), nullptr);
    // The same slot numbers are handed out again: the old registration must not name what takes them.
    auto* other = second.createObject("Other")->addComponent<SaveManager>();
    EXPECT_EQ(SaveManager::Instance(), other);
}

}  // namespace
