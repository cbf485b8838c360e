/*
 * Stores log lines in order and can echo them to standard error.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace eng {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::add(LogLevel level, std::string text) {
    // The echo comes first, because the next line moves the text away.
    if (echo_) std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
    lines_.push_back({level, std::move(text)});
}

// Case-sensitive, and searches lines of every level since the last clear.
bool Log::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace eng
