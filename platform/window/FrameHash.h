#pragma once
// A 64-bit FNV-1a hash over plain bytes: what a frame (or its interface) is made of, to tell
// one that changed from one that did not.
#include <cstddef>
#include <cstdint>

namespace eng {

struct FrameHash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};

}  // namespace eng
