#pragma once
// Values named by ids (a slot index and a generation): the engine's objects, components,
// routines and delayed calls all live in one of these.
//
// Needs: insert, erase and look-up in constant time, and an id that never names anything but
// what it was given for, however often its slot is reused. So a freed slot's generation moves
// on, and a look-up matches the generation as well as the index. A slot whose generation would
// wrap round to one already handed out is retired for good instead of reused: one slot lost
// every 2^32 reuses, against an old id coming back to life. Generation 0 is never handed out,
// so a zero id names nothing.
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace eng {

template <class T, class IdT>
class SlotPool {
    using Generation = decltype(IdT::generation);

public:
    template <class... A>
    IdT insert(A&&... args) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = uint32_t(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[index];
        s.value.emplace(std::forward<A>(args)...);
        ++size_;
        return IdT{index, s.generation};
    }

    // nullptr when the id is unset, stale, or from a retired slot.
    T* get(IdT id) {
        if (id.index >= slots_.size()) return nullptr;
        Slot& s = slots_[id.index];
        return s.value && s.generation == id.generation ? &*s.value : nullptr;
    }
    const T* get(IdT id) const { return const_cast<SlotPool*>(this)->get(id); }

    // The id, and every copy of it, reads as missing from now on. False when it already did.
    bool erase(IdT id) {
        if (!get(id)) return false;
        Slot& s = slots_[id.index];
        s.value.reset();
        --size_;
        if (s.generation == std::numeric_limits<Generation>::max()) return true;  // retired
        ++s.generation;
        free_.push_back(id.index);
        return true;
    }

    // Calls fn(id, value) for each value held, in slot order. fn may erase the one it is given,
    // but insert nothing.
    template <class F>
    void forEach(F&& fn) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) fn(IdT{i, slots_[i].generation}, *slots_[i].value);
    }
    template <class F>
    void forEach(F&& fn) const {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) fn(IdT{i, slots_[i].generation}, *slots_[i].value);
    }

    size_t size() const { return size_; }

private:
    struct Slot {
        std::optional<T> value;
        Generation generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t size_ = 0;
};

}  // namespace eng
