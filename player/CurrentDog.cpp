/*
 * Resolves the saved character choice to an entry of Dogs and applies each request to that dog.
 * Activation and deactivation toggle its visibility, while the operations pass flags and placement
 * to shared helpers.
 */
#include "player/CurrentDog.h"

#include "level/SceneLookup.h"
#include "platform/core/TypeBuilder.h"
#include "player/ModelDriving.h"
#include "progress/PlayerPrefsManager.h"

// May return nullptr: the activation handlers test for it, the three operations hand it on as it
// is.
eng::GameObject* CurrentDog::chosenDog() const {
    return arrayEntry(Dogs, PlayerPrefsManager::CharacterPref(), "Dogs", "CurrentCharacter").get();
}

void CurrentDog::onActivate() {
    if (eng::GameObject* dog = chosenDog()) dog->setActive(true);
}

void CurrentDog::onDeactivate() {
    if (eng::GameObject* dog = chosenDog()) dog->setActive(false);
}

void CurrentDog::Animationtrue(std::string anim) { setModelFlag(chosenDog(), anim, true); }

void CurrentDog::Animationfalse(std::string anim) { setModelFlag(chosenDog(), anim, false); }

void CurrentDog::ModelPositionAndRotation(eng::Node* DummyPosition) { placeModelAt(chosenDog(), DummyPosition); }

ENG_DESCRIBE(CurrentDog, t) {
    using C = CurrentDog;
    t.field("Dogs", &C::Dogs);
    t.op("Animationtrue", &C::Animationtrue);
    t.op("Animationfalse", &C::Animationfalse);
    t.op("ModelPositionAndRotation", &C::ModelPositionAndRotation);
}
