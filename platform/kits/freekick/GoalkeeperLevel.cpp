/*
 * Converts one keeper row to a JSON object and back. Reading fills a separate row member by member
 * and hands it over only after each given member has passed, so a failed read leaves the caller's
 * row as it was.
 */
#include "platform/kits/freekick/GoalkeeperLevel.h"

#include <string>

#include "platform/core/ValueChecks.h"

namespace eng {

json ValueTraits<GoalkeeperLevel>::toJson(const GoalkeeperLevel& v) {
    return {{"level", v.level}, {"reactionTime", v.reactionTime}, {"reach", v.reach}, {"diveSpeed", v.diveSpeed}};
}

void ValueTraits<GoalkeeperLevel>::fromJson(GoalkeeperLevel& v, const json& j, const Resolver& r) {
    if (!j.is_object())
        throw ValueError("expected a goalkeeper level {level, reactionTime, reach, diveSpeed}, got " + describeJson(j));
    // Members absent from the JSON keep the struct's defaults: {"level": 9} alone gives
    // reactionTime 0.6, reach 1.5 and diveSpeed 3.
    GoalkeeperLevel out;
    for (const auto& [key, value] : j.items()) {
        try {
            if (key == "level") {
                ValueTraits<int>::fromJson(out.level, value, r);
            } else if (key == "reactionTime" || key == "reach" || key == "diveSpeed") {
                float& f = key == "reactionTime" ? out.reactionTime : key == "reach" ? out.reach : out.diveSpeed;
                ValueTraits<float>::fromJson(f, value, r);
                // A keeper that never gets there would hang the turn.
                bool ok = key == "diveSpeed" ? positive(f) : notNegative(f);
                if (!ok)
                    throw ValueError(std::string("expected ") + (key == "diveSpeed" ? "a speed above 0" : "0 or more") +
                                     ", got " + describeJson(value));
            } else {
                throw ValueError("a goalkeeper level has no member \"" + key + "\"");
            }
        } catch (ValueError& e) {
            // Thrown again with the member's name in front of the inner path, so the error tells
            // which member of the row was bad.
            throw ValueError(e.what(), "/" + key + e.where);
        }
    }
    v = out;
}

}  // namespace eng
