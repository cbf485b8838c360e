/*
 * Turns load names into scenes built detached, then swaps them in at the end of a frame. Both
 * load() and loadAsync() go through prepare(), so a refused scene is known before anything is
 * queued. A plain load queues replaceWith() at once; an asynchronous one waits in pending_ until
 * frameBegin() has raised its progress, then queues the same call. inFlight_ goes up on acceptance
 * and down in replaceWith(), so the two must stay paired.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "platform/scene/SceneFile.h"

namespace eng {

namespace {
constexpr int kRiseFrames = 2;
constexpr float kLoadedProgress = 0.9f;

// Filled from static initialisers in other files, so made on first use.
std::unordered_map<std::string, std::string>& aliases() {
    static std::unordered_map<std::string, std::string> table;
    return table;
}
}  // namespace

bool addSceneAlias(std::string alias, std::string scene) {
    aliases()[std::move(alias)] = std::move(scene);
    return true;
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) { engine_.addSystem(this); }

SceneManager::~SceneManager() { engine_.removeSystem(this); }

void SceneManager::addOverride(std::string name, nlohmann::json inlineScene, std::string sourceFile) {
    // An empty path marks the override as inline for prepare(). Giving a name again replaces its
    // earlier override, of either sort.
    overrides_[std::move(name)] = {std::move(inlineScene), std::move(sourceFile), {}};
}

void SceneManager::addOverrideFile(std::string name, std::string path) {
    overrides_[std::move(name)] = {{}, {}, std::move(path)};
}

// Looks in a fixed order: override, file in sceneDir_, alias. The recursive call passes
// followAlias as false, so two aliases naming each other cannot loop.
std::shared_ptr<BuiltScene> SceneManager::prepare(const std::string& name, bool followAlias) {
    std::vector<std::string> faults;
    std::optional<BuiltScene> built;
    // Taking each character as unsigned keeps UTF-8 bytes from 0x80 up from turning negative where
    // char is signed, which would put them below 0x20.
    bool control = std::any_of(name.begin(), name.end(), [](unsigned char ch) { return ch < 0x20 || ch == 0x7f; });
    // An overriding scene is named after the load name unless it says otherwise.
    if (control) {
        faults.push_back("no scene named " + describeJson(nlohmann::json(name)) +
                         " (a load name holds no control characters)");
    } else if (auto it = overrides_.find(name); it != overrides_.end()) {
        const Override& o = it->second;
        if (!o.path.empty()) {
            built = buildSceneFile(engine_, o.path, name, faults);
        } else {
            SceneBuilder builder(engine_, o.sourceFile, "/scenes/" + pointerToken(name));
            // An inline scene names the game's files, as the game's own scenes do.
            if (!sceneDir_.empty()) builder.setFileDir(sceneDir_);
            built = builder.build(o.scene, name);
            faults = builder.faults();
        }
    } else {
        std::string path = sceneDir_ + "/" + name + ".json";
        std::error_code ec;
        bool nameable = !name.empty() && name.find_first_of("/\\") == std::string::npos;
        if (nameable && std::filesystem::exists(path, ec)) {
            built = buildSceneFile(engine_, path, name, faults);
        } else if (auto alias = aliases().find(name); followAlias && alias != aliases().end()) {
            // The inner call has already logged any failure and set lastError_, so a null result
            // is passed on as it is.
            auto scene = prepare(alias->second, false);
            if (scene) scene->content.name = name;
            return scene;
        } else {
            faults.push_back("no scene named " + describeJson(nlohmann::json(name)) + " (no file " + path + ")");
        }
    }
    if (!built) {
        lastError_ = faults.empty() ? "scene " + describeJson(nlohmann::json(name)) + " refused" : faults.front();
        engine_.log().error(lastError_);
        return nullptr;
    }
    lastError_.clear();
    return std::make_shared<BuiltScene>(std::move(*built));
}

void SceneManager::replaceWith(const std::string& name, BuiltScene& scene) {
    --inFlight_;
    loads_.push_back(name);
    engine_.replaceScene(std::move(scene.roots), std::move(scene.content));
    scene = {};
}

bool SceneManager::load(const std::string& name) {
    auto scene = prepare(name);
    if (!scene) return false;
    ++inFlight_;
    engine_.atEndOfFrame([this, name, scene] { replaceWith(name, *scene); });
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    auto scene = prepare(name);
    if (!scene) {
        // The caller gets an object even for a refused name and must check failed(), as isDone()
        // stays false.
        op->failed_ = true;
        return op;
    }
    ++inFlight_;
    pending_.push_back({op, std::move(scene), name, 0});
    return op;
}

void SceneManager::frameBegin() {
    for (size_t i = 0; i < pending_.size();) {
        Pending& p = pending_[i];
        ++p.frames;
        if (p.frames <= kRiseFrames) {
            // The first frame gives 0.45, the second 0.9.
            p.op->progress_ = kLoadedProgress * float(p.frames) / float(kRiseFrames);
            ++i;
            continue;
        }
        // Held at 0.9 through the last frame; this one ends with the new scene.
        engine_.atEndOfFrame([this, p] {
            replaceWith(p.name, *p.scene);
            p.op->progress_ = 1;
            p.op->done_ = true;
        });
        // The callback holds its own copy of p, so the entry can go. i stays put because the next
        // entry moves into this slot.
        pending_.erase(pending_.begin() + long(i));
    }
}

}  // namespace eng
