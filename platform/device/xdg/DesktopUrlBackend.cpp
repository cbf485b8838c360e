#include "platform/device/xdg/DesktopUrlBackend.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace eng {

std::optional<std::string> DesktopUrlBackend::open(const std::string& url) {
    reap(false);
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) return program_ + ": " + std::strerror(err);
    children_.push_back(pid);
    return std::nullopt;
}

void DesktopUrlBackend::reap(bool wait) {
    std::erase_if(children_, [wait](pid_t pid) {
        int status = 0;
        pid_t r;
        do {
            r = waitpid(pid, &status, wait ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        return r != 0;  // gone (collected, or not ours any more)
    });
}

}  // namespace eng
