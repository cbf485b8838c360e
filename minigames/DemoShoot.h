#pragma once
// The free-kick practice screen's glue over the free-kick kit: the goalkeeper's difficulty, new
// turns with the ball at a new random spot or at the same one, and the wall on or off.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"

class DemoShoot : public eng::Component {
    ENG_COMPONENT(DemoShoot)

    // The newest practice screen's; nullptr when there is none.
    static DemoShoot* share();

    eng::Ref<eng::GameObject> ModePanel;
    bool _isWallKick = false;
    int initialGKLevel = 0;

    bool IsWallKick() const { return _isWallKick; }
    void setIsWallKick(bool v);

    void Reset(bool shouldRandomNewPos);
    void OnClick_NewTurnRandomPosition() { Reset(true); }
    void OnClick_NewTurnSamePosition() { Reset(false); }
    void Easy() { chooseLevel(5); }
    void Medium() { chooseLevel(9); }
    void Hard() { chooseLevel(13); }

    void onStart();

private:
    // Waits out the first frame, so that the level is set after every part has started.
    eng::Routine applyInitialLevel();
    void chooseLevel(int level);
};
