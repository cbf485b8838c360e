/*
 * Converts a door record to JSON and back, and passes reference remapping on to its key. Reading
 * fills a fresh record and assigns it at the very end, so an error leaves the destination
 * unchanged.
 */
#include "platform/kits/house/DoorStateChecker.h"

#include <string>

namespace eng {

json ValueTraits<DoorStateChecker>::toJson(const DoorStateChecker& v) {
    return {{"doorType", ValueTraits<Doors>::toJson(v.doorType)},
            {"doorState", v.doorState},
            {"doorKey", ValueTraits<Ref<GameObject>>::toJson(v.doorKey)}};
}

void ValueTraits<DoorStateChecker>::fromJson(DoorStateChecker& v, const json& j, const Resolver& r) {
    if (!j.is_object())
        throw ValueError("expected a door record {doorType, doorState, doorKey}, got " + describeJson(j));
    // Members left out keep their defaults: {"doorType": "Back"} alone gives an unlocked door
    // without a key.
    DoorStateChecker out;
    for (const auto& [key, value] : j.items()) {
        try {
            if (key == "doorType")
                ValueTraits<Doors>::fromJson(out.doorType, value, r);
            else if (key == "doorState")
                ValueTraits<bool>::fromJson(out.doorState, value, r);
            else if (key == "doorKey")
                ValueTraits<Ref<GameObject>>::fromJson(out.doorKey, value, r);
            else
                throw ValueError("a door record has no member \"" + key + "\"");
        } catch (ValueError& e) {
            throw ValueError(e.what(), "/" + key + e.where);
        }
    }
    v = out;
}

void ValueTraits<DoorStateChecker>::remap(DoorStateChecker& v, const RefMap& m) {
    // The key is the only member that refers to an object; the door kind and lock state are plain
    // values.
    ValueTraits<Ref<GameObject>>::remap(v.doorKey, m);
}

}  // namespace eng
