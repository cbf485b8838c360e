/*
 * Replaces the whole voice list, each name filling a voice's first two fields.
 */
#include "platform/speech/HeadlessSpeechBackend.h"

namespace eng {

void HeadlessSpeechBackend::setVoices(const std::vector<std::string>& names) {
    voices_.clear();
    for (const auto& n : names) voices_.push_back({n, n});
}

}  // namespace eng
