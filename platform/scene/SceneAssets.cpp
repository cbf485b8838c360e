// The "assets" of a scene file, read by the readers their modules register (core/AssetKinds.h).
#include "platform/scene/SceneBuilder.h"

namespace eng {

// Lets asset readers resolve names, report faults and queue work on the builder without seeing its
// type.
class SceneBuilder::AssetContext final : public AssetReading {
public:
    explicit AssetContext(SceneBuilder& builder) : b_(builder) {}

    const Resolver& resolver() const override { return *b_.lookup_; }
    void fault(const std::string& path, const std::string& message) override { b_.fault(path, message); }
    bool attempt(const std::string& path, const std::function<void()>& read) override { return b_.attempt(path, read); }
    void allowKeys(const json& j, const std::string& path, std::initializer_list<std::string_view> keys) override {
        b_.allowKeys(j, path, keys);
    }
    // A queued read is handed a context when it runs, because the one it was queued through lives
    // only as long as readAssets.
    void afterObjects(std::function<void(AssetReading&)> read) override { b_.afterObjects_.push_back(std::move(read)); }

private:
    SceneBuilder& b_;
};

void SceneBuilder::readAssets(const json& assets) {
    if (!assets.is_object()) {
        fault("/assets", "expected an object of assets by kind, got " + describeJson(assets));
        return;
    }
    AssetContext in(*this);
    for (auto it = assets.begin(); it != assets.end(); ++it) {
        std::string path = "/assets/" + pointerToken(it.key());
        const AssetKind* kind = AssetKinds::find(it.key());
        if (!kind) {
            fault(path, "unknown asset kind " + quoted(it.key()) + " (" + AssetKinds::sections() + ")");
            continue;
        }
        if (!it->is_object()) {
            fault(path, "expected an object of " + std::string(kind->section) + " by name, got " + describeJson(*it));
            continue;
        }
        for (auto a = it->begin(); a != it->end(); ++a) {
            // The reader must return an asset even after reporting a fault, since its name is set
            // without a null check.
            std::shared_ptr<Asset> asset = kind->read(in, *a, path + "/" + pointerToken(a.key()));
            asset->name = a.key();
            // The prefix is the kind, not the section: "Red" under "materials" is stored as
            // "material:Red", the key NewSceneLookup::asset builds.
            scene_.content.assets[std::string(kind->kind) + ":" + a.key()] = std::move(asset);
        }
    }
}

// Runs after the field values are set, when the file's objects exist for a reader to name.
void SceneBuilder::readAssetsAfterObjects() {
    AssetContext in(*this);
    for (const auto& read : afterObjects_) read(in);
}

}  // namespace eng
