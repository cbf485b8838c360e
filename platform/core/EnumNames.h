#pragma once
// The names an enumeration's values have in files: ENG_ENUM(WrapMode, "Once", "Loop") next to
// the enumeration, values in order.
#include <array>

namespace eng {

template <class E>
struct EnumNames;

}  // namespace eng

#define ENG_ENUM(E, ...)                                   \
    template <>                                            \
    struct eng::EnumNames<E> {                             \
        static constexpr std::array names = {__VA_ARGS__}; \
    };
