#pragma once
// Records what the player does, frame by frame, as a scenario file that replays the session:
// the held axes and keys (read from the engine's input at the start of every frame), button
// clicks and pointer drags (as the UI delivers them), with the seed and the store's contents
// at the start. The file ends by checking where the session ended (scene, frame, store, the
// player's position), so that a replay that drifts fails. Clicks and drags count as made
// between frames, so the window hands its events over before it runs the frame. The replay
// needs the same frame time every frame; a session whose frames vary is told in the log.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/UiWatch.h"

namespace app {

class Recorder final : public eng::EngineSystem, public eng::UiWatcher {
public:
    struct Start {
        std::string scene;  // the first scene loaded
        uint64_t seed;
        double frameTime;
    };
    // Takes the store's contents now: make it before the first scene loads.
    Recorder(eng::Engine& engine, Start start);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    nlohmann::ordered_json scenario() const;
    // The session so far, whole or not at all (the file before stays as it was); throws
    // std::runtime_error naming the file and the reason when it cannot be written.
    void save(const std::string& path) const;

    void frameBegin() override;
    void clicked(eng::GameObject& button) override;
    void pointer(eng::GameObject& target, eng::PointerPhase phase, const eng::PointerEvent& event) override;

private:
    // Steps for whatever input changed since it was last looked at.
    void catchUpInput();
    void addStep(nlohmann::ordered_json step);

    eng::Engine& engine_;
    Start start_;
    nlohmann::ordered_json prefs_;
    nlohmann::ordered_json steps_ = nlohmann::ordered_json::array();
    long frames_ = 0;  // run since the last step
    bool toldFrameTime_ = false;
    // The input as the steps so far leave it.
    std::map<std::string, float> stick_, keyboard_;
    std::set<std::string> held_;
    std::set<std::string> pressesSeen_;  // of this frame's presses
};

}  // namespace app
