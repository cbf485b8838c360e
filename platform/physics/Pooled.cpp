#include "platform/physics/Pooled.h"

namespace eng {

#if PUPPY_POOLED
std::pmr::memory_resource& objectPool() {
    // Never destroyed: objects made by static initialisers may outlive any static of this file.
    static auto* pool = new std::pmr::unsynchronized_pool_resource();
    return *pool;
}
#endif

}  // namespace eng
