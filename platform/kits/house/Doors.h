#pragma once
// The house kit's door kinds, one per lockable door of the house.
#include "platform/core/EnumNames.h"

enum class Doors { Main, Back, Room1, Room2, Room3, Bathroom, GlassDoor1, GlassDoor2, GarageDoor };

ENG_ENUM(Doors, "Main", "Back", "Room1", "Room2", "Room3", "Bathroom", "GlassDoor1", "GlassDoor2", "GarageDoor")
