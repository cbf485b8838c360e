#pragma once
// A real number read from the whole of a text, as std::from_chars reads one (no leading space,
// no '+', no hex prefix; "inf" and "nan" taken). Where the standard library has no floating-point
// std::from_chars (libc++ before 17, the browser build's), strtod reads it in the C locale,
// which a program that never calls setlocale keeps.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::optional<double> realFromText(std::string_view text);

// The shortest text that reads back as `v` (0.3f as "0.3"), as std::to_chars writes it; where
// the standard library has none for floating point, the fewest significant digits of printf's
// %g that read back the same.
std::string shortestText(float v);
std::string shortestText(double v);

}  // namespace eng
