#pragma once
// Opening a web address. Every address opened is recorded; a backend (the desktop's handler)
// may hand it on. Only http, https and mailto addresses are opened at all: anything else
// could start a local program, so it is logged and refused.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

class UrlOpener {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        // Starts the handler and returns at once; the reason when it could not be started.
        virtual std::optional<std::string> open(const std::string& url) = 0;
    };

    explicit UrlOpener(Engine& engine) : engine_(engine) {}

    void open(const std::string& url);
    const std::vector<std::string>& opened() const { return opened_; }

    // Null (the default, headless): addresses are only recorded.
    void setBackend(std::unique_ptr<Backend> backend) { backend_ = std::move(backend); }

    // An http, https or mailto address with something after the scheme and no control characters.
    static bool isOpenable(std::string_view url);

private:
    Engine& engine_;
    std::unique_ptr<Backend> backend_;
    std::vector<std::string> opened_;
};

}  // namespace eng
