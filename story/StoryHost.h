#pragma once
// What the story needs of the level it is told in: the current player, hidden while a cutscene
// plays, and the fade-out shown as a cutscene's object goes. The gameplay scene's controller
// is the host; the story knows it only through this.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class StoryHost {
public:
    // The live scene's host: the newest to take the part, while it lives; nullptr otherwise.
    static StoryHost* current();

    // Looked up at each call: a player swapped in since the level started is the one meant.
    virtual eng::GameObject& currentPlayer() const = 0;
    virtual void Fadeout() = 0;

protected:
    ~StoryHost() = default;
    // `self` is this host's own component, registered with its engine.
    static void takeThePart(eng::Component& self);
};
