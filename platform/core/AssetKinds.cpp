/*
 * Holds one program-wide list of asset kinds, kept sorted by `listed` as they are added, so
 * messages name the sections in the same order however the static initialisers ran.
 */
#include "platform/core/AssetKinds.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
// Filled from static initialisers: made on first use, whichever runs first.
std::vector<AssetKind>& kinds() {
    static std::vector<AssetKind> all;
    return all;
}
}  // namespace

bool AssetReading::expectObject(const json& j, const std::string& path, const char* shape) {
    if (j.is_object()) return true;
    fault(path, std::string("expected ") + shape + ", got " + describeJson(j));
    // Reached in check mode, where fault() returns and the reader goes on.
    return false;
}

bool AssetKinds::add(const AssetKind& kind) {
    auto& all = kinds();
    // Equal `listed` values keep their order of arrival. Inserting can move the elements, so a
    // pointer from find() does not outlast a later add().
    all.insert(std::upper_bound(all.begin(), all.end(), kind,
                                [](const AssetKind& a, const AssetKind& b) { return a.listed < b.listed; }),
               kind);
    return true;
}

const AssetKind* AssetKinds::find(std::string_view section) {
    for (const auto& k : kinds())
        if (k.section == section) return &k;
    return nullptr;
}

std::string AssetKinds::sections() {
    std::string out;
    for (const auto& k : kinds()) out += (out.empty() ? "" : ", ") + std::string(k.section);
    return out;
}

}  // namespace eng
