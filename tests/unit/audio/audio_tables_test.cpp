/*
 * Checks which names AudioSource publishes to scene files, and that its computed isPlaying cannot
 * be set from one.
 */
#include <gtest/gtest.h>

#include "tests/unit/support/TableChecks.h"

namespace {

TEST(AudioTables, BuiltInTypesPublishTheirMembersAndOperations) {
    puppy_test::expectPublished({{"AudioSource", {"enabled", "clip", "volume", "isPlaying"}, {"Play", "Stop"}}});
}

TEST(AudioTables, ComputedMembersCannotBeSetFromAScene) { puppy_test::expectReadOnly({{"AudioSource", "isPlaying"}}); }

}  // namespace
