#pragma once
// Opening an address in the browser: a new tab or window, through window.open, with no way
// back to the game's page from it. A browser that blocks it says so as the reason.
#include "platform/device/UrlBackend.h"

namespace eng {

class WebUrlBackend final : public UrlBackend {
public:
    std::optional<std::string> open(const std::string& url) override;
};

}  // namespace eng
