/*
 * Gives typed access to the player's saved values, one getter and setter pair for each key of the
 * engine's store. Nothing is cached here: each call goes to the store, and each getter supplies
 * the default for a key not yet written. The table at the end exposes the pairs as static
 * properties.
 */
#include "progress/PlayerPrefsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/PrefStore.h"

namespace {
// Fetched on each call, so these functions need a current engine and must not run before there is
// one.
eng::PrefStore& store() { return eng::Engine::current().store(); }
}  // namespace

int PlayerPrefsManager::ActivityPref() { return store().getInt("Activity", 0); }
void PlayerPrefsManager::setActivityPref(int value) { store().setInt("Activity", value); }
// The key differs from the property name here and in several pairs below. Getter and setter must
// keep the same key, and changing it would leave values already saved behind.
int PlayerPrefsManager::UnlockedActivityPref() { return store().getInt("UnlockedLevel", 0); }
void PlayerPrefsManager::setUnlockedActivityPref(int value) { store().setInt("UnlockedLevel", value); }
std::string PlayerPrefsManager::EnvPref() { return store().getString("CurrentEnv", ""); }
void PlayerPrefsManager::setEnvPref(const std::string& value) { store().setString("CurrentEnv", value); }
std::string PlayerPrefsManager::ModePref() { return store().getString("ModePref", ""); }
void PlayerPrefsManager::setModePref(const std::string& value) { store().setString("ModePref", value); }
int PlayerPrefsManager::CharacterPref() { return store().getInt("CurrentCharacter", 0); }
void PlayerPrefsManager::setCharacterPref(int value) { store().setInt("CurrentCharacter", value); }
// The one number whose default is a named constant instead of a literal 0.
int PlayerPrefsManager::CashPref() { return store().getInt("Cash", kCashDefault); }
void PlayerPrefsManager::setCashPref(int value) { store().setInt("Cash", value); }
int PlayerPrefsManager::CarStatus() { return store().getInt("status", 0); }
void PlayerPrefsManager::setCarStatus(int value) { store().setInt("status", value); }

ENG_STATICS(PlayerPrefsManager, t) {
    using P = PlayerPrefsManager;
    t.staticProperty<int>("ActivityPref", &P::ActivityPref, &P::setActivityPref);
    t.staticProperty<int>("UnlockedActivityPref", &P::UnlockedActivityPref, &P::setUnlockedActivityPref);
    // The lambda bridges the signatures: the property passes its string by value, while the setter
    // takes a const reference. The int setters fit as they are.
    t.staticProperty<std::string>("EnvPref", &P::EnvPref, [](std::string v) { P::setEnvPref(v); });
    t.staticProperty<std::string>("ModePref", &P::ModePref, [](std::string v) { P::setModePref(v); });
    t.staticProperty<int>("CharacterPref", &P::CharacterPref, &P::setCharacterPref);
    t.staticProperty<int>("CashPref", &P::CashPref, &P::setCashPref);
    t.staticProperty<int>("CarStatus", &P::CarStatus, &P::setCarStatus);
}
