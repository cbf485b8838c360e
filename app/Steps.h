#pragma once
// Runs the steps of a scenario on the live engine, reporting each check.
#include <optional>
#include <string>
#include <string_view>

#include "app/FrameStats.h"
#include "app/Report.h"
#include "app/ScenarioFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/ValueTraits.h"

namespace app {

class StepRunner {
public:
    // `frames`: where each frame's time is kept; nullptr when nobody asked.
    StepRunner(const Scenario& scenario, eng::Engine& engine, Report& report, FrameStats* frames = nullptr)
        : scenario_(scenario), engine_(engine), report_(report), frames_(frames) {}

    void run(const Step& step);

    // One overload per kind of step, each in the file for its kind:
    // StepsTime.cpp: frames and checks
    void operator()(const step::Frames& s);
    void operator()(const step::Expect& s);
    void operator()(const step::Until& s);
    void operator()(const step::Print& s);
    // StepsScene.cpp: operations, values, buttons, placement, scene loads
    void operator()(const step::Call& s);
    void operator()(const step::Set& s);
    void operator()(const step::Click& s);
    void operator()(const step::Move& s);
    void operator()(const step::Load& s);
    // StepsInput.cpp: input, contacts, pointer drags
    void operator()(const step::Axes& s);
    void operator()(const step::Key& s);
    void operator()(const step::Contact& s);
    void operator()(const step::Collide& s);
    void operator()(const step::Overlap2D& s);
    void operator()(const step::Drag& s);

private:
    void runFrames(long n);
    void setOne(const Query& target, const json& value);

    // Fails the step under way.
    void fail(const std::string& message);
    // The object at `path`, or nullptr after failing the step with `what` and the path.
    eng::GameObject* object(const std::string& what, const std::string& path);

    const Scenario& scenario_;
    eng::Engine& engine_;
    Report& report_;
    FrameStats* frames_;
    size_t index_ = 0;     // of the step under way
    eng::Vec2 pointer_{};  // where the pointer is during a drag
};

// Runs a call into a component at the fault boundary: a value from the file that does not fit
// fails the step (returned), any other failure is the component's own and is logged, as in play.
template <class F>
std::optional<std::string> intoComponent(const eng::Component* c, std::string_view step, F&& fn) {
    std::optional<std::string> bad;
    eng::guarded(c, step, [&] {
        try {
            fn();
        } catch (const eng::ValueError& e) {
            bad = std::string(e.what()) + (e.where.empty() ? "" : " (at " + e.where + ")");
        }
    });
    return bad;
}

}  // namespace app
