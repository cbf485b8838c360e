/*
 * Builds a default table by linear interpolation and finds the row that applies to a level number.
 * SetLevel stores the number of the row it found, and current() searches again on each call, so an
 * edited table takes effect at once. The search relies on rising level numbers, which the table's
 * field check demands.
 */
#include "platform/kits/freekick/GoalkeeperLevels.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"

namespace {

constexpr int kDefaultLevels = 15;

bool ascending(std::vector<GoalkeeperLevel> rows) {
    // Equal neighbours fail too: levels 1, 2, 2 are refused, as is an empty table.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].level <= rows[i - 1].level) return false;
    return !rows.empty();
}

}  // namespace

ENG_DESCRIBE(GoalkeeperLevels, t) {
    using L = GoalkeeperLevels;
    t.field("table", &L::table).check(ascending, "at least one row, their levels rising");
    t.property<int>("level", &L::level, &L::SetLevel).copied();
    t.property<std::vector<int>>("levels", &L::levels);
    t.op("SetLevel", &L::SetLevel);
}

GoalkeeperLevels::GoalkeeperLevels() : level_(1) {
    // From a keeper who sees the ball late and covers little of the goal, to one who is off
    // almost at once and covers all of it.
    for (int n = 1; n <= kDefaultLevels; ++n) {
        // Runs from 0 at level 1 to 1 at level 15. Level 8 gives 7/14 = 0.5: reaction 0.35 s,
        // reach 2.6 m, speed 6.5 m/s.
        float k = float(n - 1) / float(kDefaultLevels - 1);
        table.push_back({n, eng::lerpf(0.6f, 0.1f, k), eng::lerpf(1.5f, 3.7f, k), eng::lerpf(3, 10, k)});
    }
}

GoalkeeperLevels* GoalkeeperLevels::inScene() { return eng::SceneSingleton<GoalkeeperLevels>::get(); }

void GoalkeeperLevels::onCreate() { eng::SceneSingleton<GoalkeeperLevels>::registerNewest(*this); }

std::vector<int> GoalkeeperLevels::levels() const {
    std::vector<int> out;
    for (const GoalkeeperLevel& row : table) out.push_back(row.level);
    return out;
}

const GoalkeeperLevel& GoalkeeperLevels::rowFor(int number) const {
    // Static, because the caller receives a reference that must outlive this call.
    static const GoalkeeperLevel fallback{};
    if (table.empty()) return fallback;
    // Starting from the first row covers numbers below the whole table. With levels 1, 5, 9,
    // number 7 gives row 5 and number 0 gives row 1.
    const GoalkeeperLevel* best = &table.front();
    for (const GoalkeeperLevel& row : table)
        if (row.level <= number) best = &row;
    return *best;
}

void GoalkeeperLevels::SetLevel(int number) {
    level_ = rowFor(number).level;
    if (level_ != number)
        engine().log().warning(describe() + ": the table holds no level " + std::to_string(number) + "; level " +
                               std::to_string(level_) + " is used");
}

const GoalkeeperLevel& GoalkeeperLevels::current() const { return rowFor(level_); }
