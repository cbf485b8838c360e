#include "platform/speech/HeadlessSpeechBackend.h"

namespace eng {

HeadlessSpeechBackend::HeadlessSpeechBackend(std::vector<std::string> names) { setVoices(names); }

void HeadlessSpeechBackend::setVoices(const std::vector<std::string>& names) {
    voices_.clear();
    for (const auto& n : names) voices_.push_back({n, n});
}

}  // namespace eng
