#pragma once
// What the other subsystems use of the gameplay scene's controller: its shared buttons, the
// current player, the level's HUD and camera view, and the level's two ends. They include this,
// not GameManager.h. The controller is looked up at each call; where a caller needs it, a scene
// without one raises a Fault naming GameManager.Instance.
namespace eng {
class Button;
class GameObject;
class Image;
class RichText;
}  // namespace eng

namespace LevelControls {

// Whether the gameplay scene has its controller.
bool present();

// Whose action button: the animal's, dog or cat (ActionButton), or the boy's (ActionButton1);
// nullptr while the scene has not set it.
enum class ActionUser { Animal, Boy };
eng::Button* actionButton(ActionUser user);
// Who opens the doors of `level`: the boy in his levels, else the animal.
ActionUser doorUser(int level);
eng::Button& jumpButton();

// player[CharacterPref]; a Fault when the scene has no such player.
eng::GameObject& currentPlayer();
// The same, or nullptr where the scene lacks it.
eng::GameObject* currentPlayerIfAny();
// The level number the scene gives the walking controller; -1 without a controller.
int currentLevel();
// The player's health bar, the cash label, the camera view the follow camera heads for:
// nullptr where the scene has none.
eng::Image* healthBar();
eng::RichText& earnings();
eng::GameObject* cameraView();
// One more prop broken in this level; the total so far.
int countBreak();

void gameOver();
void activityCompleted(float seconds);

}  // namespace LevelControls
