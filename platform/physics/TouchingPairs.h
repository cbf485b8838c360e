#pragma once
// Pairs of colliders that touch, from their enter until their exit, keyed so that either
// order finds the pair.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

template <class C>
class TouchingPairs {
public:
    struct Pair {
        C* a;
        C* b;
        uint64_t stamp;  // the last step that saw them touch
    };

    static uint64_t key(const C& a, const C& b) {
        uint64_t x = a.handle().index, y = b.handle().index;
        return x < y ? (x << 32 | y) : (y << 32 | x);
    }

    // True when they were not touching yet; either way the pair is stamped.
    bool add(C& a, C& b, uint64_t stamp = 0) {
        auto [it, fresh] = pairs_.try_emplace(key(a, b), Pair{&a, &b, stamp});
        it->second.stamp = stamp;
        if (fresh) {
            ++count_[&a];
            ++count_[&b];
        }
        return fresh;
    }
    bool contains(const C& a, const C& b) const { return pairs_.count(key(a, b)) > 0; }
    bool remove(const C& a, const C& b) {
        auto it = pairs_.find(key(a, b));
        if (it == pairs_.end()) return false;
        forget(it->second);
        pairs_.erase(it);
        return true;
    }
    bool touches(const C& c) const { return count_.count(&c) > 0; }

    // Takes out every pair that includes `c`.
    std::vector<Pair> removeAllWith(const C& c) {
        std::vector<Pair> out;
        removeIf([&](const Pair& p) { return p.a == &c || p.b == &c; }, out);
        return out;
    }
    // Takes out every pair not stamped since `stamp`, in key order, into `out` (emptied first):
    // every physics step does this, so the caller keeps the vector.
    void removeStale(uint64_t stamp, std::vector<Pair>& out) {
        removeIf([&](const Pair& p) { return p.stamp < stamp; }, out);
    }

    size_t size() const { return pairs_.size(); }
    void clear() {
        pairs_.clear();
        count_.clear();
    }

private:
    template <class Pred>
    void removeIf(Pred pred, std::vector<Pair>& out) {
        scratch_.clear();
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            if (pred(it->second)) {
                scratch_.emplace_back(it->first, it->second);
                forget(it->second);
                it = pairs_.erase(it);
            } else {
                ++it;
            }
        }
        // Delivery order must not hang on the hash table's layout.
        std::sort(scratch_.begin(), scratch_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        out.clear();
        for (const auto& kp : scratch_) out.push_back(kp.second);
    }
    void forget(const Pair& p) {
        for (const C* c : {p.a, p.b})
            if (auto it = count_.find(c); it != count_.end() && --it->second == 0) count_.erase(it);
    }

    std::unordered_map<uint64_t, Pair> pairs_;
    std::unordered_map<const C*, int> count_;
    std::vector<std::pair<uint64_t, Pair>> scratch_;
};

}  // namespace eng
