#pragma once
// What the inspector does with a component's tables, apart from drawing: values shown as text,
// text typed into a field turned back into a value and set through the table's checked setter,
// and an operation called with an argument typed as text, at the engine's fault boundary.
#include <string>
#include <string_view>

#include "platform/core/TypeInfo.h"

namespace eng::inspect {

// JSON, with floats cut to the digits a float holds (0.1, not 0.10000000149011612).
std::string valueText(const json& value);
// The field's live value as text, or why it cannot be read ("(cannot read: ...)").
std::string fieldText(const Component& c, const FieldInfo& field);

// The value `text` stands for in a field of `kind`: JSON, except that a text, a path or an
// enumeration name may be typed bare (Dog, UI/Win, Boy) and an empty path or asset is null.
// Throws ValueError when the text is no value.
json valueFromText(std::string_view kind, const std::string& text);
// The argument `text` stands for, for an operation taking `arg`.
json argumentFromText(ArgKind arg, const std::string& text);

// Each returns "" when done, else why not (a value that does not fit, a read-only field; a
// fault inside the component is also logged, as for any call into it).
std::string setField(Component& c, const FieldInfo& field, const std::string& text);
std::string callOperation(Component& c, const OpInfo& op, const std::string& argText);

}  // namespace eng::inspect
