/*
 * Turns a play session into a scenario by watching the engine's frames and the UI's events.
 * frameBegin, clicked and pointer each start with catchUpInput, which compares the engine's input
 * with the copy kept here and adds steps for the differences. addStep writes the frames run so far
 * ahead of each new step, so steps have to be added in the order things happened. scenario joins
 * them to the store's starting contents and ends with an expect step, and save writes the result.
 */
#include "app/Recorder.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/core/ObjectPath.h"
#include "platform/core/OutputFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"

namespace app {

using ojson = nlohmann::ordered_json;

namespace {

const char* phaseName(eng::PointerPhase phase) {
    switch (phase) {
        case eng::PointerPhase::Down:
            return "down";
        case eng::PointerPhase::BeginDrag:
            return "begin";
        case eng::PointerPhase::Drag:
            return "move";
        case eng::PointerPhase::EndDrag:
            return "end";
        case eng::PointerPhase::Drop:
            return "drop";
    }
    return "move";
}

// The axes that differ from what the steps hold, as one step's values; `recorded` catches up.
ojson changedAxes(const std::map<std::string, float>& now, std::map<std::string, float>& recorded) {
    ojson values = ojson::object();
    for (const auto& [name, value] : now) {
        auto it = recorded.find(name);
        // Compared exactly, so the smallest move is a step. An axis seen for the first time is
        // written even at 0: with x recorded at 0.5, a reading of x 0.5 and y 0 gives only y.
        if (it != recorded.end() && it->second == value) continue;
        values[name] = value;
        recorded[name] = value;
    }
    return values;
}

}  // namespace

Recorder::Recorder(eng::Engine& engine, Start start) : engine_(engine), start_(std::move(start)) {
    prefs_ = ojson(engine.store().entries());
    engine.addSystem(this);
    // Frames come through the engine's system list, clicks and drags through the watch. Both are
    // given this object's address and the destructor takes it back from both, so the engine must
    // outlive the recorder.
    engine.service<eng::UiWatch>().add(this);
}

Recorder::~Recorder() {
    engine_.removeSystem(this);
    engine_.service<eng::UiWatch>().remove(this);
}

void Recorder::addStep(ojson step) {
    // Three frames and then a click give a "frames" step of 3 followed by the click; two steps
    // with no frame between them get no "frames" step.
    if (frames_ > 0) steps_.push_back({{"frames", frames_}});
    frames_ = 0;
    steps_.push_back(std::move(step));
}

void Recorder::catchUpInput() {
    const eng::Input& in = engine_.input();
    if (ojson v = changedAxes(in.stickAxes(), stick_); !v.empty()) addStep({{"axes", v}, {"source", "stick"}});
    if (ojson v = changedAxes(in.keyboardAxes(), keyboard_); !v.empty()) addStep({{"axes", v}, {"source", "keyboard"}});
    // A key pressed and let go between two frames was still down for the frame that follows.
    for (const std::string& key : in.keysPressedThisFrame()) {
        // This method can run several times before one frame, once for each click or drag event,
        // and the same press is reported each time; only the first sighting counts.
        if (!pressesSeen_.insert(key).second) continue;
        // A new press of a key the steps still hold down means it was let go in between, so the
        // release is written first.
        if (held_.erase(key)) addStep({{"release", key}});
        addStep({{"press", key}});
        held_.insert(key);
    }
    for (auto it = held_.begin(); it != held_.end();) {
        if (in.key(*it)) {
            ++it;
            continue;
        }
        addStep({{"release", *it}});
        it = held_.erase(it);
    }
    // Picks up keys that are down without a press reported above; insert succeeds only for those
    // the steps do not hold yet.
    for (const std::string& key : in.heldKeys())
        if (held_.insert(key).second) addStep({{"press", key}});
}

void Recorder::frameBegin() {
    // Input goes in before this frame is counted, so the replay applies it ahead of the frame that
    // used it.
    catchUpInput();
    pressesSeen_.clear();  // the frame ends by forgetting them
    ++frames_;
    if (!toldFrameTime_ && std::fabs(engine_.time().unscaledDeltaTime - start_.frameTime) > 1e-6) {
        toldFrameTime_ = true;
        engine_.log().warning("recording: a frame of " + std::to_string(engine_.time().unscaledDeltaTime) +
                              " s; the replay runs every frame at " + std::to_string(start_.frameTime) + " s");
    }
}

void Recorder::clicked(eng::GameObject& button) {
    catchUpInput();
    addStep({{"click", eng::pathOf(&button)}});
}

void Recorder::pointer(eng::GameObject& target, eng::PointerPhase phase, const eng::PointerEvent& event) {
    catchUpInput();
    ojson step = {{"drag", phaseName(phase)}, {"on", eng::pathOf(&target)}};
    if (phase == eng::PointerPhase::Drag) step["delta"] = {event.delta.x, event.delta.y};
    if (phase == eng::PointerPhase::Drop) {
        // The input steps added above stay even when the drop itself is left out.
        if (!event.dragged) {
            engine_.log().warning("recording: a drop on " + eng::pathOf(&target) + " with nothing dragged is left out");
            return;
        }
        step["item"] = eng::pathOf(event.dragged);
    }
    addStep(std::move(step));
}

ojson Recorder::scenario() const {
    // Works on a copy and leaves the frame count alone, so the session can be saved midway and go
    // on recording.
    ojson steps = steps_;
    if (frames_ > 0) steps.push_back({{"frames", frames_}});
    ojson end = ojson::object();
    end["scene:name"] = engine_.service<eng::SceneManager>().currentName();
    end["time:frame"] = engine_.time().frame;
    // Kept in a variable because items() refers to it for the whole loop.
    const nlohmann::json stored = engine_.store().entries();
    for (const auto& [key, value] : stored.items()) end["pref:" + key] = value;
    // The players where they stood, each by a path that names it alone.
    for (eng::GameObject* o : engine_.findAllWithTag("Player")) {
        const std::string path = eng::pathOf(o);
        // If the path leads to another object, the replay would check the wrong one, so such a
        // player is skipped, as is an inactive one.
        if (!o->activeInHierarchy() || engine_.find(path) != o) continue;
        eng::Vec3 p = o->node().position();
        end[path + ":position"] = {p.x, p.y, p.z};
    }
    steps.push_back({{"expect", end}, {"tolerance", 1e-3}});

    ojson out;
    out["description"] = "a recorded session of puppy play";
    out["seed"] = start_.seed;
    // As short as it reads back the same: 0.02, not the float's 0.0199999995.
    char frameTime[32];
    std::snprintf(frameTime, sizeof frameTime, "%.7g", start_.frameTime);
    out["frameTime"] = std::stod(frameTime);
    out["prefs"] = prefs_;
    out["start"] = start_.scene;
    out["steps"] = std::move(steps);
    return out;
}

void Recorder::save(const std::string& path) const {
    try {
        eng::writeWholeFile(path, scenario().dump(2) + "\n");
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot write the recording to " + path + ": " + e.what());
    }
}

}  // namespace app
