#pragma once
// The free-kick kit's goalkeeper level table: one row per level number, harder as the number
// rises, and the level in force, which the goalkeepers read when they dive.
#include <vector>

#include "platform/core/Component.h"
#include "platform/kits/freekick/GoalkeeperLevel.h"

class GoalkeeperLevels : public eng::Component {
    ENG_COMPONENT(GoalkeeperLevels)

    GoalkeeperLevels();

    std::vector<GoalkeeperLevel> table;  // rows by ascending level

    // The scene's table: the newest one created that is still there; nullptr when there is none.
    static GoalkeeperLevels* inScene();

    // The level in force, and the numbers the table holds.
    int level() const { return current().level; }
    std::vector<int> levels() const;
    // A number the table does not hold gives the highest level below it (the lowest level when
    // none is below), with a warning.
    void SetLevel(int number);
    // The row in force; if the table was changed under it, the row the number would now give.
    const GoalkeeperLevel& current() const;

    void onCreate();

private:
    const GoalkeeperLevel& rowFor(int number) const;
    int level_;
};
