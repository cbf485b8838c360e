#pragma once
// The level's safety net: a player character that has fallen out of the play area, below
// catchHeight, is put back at the level's start point, still, with one line in the log.
#include "platform/core/Component.h"

class GameManager;

class FallCatcher : public eng::Component {
    ENG_COMPONENT(FallCatcher)

    // The world height a player below has fallen out: well under the lowest floor.
    float catchHeight = -5;

    void onTick();

private:
    void putBack(GameManager& gm, eng::GameObject& player);
    bool toldNoStart_ = false;
};
