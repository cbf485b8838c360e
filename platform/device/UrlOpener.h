#pragma once
// Opening a web address: the backend hands it on (headless: records it; the desktop's handler
// otherwise). Only http, https and mailto addresses are opened at all: anything else could
// start a local program, so it is logged and refused.
#include <string>
#include <string_view>

#include "platform/core/BackendSeam.h"
#include "platform/core/Engine.h"
#include "platform/device/HeadlessUrlBackend.h"
#include "platform/device/UrlBackend.h"

namespace eng {

// Handlers that fail after starting are logged at the start of the next frame.
class UrlOpener : public BackendSeam<UrlBackend, HeadlessUrlBackend>, public EngineSystem {
public:
    explicit UrlOpener(Engine& engine);
    ~UrlOpener() override;

    void open(const std::string& url);
    void frameBegin() override { logFailures(); }

    // An http, https or mailto address with something after the scheme and no control characters.
    static bool isOpenable(std::string_view url);

private:
    void logFailures();
    Engine& engine_;
};

}  // namespace eng
