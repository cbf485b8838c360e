#pragma once
// What an address backend is: handing one address on to whatever opens it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class UrlBackend {
public:
    virtual ~UrlBackend() = default;
    // Starts the handler and returns at once; the reason when it could not be started.
    virtual std::optional<std::string> open(const std::string& url) = 0;
    // Handlers started earlier that have since failed, each told once: {address, reason}.
    virtual std::vector<std::pair<std::string, std::string>> failures() { return {}; }
};

}  // namespace eng
