#include "app/ValueText.h"

#include <cmath>
#include <cstdio>

#include "platform/core/ObjectPath.h"

namespace app {

namespace {

void append(std::string& out, const nlohmann::json& v) {
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d)) {
            out += d != d ? "nan" : (d > 0 ? "inf" : "-inf");
            return;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.7g", d == 0 ? 0.0 : d);  // no "-0"
        out += buf;
    } else if (v.is_array()) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            append(out, v[i]);
        }
        out += ']';
    } else if (v.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [k, e] : v.items()) {
            if (!first) out += ", ";
            first = false;
            out += nlohmann::json(k).dump();
            out += ": ";
            append(out, e);
        }
        out += '}';
    } else {
        out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

}  // namespace

std::string formatValue(const nlohmann::json& value, size_t limit) {
    std::string out;
    append(out, value);
    if (out.size() > limit) out = out.substr(0, limit - 3) + "...";
    return out;
}

std::string inQuotes(const std::string& text) { return nlohmann::json(text).dump(); }

std::string pointerKey(const std::string& key) { return "/" + eng::pointerToken(key); }

}  // namespace app
