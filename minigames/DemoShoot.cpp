#include "minigames/DemoShoot.h"

#include <string>

#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/kits/freekick/DefensiveWall.h"
#include "platform/kits/freekick/FlyingGoalkeeper.h"
#include "platform/kits/freekick/GoalDetector.h"
#include "platform/kits/freekick/Goalkeeper.h"
#include "platform/kits/freekick/GoalkeeperLevels.h"
#include "platform/kits/freekick/KickCamera.h"
#include "platform/kits/freekick/KickShooter.h"
#include "platform/kits/freekick/SlowMotion.h"

namespace {

// Each kit part is the scene's one; a practice screen without it is a scene fault.
template <class Part>
Part& kit() {
    Part* p = Part::inScene();
    if (!p) throw eng::Fault(std::string("no ") + std::string(Part::typeName()) + " in the scene");
    return *p;
}

}  // namespace

DemoShoot* DemoShoot::share() { return eng::SceneSingleton<DemoShoot>::get(); }

void DemoShoot::onStart() { startRoutine(applyInitialLevel(), "applyInitialLevel"); }

eng::Routine DemoShoot::applyInitialLevel() {
    co_await eng::endOfFrame();
    kit<GoalkeeperLevels>().SetLevel(initialGKLevel);
}

void DemoShoot::chooseLevel(int level) {
    initialGKLevel = level;
    kit<GoalkeeperLevels>().SetLevel(level);
    ModePanel.require().setActive(false);
}

void DemoShoot::setIsWallKick(bool v) {
    _isWallKick = v;
    // Set by a scene being built: the kit is not there yet, and the wall follows at the next turn.
    if (gameObject().detached()) return;
    DefensiveWall& wall = kit<DefensiveWall>();
    wall.SetOn(v);
    if (v) wall.placeFor(kit<KickShooter>().requireBall().node().position());
}

void DemoShoot::Reset(bool shouldRandomNewPos) {
    KickShooter& shooter = kit<KickShooter>();
    if (shouldRandomNewPos)
        shooter.resetRandom();
    else
        shooter.resetAt(shooter.spot());
    kit<SlowMotion>().Reset();
    kit<FlyingGoalkeeper>().Reset();
    kit<Goalkeeper>().Reset();
    kit<GoalDetector>().judged = false;
    if (DefensiveWall* wall = DefensiveWall::inScene()) {
        wall->SetOn(_isWallKick);
        if (_isWallKick) wall->placeFor(shooter.requireBall().node().position());
    }
    kit<KickCamera>().Reset();
}

ENG_DESCRIBE(DemoShoot, t) {
    using D = DemoShoot;
    t.singleton("share", eng::SingletonRule::NewestCreated);
    t.field("ModePanel", &D::ModePanel);
    t.field("_isWallKick", &D::_isWallKick);
    t.property<bool>("IsWallKick", &D::IsWallKick, &D::setIsWallKick);
    // The setter as an operation too, so that the screen's buttons can switch the wall.
    t.op("IsWallKick", &D::setIsWallKick);
    t.field("initialGKLevel", &D::initialGKLevel);
    t.op("Reset", &D::Reset);
    t.op("OnClick_NewTurnRandomPosition", &D::OnClick_NewTurnRandomPosition);
    t.op("OnClick_NewTurnSamePosition", &D::OnClick_NewTurnSamePosition);
    t.op("Easy", &D::Easy);
    t.op("Medium", &D::Medium);
    t.op("Hard", &D::Hard);
}
