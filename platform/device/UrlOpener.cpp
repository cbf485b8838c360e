/*
 * Checks an address, hands it to the backend and logs refusals and failures as warnings. A handler
 * can fail after open has returned, so such late failures are fetched and logged before the next
 * address is handled.
 */
#include "platform/device/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"

namespace eng {

bool UrlOpener::isOpenable(std::string_view url) {
    auto colon = url.find(':');
    // A scheme with nothing after its colon is refused too.
    if (colon == std::string_view::npos || colon + 1 == url.size()) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
    // The web schemes need "//" after the colon; mailto does not.
    if ((scheme == "http" || scheme == "https") && !url.substr(colon + 1).starts_with("//")) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// The engine keeps a pointer to this object until the destructor removes it, so the engine must
// outlive the opener.
UrlOpener::UrlOpener(Engine& engine) : engine_(engine) { engine_.addSystem(this); }

UrlOpener::~UrlOpener() { engine_.removeSystem(this); }

void UrlOpener::logFailures() {
    for (const auto& [url, why] : backend().failures())
        engine_.log().warning("UrlOpener: could not open \"" + url + "\": " + why);
}

void UrlOpener::open(const std::string& url) {
    logFailures();
    if (!isOpenable(url)) {
        engine_.log().warning("UrlOpener: refused to open \"" + url +
                              "\": only http, https and mailto addresses are opened");
        return;
    }
    if (auto failure = backend().open(url))
        engine_.log().warning("UrlOpener: could not open \"" + url + "\": " + *failure);
}

}  // namespace eng
