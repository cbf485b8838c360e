/*
 * Turns JSON values, texts, object keys and whole lines into short readable strings. formatValue
 * hands one output string to the recursive append, which stops adding once it is past the limit,
 * and then makes the final cut. Cuts go through prefix so that no UTF-8 character is split, and
 * dumps replace malformed bytes instead of throwing.
 */
#include "app/ValueText.h"

#include <cmath>
#include <cstdio>

#include "platform/core/ObjectPath.h"

namespace app {

namespace {

// Echoed texts keep this much of a longer one, and say how long it was.
constexpr size_t kEchoedBytes = 200;

// At most `n` bytes of `text`, not cutting a UTF-8 character in two.
std::string_view prefix(std::string_view text, size_t n) {
    // The loop below reads text[n], which exists only past this check. A two-byte character cut at
    // n = 1 steps back to 0 and leaves nothing.
    if (text.size() <= n) return text;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

std::string lengthNote(size_t bytes) { return " (" + std::to_string(bytes) + " bytes)"; }

// Values are written only up to `limit` characters: a 50 MB value costs no more than a short one.
void append(std::string& out, const nlohmann::json& v, size_t limit) {
    // Stopping for length leaves out longer than limit, so formatValue is sure to cut it and
    // brackets left open never pass for a whole value.
    if (out.size() > limit) return;
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d)) {
            out += d != d ? "nan" : (d > 0 ? "inf" : "-inf");
            return;
        }
        char buf[32];
        // A float 0.1 widened to 0.10000000149 prints as 0.1.
        std::snprintf(buf, sizeof buf, "%.7g", d == 0 ? 0.0 : d);  // no "-0"
        out += buf;
    } else if (v.is_array()) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (out.size() > limit) return;
            if (i) out += ", ";
            append(out, v[i], limit);
        }
        out += ']';
    } else if (v.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [k, e] : v.items()) {
            if (out.size() > limit) return;
            if (!first) out += ", ";
            first = false;
            out += inQuotes(k);
            out += ": ";
            append(out, e, limit);
        }
        out += '}';
    } else if (v.is_string() && v.get_ref<const std::string&>().size() > limit) {
        const std::string& text = v.get_ref<const std::string&>();
        out += nlohmann::json(std::string(prefix(text, limit)))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += lengthNote(text.size());
    } else {
        out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

}  // namespace

std::string formatValue(const nlohmann::json& value, size_t limit) {
    std::string out;
    append(out, value, limit);
    // The dots count towards the limit: 240 keeps at most 237 bytes. The subtraction is unsigned,
    // so limit must be at least 3.
    if (out.size() > limit) out = std::string(prefix(out, limit - 3)) + "...";
    return out;
}

std::string inQuotes(const std::string& text) {
    auto quoted = [](std::string_view t) {
        return nlohmann::json(std::string(t)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    if (text.size() <= kEchoedBytes) return quoted(text);
    return quoted(prefix(text, kEchoedBytes)) + "..." + lengthNote(text.size());
}

std::string pointerKey(const std::string& key) {
    // Cut before escaping, so that a pair such as ~1 is not split.
    std::string_view shown = prefix(key, kEchoedBytes);
    std::string out = "/" + eng::pointerToken(shown);
    if (shown.size() < key.size()) out += "..." + lengthNote(key.size());
    return out;
}

std::string printable(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char ch : line) {
        // A plain char may be signed; UTF-8 bytes from 0x80 up would then be negative and be
        // escaped as control characters.
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace app
