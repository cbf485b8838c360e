/*
 * Backs two properties with the engine's preference store, reading it on each access and keeping
 * no copy here.
 */
#include "progress/SaveManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/PrefStore.h"
#include "progress/Saturating.h"

SaveManager* SaveManager::Instance() { return eng::SceneSingleton<SaveManager>::get(); }

int SaveManager::Activity() const { return engine().store().getInt("Activity", 0); }
void SaveManager::setActivity(int value) { engine().store().setInt("Activity", value); }
int SaveManager::Cash() const { return engine().store().getInt("Cash", 0); }
// Assigning adds: with 100 stored, setCash(50) leaves 150 and setCash(-30) then leaves 120.
// Writing back the value just read would double it.
void SaveManager::setCash(int amount) { engine().store().setInt("Cash", addSaturated(Cash(), amount)); }

ENG_DESCRIBE(SaveManager, t) {
    t.property<int>("Activity", &SaveManager::Activity, &SaveManager::setActivity);
    t.property<int>("Cash", &SaveManager::Cash, &SaveManager::setCash);
    t.op("Init", &SaveManager::Init);
    t.singleton("Instance", eng::SingletonRule::FirstCreated);
}
