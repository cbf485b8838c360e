/*
 * Converts between component values and typed text, and reports a bad entry as a message for the
 * inspector to show. valueFromText() and argumentFromText() pick the parsing rule by kind;
 * setField() and callOperation() hand the resulting JSON to the functions in the type's table. A
 * ValueError becomes the returned text, while a false from guarded() means the component's own
 * code failed.
 */
#include "platform/inspector/InspectorValues.h"

#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/Fault.h"
#include "platform/core/ValueTraits.h"

namespace eng::inspect {

namespace {

// Seven significant digits are kept: 9.15 stored as a float widens to 9.149999618530273, prints as
// "9.15" and is read back as the double 9.15. Arrays and objects are rebuilt element by element;
// other values pass unchanged.
json cutFloats(const json& v) {
    if (v.is_number_float()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.7g", v.get<double>());
        return std::strtod(text, nullptr);
    }
    if (v.is_array() || v.is_object()) {
        json out = v;
        for (auto& e : out) e = cutFloats(e);
        return out;
    }
    return v;
}

json parsed(const std::string& text) {
    // The false makes parse() return a discarded value on bad text instead of throwing its own
    // exception type.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) throw ValueError("not a value: " + text);
    return j;
}

// A bare word where a text is wanted stands for itself; JSON text ("\"a b\"", 3) still reads as JSON.
json textOrJson(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    // Only a quoted JSON string is unwrapped. Other valid JSON stays as typed, so 3 gives the
    // string "3".
    return j.is_discarded() || !j.is_string() ? json(text) : j;
}

bool namesSomething(std::string_view kind) {
    return kind == "scene object" || kind == "node" || kind == "component" || kind == "asset";
}

std::string valueProblem(const ValueError& e) { return e.what() + (e.where.empty() ? "" : " (at " + e.where + ")"); }

}  // namespace

std::string valueText(const json& value) { return cutFloats(value).dump(); }

std::string fieldText(const Component& c, const FieldInfo& field) {
    try {
        return valueText(field.get(c));
    } catch (const std::exception& e) {
        return std::string("(cannot read: ") + e.what() + ")";
    }
}

json valueFromText(std::string_view kind, const std::string& text) {
    if (kind == "string") return textOrJson(text);
    if (namesSomething(kind)) {
        // Tested before textOrJson(), which would turn these into the strings "" and "null"
        // instead of clearing the reference.
        if (text.empty() || text == "null") return nullptr;
        return textOrJson(text);
    }
    if (kind == "enumeration") {
        // Unlike textOrJson(), a number stays a number: 2 gives 2, while Boy gives "Boy".
        json j = json::parse(text, nullptr, false);
        return j.is_discarded() ? json(text) : j;
    }
    return parsed(text);
}

json argumentFromText(ArgKind arg, const std::string& text) {
    switch (arg) {
        case ArgKind::None:
            return nullptr;
        case ArgKind::String:
            return textOrJson(text);
        case ArgKind::Object:
        case ArgKind::Node:
            return valueFromText("scene object", text);
        case ArgKind::Enum:
            return valueFromText("enumeration", text);
        case ArgKind::Bool:
        case ArgKind::Int:
        case ArgKind::Float:
            return parsed(text);
    }
    return nullptr;
}

std::string setField(Component& c, const FieldInfo& field, const std::string& text) {
    if (!field.set || !field.prepare) return field.name + " is read-only";
    FieldInfo::Apply apply;
    try {
        // Converted and checked first: a value that does not fit touches nothing.
        apply = field.prepare(valueFromText(field.kind, text), sceneResolver());
    } catch (const ValueError& e) {
        return field.name + ": " + valueProblem(e);
    }
    if (!guarded(&c, "inspector: set " + field.name, [&] { apply(c); }))
        return field.name + ": the setter failed (see the log)";
    return "";
}

std::string callOperation(Component& c, const OpInfo& op, const std::string& argText) {
    json arg;
    try {
        arg = argumentFromText(op.arg, argText);
    } catch (const ValueError& e) {
        return op.name + ": " + valueProblem(e);
    }
    std::string problem;
    bool ran = guarded(&c, "inspector: " + op.name, [&] {
        // Caught inside the guarded call, so a refused argument comes back through problem with
        // its reason and the call still counts as having run.
        try {
            if (op.onObject)
                op.onObject(c.gameObject(), arg, sceneResolver());
            else
                op.call(c, arg, sceneResolver());
        } catch (const ValueError& e) {
            problem = op.name + ": " + valueProblem(e);
        }
    });
    if (!ran) return op.name + ": failed (see the log)";
    return problem;
}

}  // namespace eng::inspect
