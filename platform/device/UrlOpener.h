#pragma once
// Opening a web address: the backend hands it on (headless: records it; the desktop's handler
// otherwise). Only http, https and mailto addresses are opened at all: anything else could
// start a local program, so it is logged and refused.
#include <string>
#include <string_view>

#include "platform/core/BackendSeam.h"
#include "platform/device/HeadlessUrlBackend.h"
#include "platform/device/UrlBackend.h"

namespace eng {

class Engine;

class UrlOpener : public BackendSeam<UrlBackend, HeadlessUrlBackend> {
public:
    explicit UrlOpener(Engine& engine) : engine_(engine) {}

    void open(const std::string& url);

    // An http, https or mailto address with something after the scheme and no control characters.
    static bool isOpenable(std::string_view url);

private:
    Engine& engine_;
};

}  // namespace eng
