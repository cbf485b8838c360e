#pragma once
// Where the components that a physics step reads by the thousand live (colliders, bodies):
// side by side, in the order they were made, so that a step, which walks them in that order,
// streams through memory instead of missing the cache on each. A class takes this place by
// deriving from Pooled. Under AddressSanitizer they come from the heap as before, so
// that a stale pointer to one is still caught; so they do where the standard library has no
// pool resources (libc++ before 16, the browser build's).
#include <cstddef>
#if __has_include(<memory_resource>)
#include <memory_resource>
#else
#define PUPPY_POOLED 0
#endif

namespace eng {

#if defined(PUPPY_POOLED)
#elif defined(__SANITIZE_ADDRESS__)
#define PUPPY_POOLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PUPPY_POOLED 0
#endif
#endif
#ifndef PUPPY_POOLED
#define PUPPY_POOLED 1
#endif

#if PUPPY_POOLED
// One for the program, on the engine's one thread.
std::pmr::memory_resource& objectPool();
#endif

struct Pooled {
#if PUPPY_POOLED
    static void* operator new(std::size_t n) { return objectPool().allocate(n, alignof(std::max_align_t)); }
    static void operator delete(void* p, std::size_t n) { objectPool().deallocate(p, n, alignof(std::max_align_t)); }
#endif
};

}  // namespace eng
