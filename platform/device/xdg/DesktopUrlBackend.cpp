/*
 * Starts one handler process for each address and later turns a bad ending into a failure report.
 * open() spawns the child and remembers it, reap() collects finished children and adds to
 * failures_, and failures() hands that list over and leaves it empty, so each failure is reported
 * once.
 */
#include "platform/device/xdg/DesktopUrlBackend.h"

#include <cerrno>
#include <cstring>
#include <utility>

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
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (err != 0) return program_ + ": " + std::strerror(err);
    children_.push_back({pid, url});
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> DesktopUrlBackend::failures() {
    reap(false);
    return std::exchange(failures_, {});
}

void DesktopUrlBackend::reap(bool wait) {
    std::erase_if(children_, [&](const Handler& h) {
        int status = 0;
        pid_t r;
        do {
            // With WNOHANG a child still running gives 0 and stays in children_; with 0 the call
            // blocks until it ends.
            r = waitpid(h.pid, &status, wait ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        if (r == h.pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            failures_.emplace_back(h.url, program_ + " exited with status " + std::to_string(WEXITSTATUS(status)));
        else if (r == h.pid && WIFSIGNALED(status))
            failures_.emplace_back(h.url, program_ + " was stopped by " + strsignal(WTERMSIG(status)));
        return r != 0;  // gone (collected, or not ours any more)
    });
}

}  // namespace eng
