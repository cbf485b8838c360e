#pragma once
// Moves the stage ("ShowRating") of the rating prompt that lives outside the game and owns
// "POP". A store that cannot save keeps the stage for the run and says so itself: the start-up
// step calling these always carries on.
namespace RatingStage {

// The splash scene's start: 0 becomes 1.
void splashStarted();
// Level selection's start, once per open level button (repeating changes nothing):
// 1 becomes 2 when "POP" is 1.
void levelSelectionStarted();
// The gameplay scene's start, when "POP" is 1: 2 becomes 3 in activity 1, then 3 becomes 2 in activity 3.
void gameplayStarted();

}  // namespace RatingStage
