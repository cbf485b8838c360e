#include "level/FallCatcher.h"

#include <string>

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsBody.h"
#include "progress/PlayerPrefsManager.h"

// Every entry of the player list that is in play, not only player[CharacterPref]: the others
// are hidden, and this spares reading the store every frame.
void FallCatcher::onTick() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (const auto& entry : gm->player) {
        eng::GameObject* player = entry.get();
        if (player && player->activeInHierarchy() && player->node().position().y < catchHeight) putBack(*gm, *player);
    }
}

void FallCatcher::putBack(GameManager& gm, eng::GameObject& player) {
    const int activity = PlayerPrefsManager::ActivityPref();
    eng::Node* start = activity >= 0 && size_t(activity) < gm.PlayerPositions.size()
                           ? gm.PlayerPositions[size_t(activity)].get()
                           : nullptr;
    if (!start) {
        // Said once, not every frame of the fall that goes on.
        if (toldNoStart_) return;
        toldNoStart_ = true;
        throw eng::Fault("missing start point of activity " + std::to_string(activity) + " in PlayerPositions; " +
                         eng::pathOf(&player) + " goes on falling");
    }
    player.node().setPosition(start->position());
    player.node().setRotation(start->rotation());
    if (auto* body = player.getComponent<eng::PhysicsBody>()) body->velocity = {};
    engine().log().warning(describe() + ": " + eng::pathOf(&player) + " fell out of the play area; put back at " +
                           eng::pathOf(&start->gameObject()));
}

ENG_DESCRIBE(FallCatcher, t) { t.field("catchHeight", &FallCatcher::catchHeight); }
