#pragma once
// Runs the steps of a scenario on the live engine, reporting each check.
#include <optional>
#include <string>
#include <string_view>

#include "app/Report.h"
#include "app/ScenarioFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/ValueTraits.h"

namespace app {

class StepRunner {
public:
    StepRunner(const Scenario& scenario, eng::Engine& engine, Report& report)
        : scenario_(scenario), engine_(engine), report_(report) {}

    void run(const Step& step);

private:
    // StepsTime.cpp: frames and checks
    void runFrames(long n);
    void expect(const Step& s);
    void until(const Step& s);
    void print(const Step& s);
    // StepsScene.cpp: operations, values, buttons, placement, scene loads
    void call(const Step& s);
    void set(const Step& s);
    void setOne(const Step& s, const Query& target, const json& value);
    void click(const Step& s);
    void move(const Step& s);
    void load(const Step& s);
    // StepsInput.cpp: input, contacts, pointer drags
    void axes(const Step& s);
    void contact(const Step& s);
    void collide(const Step& s);
    void overlap2d(const Step& s);
    void drag(const Step& s);

    void fail(const Step& s, const std::string& message);
    // The object at `path`, or nullptr after failing the step with `what` and the path.
    eng::GameObject* object(const Step& s, const std::string& what, const std::string& path);

    const Scenario& scenario_;
    eng::Engine& engine_;
    Report& report_;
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
