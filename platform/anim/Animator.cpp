#include "platform/anim/Animator.h"

#include "platform/core/TypeInfo.h"

namespace eng {

void Animator::setBool(std::string_view name, bool value) { parameters_[std::string(name)] = value; }

bool Animator::getBool(std::string_view name) const {
    auto it = parameters_.find(std::string(name));
    return it != parameters_.end() && it->second;
}

void Animator::play(std::string state) { state_ = std::move(state); }

ENG_DESCRIBE(Animator, t) {
    t.field("controller", &Animator::controller)
        .property<std::string>(
            "state", [](const Animator& a) { return a.state(); },
            [](Animator& a, std::string s) { a.play(std::move(s)); })
        .op("Play", &Animator::play);
    // Any other member is a boolean parameter.
    t.info().readMember = [](const Component& c, std::string_view name) -> std::optional<json> {
        return json(static_cast<const Animator&>(c).getBool(name));
    };
    t.info().writeMember = [](Component& c, std::string_view name, const json& value, const Resolver& r) {
        bool b;
        ValueTraits<bool>::fromJson(b, value, r);
        static_cast<Animator&>(c).setBool(name, b);
        return true;
    };
}

}  // namespace eng
