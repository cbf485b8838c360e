/*
 * Converts between text and real numbers, using charconv where the library's feature macro
 * announces floating-point support and strtod with snprintf elsewhere.
 */
#include "platform/core/RealText.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace eng {

std::optional<double> realFromText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double v = 0;
#if defined(__cpp_lib_to_chars)
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
#else
    // What from_chars refuses and strtod would take.
    std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    // Tested after one leading minus is dropped, so "-0x10" is refused just as "0x10" is.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-' || digits.front() == ' ' ||
        (digits.front() >= '\t' && digits.front() <= '\r') || digits.starts_with("0x") || digits.starts_with("0X"))
        return std::nullopt;
    const std::string whole(text);
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a stale ERANGE would refuse a
    // good number.
    errno = 0;
    v = std::strtod(whole.c_str(), &end);
    if (errno == ERANGE || end != whole.c_str() + whole.size()) return std::nullopt;
#endif
    return v;
}

namespace {

template <class Real>
std::string shortest(Real v) {
    char buf[64];
#if defined(__cpp_lib_to_chars)
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
#else
    for (int digits = 1;; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        // Narrowing to Real lets 0.1f stop at "0.1", which as a double differs from it. The cap of
        // 17 ends the loop for NaN, which never equals itself.
        if (Real(std::strtod(buf, nullptr)) == v || digits >= 17) return buf;
    }
#endif
}

}  // namespace

std::string shortestText(float v) { return shortest(v); }
std::string shortestText(double v) { return shortest(v); }

}  // namespace eng
