#pragma once
// Loading scenes by name. A scene comes from an override (an inline scene or a file, as
// scenario files give them) or else from `<sceneDir>/<name>.json`. The new scene is made
// detached when the load is asked for, so a refused file changes nothing, and replaces the
// current one at the end of the frame (between frames, the caller flushes the end of frame).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/scene/SceneBuilder.h"

namespace eng {

// An asynchronous load: progress rises over two frames to 0.9, holds there for a frame, and
// the load is done as the scene is replaced at the end of the next.
class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // The scene could not be loaded: it never gets done, and the current scene stays.
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager final : public EngineSystem {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void setSceneDir(std::string dir) { sceneDir_ = std::move(dir); }
    const std::string& sceneDir() const { return sceneDir_; }
    // An inline scene from `sourceFile` (a scenario file): its faults read
    // "<sourceFile>: /scenes/<name>/objects/...".
    void addOverride(std::string name, nlohmann::json inlineScene, std::string sourceFile);
    void addOverrideFile(std::string name, std::string path);

    // False (and the error logged) when no scene has that name or its file is refused. A load
    // name holds no control characters: it names a file, and a NUL would cut that name short.
    bool load(const std::string& name);
    std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);

    // A load was asked for and its scene has not replaced the current one yet.
    bool loadInFlight() const { return inFlight_ > 0; }
    // The scene the latest asynchronous load under way brings; empty when none is.
    std::string loadingName() const { return pending_.empty() ? std::string() : pending_.back().name; }

    // Every load name that loaded, in order.
    const std::vector<std::string>& loads() const { return loads_; }
    // A long run that reads no history (a soak) keeps it from growing without end.
    void clearLoads() { loads_.clear(); }
    const std::string& currentName() const { return engine_.scene().name; }
    // The message of the last load that failed ("" after one that worked).
    const std::string& lastError() const { return lastError_; }

    void frameBegin() override;

private:
    struct Override {
        nlohmann::json scene;  // inline, when `path` is empty
        std::string sourceFile;
        std::string path;
    };
    struct Pending {
        std::shared_ptr<AsyncLoad> op;
        std::shared_ptr<BuiltScene> scene;
        std::string name;
        int frames = 0;
    };

    // An alias leads to its scene only, never to another alias.
    std::shared_ptr<BuiltScene> prepare(const std::string& name, bool followAlias = true);
    void replaceWith(const std::string& name, BuiltScene& scene);

    Engine& engine_;
    std::string sceneDir_ = "scenes";
    std::unordered_map<std::string, Override> overrides_;
    std::vector<Pending> pending_;
    std::vector<std::string> loads_;
    std::string lastError_;
    int inFlight_ = 0;  // loads accepted, not yet replaced
};

// Another load name for a scene, for every scene manager: loading `alias` loads the scene
// `scene` (its override, else its file) under the alias's name, unless an override or a file
// of the alias's own name is there. Returns true, so that a static can hold the registration.
bool addSceneAlias(std::string alias, std::string scene);

// Every fault of a scene file, one line each ("file: /json/path: message"); empty when it loads.
std::vector<std::string> checkSceneFile(const std::string& path);

}  // namespace eng
