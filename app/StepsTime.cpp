/*
 * Dispatches each scenario step to the overload for its kind, and carries out the kinds that pass
 * time or read values. Checks go through readQuery and then matches, and end as a pass or a failed
 * line in the report. The helpers at the end serve the other kinds of step.
 */
#include "app/Steps.h"
#include "app/ValueText.h"

namespace app {

void StepRunner::run(const Step& s) {
    // Set before the visit, as the report lines take the step's number from here.
    index_ = s.index;
    std::visit(*this, s.action);
}

void StepRunner::operator()(const step::Frames& s) { runFrames(s.count); }

void StepRunner::runFrames(long n) {
    for (long i = 0; i < n; ++i) {
        if (frames_)
            frames_->runFrame(engine_, float(scenario_.frameTime));
        else
            engine_.runFrame(float(scenario_.frameTime));
    }
}

void StepRunner::operator()(const step::Expect& s) {
    for (const Check& c : s.checks) {
        // A failed check does not stop the loop, so one step can report several failures; a query
        // that cannot be read fails with its error as the found value.
        QueryValue v = readQuery(c.query, engine_);
        if (v.ok() && matches(c.matcher, v.value, s.tolerance, v.lines)) {
            report_.passed();
            continue;
        }
        report_.failed(checkLine(scenario_.file, index_, c.query.text, describeExpected(c.matcher, v.lines),
                                 v.ok() ? describeFound(c.matcher, v.value) : v.error));
    }
}

void StepRunner::operator()(const step::Until& s) {
    long limit = s.frames;
    std::string unmet;
    for (long frame = 0;; ++frame) {
        // Checked after each frame; a zero wait is checked once, now.
        if (limit > 0) runFrames(1);
        // Cleared on each pass: all checks must hold after the same frame, and the failure tells
        // only of the last one.
        unmet.clear();
        for (const Check& c : s.checks) {
            QueryValue v = readQuery(c.query, engine_);
            if (v.ok() && matches(c.matcher, v.value, s.tolerance, v.lines)) continue;
            if (!unmet.empty()) unmet += "; ";
            unmet += c.query.text + ": expected " + describeExpected(c.matcher, v.lines) + ", found " +
                     (v.ok() ? describeFound(c.matcher, v.value) : v.error);
        }
        if (unmet.empty()) {
            report_.passed();
            return;
        }
        // With a limit of 3, passes 0, 1 and 2 each run a frame and check, then 2 + 1 >= 3 ends
        // the wait; with 0, the single check runs no frame.
        if (frame + 1 >= limit) break;
    }
    report_.failed(stepLine(scenario_.file, index_, "not within " + formatValue(s.within) + " s: " + unmet));
}

void StepRunner::operator()(const step::Print& s) {
    for (const Query& q : s.queries) {
        QueryValue v = readQuery(q, engine_);
        // A query that cannot be read prints its error and does not fail the step.
        report_.printed(
            stepLine(scenario_.file, index_, q.text + " = " + (v.ok() ? formatValue(v.value, 2000) : v.error)));
    }
}

void StepRunner::fail(const std::string& message) { report_.failed(stepLine(scenario_.file, index_, message)); }

eng::GameObject* StepRunner::object(const std::string& what, const std::string& path) {
    eng::GameObject* o = engine_.find(path);
    if (!o) fail(what + ": no object at path " + json(path).dump());
    return o;
}

}  // namespace app
