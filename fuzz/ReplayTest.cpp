// Every kept input that once broke a reader, and every seed, goes through its entry again: a
// reader that breaks on one of them fails here, in the ordinary and the sanitizer builds.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "fuzz/FuzzEntries.h"
#include "fuzz/Seeds.h"

namespace {

namespace fs = std::filesystem;

class Replay : public testing::TestWithParam<fuzz::Target> {};

TEST_P(Replay, KeptInputs) {
    fs::path dir = fs::path(PUPPY_SOURCE_DIR) / "fuzz/regressions" / GetParam().name;
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no kept inputs for " << GetParam().name;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(e.path().string());
        GetParam().run(bytes);
    }
}

TEST_P(Replay, Seeds) {
    auto list = fuzz::seeds(GetParam().name);
    EXPECT_FALSE(list.empty());
    for (const fuzz::Seed& s : list) {
        SCOPED_TRACE(s.name);
        GetParam().run(s.bytes);
    }
}

std::string targetName(const testing::TestParamInfo<fuzz::Target>& target) { return target.param.name; }

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(fuzz::targets()), targetName);

}  // namespace
