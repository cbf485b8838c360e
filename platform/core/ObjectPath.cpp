/*
 * Builds object paths from the root down and escapes keys as JSON Pointer tokens.
 */
#include "platform/core/ObjectPath.h"

#include "platform/core/GameObject.h"

namespace eng {

std::string pathOf(const GameObject* o) {
    if (!o) return "";
    std::string p = o->name();
    for (const GameObject* q = o->parent(); q; q = q->parent()) p = q->name() + "/" + p;
    return p;
}

std::string pointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char ch : key) {
        // "a/b~c" becomes "a~1b~0c"; one pass over the input means added tildes are not escaped
        // again.
        if (ch == '~')
            out += "~0";
        else if (ch == '/')
            out += "~1";
        else
            out += ch;
    }
    return out;
}

}  // namespace eng
