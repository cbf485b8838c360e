/*
 * Turns a source string into a number: parse() splits it into path, type and member, then
 * readTableSource() takes one of three routes, to a static, an object's own flag or a component's
 * member. Values from the type tables pass through number(), which settles what counts as one. The
 * full source text travels along so that each fault can quote it.
 */
#include "platform/ui/TableSource.h"

#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

namespace {

struct Source {
    std::string path;  // "static" for a published static
    std::string type, member;
};

Source parse(const std::string& text) {
    // The last colon splits, so a path may itself hold colons.
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        throw Fault("source \"" + text + "\" is not \"path:Type.member\", \"path:active\" or \"static:Type.member\"");
    Source s{text.substr(0, colon), {}, text.substr(colon + 1)};
    // Leaves type empty, which readTableSource() takes as the sign of this form. "static:active"
    // does not match and faults below for want of a dot.
    if (s.path != "static" && s.member == "active") return s;
    size_t dot = s.member.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.member.size())
        throw Fault("source \"" + text + "\" names no \"Type.member\"");
    // Type first: the next line cuts the member down to what follows the dot.
    s.type = s.member.substr(0, dot);
    s.member = s.member.substr(dot + 1);
    return s;
}

int number(const json& v, const std::string& source) {
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    // The fraction is dropped: 2.9 reads 2.
    if (v.is_number()) return int(v.get<double>());
    throw Fault("source \"" + source + "\" reads " + v.dump() + ", not a number");
}

const TypeInfo& typeOf(const Source& s, const std::string& text) {
    const TypeInfo* type = TypeRegistry::instance().find(s.type);
    if (!type) throw Fault("source \"" + text + "\": no type " + s.type);
    return *type;
}

}  // namespace

int readTableSource(const std::string& text) {
    Source s = parse(text);
    if (s.path == "static") {
        const StaticInfo* member = typeOf(s, text).findStatic(s.member);
        if (!member) throw Fault("source \"" + text + "\": " + s.type + " publishes no static " + s.member);
        return number(member->get(), text);
    }
    if (s.type.empty()) {
        GameObject* o = engine().find(s.path);
        return o && o->activeSelf() ? 1 : 0;
    }
    const TypeInfo& type = typeOf(s, text);
    // Not there yet (or no longer): nothing to count.
    GameObject* o = engine().find(s.path);
    const Component* c = o ? o->getComponent(type) : nullptr;
    if (!c) return 0;
    // An empty result means the type has no such member, a fault, unlike a missing object or
    // component, which reads 0.
    std::optional<json> v = type.read(*c, s.member);
    if (!v) throw Fault("source \"" + text + "\": " + s.type + " has no member " + s.member);
    return number(*v, text);
}

}  // namespace eng
