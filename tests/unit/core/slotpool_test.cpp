/*
 * Checks that an id handed out by a slot pool stops working once its value is erased, even after
 * the slot is given to something else. The tests insert and erase values, then look the old ids up
 * again and expect null. A small id type makes it cheap to run slots out of generations, and the
 * last test erases entries from inside the pool's own iteration.
 */
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Id.h"
#include "platform/core/SlotPool.h"

namespace {

// An id with an 8-bit generation, so that a test can run a slot through every generation.
struct TinyId {
    uint32_t index = 0;
    uint8_t generation = 0;
};

static_assert(!std::is_convertible_v<eng::ObjectId, eng::ComponentId> &&
                  !std::is_convertible_v<eng::ComponentId, eng::ObjectId>,
              "an object's id must not pass for a component's");

TEST(SlotPool, AFreedSlotIsReusedUnderANewGeneration) {
    eng::SlotPool<std::string, eng::ObjectId> pool;
    eng::ObjectId a = pool.insert("a");
    eng::ObjectId b = pool.insert("b");
    ASSERT_TRUE(pool.erase(a));
    EXPECT_FALSE(pool.erase(a)) << "a stale id erases nothing";
    eng::ObjectId c = pool.insert("c");
    ASSERT_EQ(c.index, a.index) << "the test needs the freed slot reused";
    EXPECT_NE(c, a);
    EXPECT_EQ(pool.get(a), nullptr);
    EXPECT_EQ(*pool.get(b), "b");
    EXPECT_EQ(*pool.get(c), "c");
    EXPECT_EQ(pool.get(eng::ObjectId{}), nullptr) << "a zero id names nothing";
    EXPECT_EQ(pool.get(eng::ObjectId{99, 1}), nullptr);
    EXPECT_EQ(pool.size(), 2u);
}

TEST(SlotPool, ASlotWhoseGenerationWouldWrapIsRetired) {
    eng::SlotPool<int, TinyId> pool;
    std::vector<TinyId> given;
    // With generations 1 to 255, slot 0 serves inserts 0 to 254 and slot 1 serves 255 to 509,
    // which leaves the last 90 to slot 2. Erasing at once keeps a slot in use until its
    // generations run out.
    for (int i = 0; i < 600; ++i) {
        TinyId id = pool.insert(i);
        given.push_back(id);
        ASSERT_NE(id.generation, 0) << "generation 0 handed out at insert " << i;
        ASSERT_TRUE(pool.erase(id));
    }
    std::set<std::pair<uint32_t, int>> distinct;
    for (TinyId id : given) {
        EXPECT_EQ(pool.get(id), nullptr) << "slot " << id.index << " generation " << int(id.generation) << " revived";
        distinct.insert({id.index, id.generation});
    }
    EXPECT_EQ(distinct.size(), given.size()) << "an id was handed out twice";
    EXPECT_EQ(given.back().index, 2u) << "255 generations per slot: slots 0 and 1 are retired by insert 510";
}

TEST(SlotPool, ForEachVisitsWhatIsHeldAndMayEraseIt) {
    eng::SlotPool<int, eng::ComponentId> pool;
    std::vector<eng::ComponentId> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(pool.insert(i));
    pool.erase(ids[1]);
    std::vector<int> seen;
    pool.forEach([&](eng::ComponentId id, int& v) {
        seen.push_back(v);
        // Values 0, 2 and 4 erase themselves while being visited. Value 1 went before the loop, so
        // 3 is the one left.
        if (v % 2 == 0) pool.erase(id);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(*pool.get(ids[3]), 3);
}

}  // namespace
