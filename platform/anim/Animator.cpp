/*
 * Keeps an animator's parameters and current state name, and opens both to scene data. Reading or
 * writing a member the table does not list goes through getBool and setBool.
 */
#include "platform/anim/Animator.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

void Animator::setBool(std::string_view name, bool value) { parameters_[std::string(name)] = value; }

bool Animator::getBool(std::string_view name) const {
    auto it = parameters_.find(std::string(name));
    // The lookup inserts nothing, so asking for an unknown name leaves the table unchanged.
    return it != parameters_.end() && it->second;
}

void Animator::play(std::string state) { state_ = std::move(state); }

ENG_DESCRIBE(Animator, t) {
    t.field("controller", &Animator::controller);
    t.property<std::string>("state", &Animator::state, &Animator::play);
    t.op("Play", &Animator::play);
    // Any other member is a boolean parameter.
    t.members(
        [](const Component& c, std::string_view name) -> std::optional<json> {
            return json(static_cast<const Animator&>(c).getBool(name));
        },
        [](Component& c, std::string_view name, const json& value, const Resolver& r) {
            bool b;
            // A value that is not a boolean throws here, before any parameter is stored.
            ValueTraits<bool>::fromJson(b, value, r);
            static_cast<Animator&>(c).setBool(name, b);
            return true;
        });
}

}  // namespace eng
