#pragma once
// Opens nothing and records every address it is handed.
#include <optional>
#include <string>
#include <vector>

#include "platform/device/UrlBackend.h"

namespace eng {

class HeadlessUrlBackend final : public UrlBackend {
public:
    std::optional<std::string> open(const std::string& url) override {
        recorded_.push_back(url);
        return std::nullopt;
    }
    const std::vector<std::string>& recorded() const { return recorded_; }

private:
    std::vector<std::string> recorded_;
};

}  // namespace eng
