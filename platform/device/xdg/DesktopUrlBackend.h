#pragma once
// Hands addresses to the desktop's handler (xdg-open, from xdg-utils). The program is started directly with
// the address as one argument, never through a shell, so nothing in an address is run.
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/device/UrlBackend.h"

namespace eng {

class DesktopUrlBackend final : public UrlBackend {
public:
    explicit DesktopUrlBackend(std::string program = "xdg-open") : program_(std::move(program)) {}
    // Finished handlers are collected; ones still running are left to finish on their own.
    ~DesktopUrlBackend() override { reap(false); }

    std::optional<std::string> open(const std::string& url) override;
    // A handler that exits with a failure (xdg-open finding nothing to open the address with)
    // did not open it.
    std::vector<std::pair<std::string, std::string>> failures() override;
    // Waits for every handler started so far.
    void waitForHandlers() { reap(true); }

private:
    struct Handler {
        pid_t pid;
        std::string url;
    };
    void reap(bool wait);
    std::string program_;
    std::vector<Handler> children_;
    std::vector<std::pair<std::string, std::string>> failures_;
};

}  // namespace eng
