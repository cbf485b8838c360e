#pragma once
// What the three showroom screens (the dogs, the cats, the cars) share: one item shown at a
// time, stepped through with two arrows that each hide at their end, and for the cats and cars
// an item's stored price, 0 meaning owned. Every reference is read at the moment it is needed,
// so a missing one stops a step where it always did.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"

namespace Carousel {

// A press of an arrow: the index moves by `by` (+1 or -1); the arrow pressed hides when it
// reaches its end (`last`, or 0), `show` shows the item the index names, and the other arrow
// shows, there being somewhere to go back to. Neither arrow checks the index: hidden at their
// ends, they keep it in range.
template <class Show>
void step(int& index, int by, int last, const eng::Ref<eng::GameObject>& pressed,
          const eng::Ref<eng::GameObject>& other, Show&& show) {
    index += by;
    if (index == (by > 0 ? last : 0)) pressed->setActive(false);
    show();
    other->setActive(true);
}

// "CarPrice" + 2 -> "CarPrice2".
inline std::string priceKey(const std::string& prefix, int item) { return prefix + std::to_string(item); }

// The items' prices go into the store once, while item 1's key is absent: a later list in the
// scene does not reach a player who has been here before.
inline void seedPrices(eng::PrefStore& store, const std::string& prefix, const std::vector<int>& prices) {
    if (store.hasKey(priceKey(prefix, 1))) return;
    for (size_t i = 0; i < prices.size(); ++i) store.setInt(priceKey(prefix, int(i)), prices[i]);
}

// The stored price of `item`; for sale (not 0), its lock and its price show, owned, "Owned".
inline int showPrice(eng::PrefStore& store, const std::string& prefix, int item,
                     const eng::Ref<eng::GameObject>& lock, const eng::Ref<eng::Text>& label) {
    const int price = store.getInt(priceKey(prefix, item));
    if (price != 0) {
        lock->setActive(true);
        label->text = std::to_string(price);
    } else {
        lock->setActive(false);
        label->text = "Owned";
    }
    return price;
}

}  // namespace Carousel
