/*
 * Checks that the type tables list the fields and operations of Animator, ClipPlayer and
 * PathMover, and mark the worked-out fields read-only.
 */
#include <gtest/gtest.h>

#include "tests/unit/support/TableChecks.h"

namespace {

TEST(AnimTables, BuiltInTypesPublishTheirMembersAndOperations) {
    // Each row holds a type's name, its fields and its operations.
    puppy_test::expectPublished({
        {"Animator", {"enabled", "controller", "state"}, {"Play"}},
        {"ClipPlayer", {"enabled", "clips", "defaultClip", "current", "isPlaying"}, {"Play", "CrossFade", "Stop"}},
        {"PathMover", {"enabled", "points", "speed", "loop", "faceAlong", "distance", "length"}, {}},
    });
}

TEST(AnimTables, ComputedMembersCannotBeSetFromAScene) {
    puppy_test::expectReadOnly({{"ClipPlayer", "current"}, {"ClipPlayer", "isPlaying"}, {"PathMover", "length"}});
}

}  // namespace
