#include "platform/device/web/WebUrlBackend.h"

#include <emscripten.h>

namespace eng {

namespace {

// 1 when the browser opened it. Not with "noopener": window.open then returns null whether or
// not it opened one, and a blocked page could not be told.
EM_JS(int, webOpenUrl, (const char* url), {
    const w = window.open(UTF8ToString(url), "_blank");
    if (!w) return 0;
    w.opener = null;
    return 1;
});

}  // namespace

std::optional<std::string> WebUrlBackend::open(const std::string& url) {
    if (webOpenUrl(url.c_str())) return std::nullopt;
    return "the browser blocked the new window";
}

}  // namespace eng
