#pragma once
// The game's cutscenes by number. A value is the index into TimelineManager.Custscens, so that
// list is ordered like this. DogFoodTimeLine sits between the third and fourth level cutscenes:
// from the fourth level on, a level's cutscene value is its level number.
#include "platform/core/EnumNames.h"

enum class Cutscene : int {
    Level1StartingTimeLine = 0,
    Level2StartingTimeLine = 1,
    Level3StartingTimeLine = 2,
    DogFoodTimeLine = 3,
    Level4StartingTimeLine = 4,
    Level5StartingTimeLine = 5,
    Level6StartingTimeLine = 6,
    Level7StartingTimeLine = 7,
    Level8StartingTimeLine = 8,
    Level9StartingTimeLine = 9,
    Level10StartingTimeLine = 10,
};

ENG_ENUM(Cutscene, "Level1StartingTimeLine", "Level2StartingTimeLine", "Level3StartingTimeLine", "DogFoodTimeLine",
         "Level4StartingTimeLine", "Level5StartingTimeLine", "Level6StartingTimeLine", "Level7StartingTimeLine",
         "Level8StartingTimeLine", "Level9StartingTimeLine", "Level10StartingTimeLine")
