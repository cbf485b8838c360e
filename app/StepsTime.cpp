#include "app/Steps.h"
#include "app/ValueText.h"

namespace app {

void StepRunner::run(const Step& s) {
    switch (s.verb) {
        case Verb::Frames:
            runFrames(s.body["frames"].get<long>());
            break;
        case Verb::Seconds:
            runFrames(framesFor(s.body["seconds"].get<double>(), scenario_.frameTime));
            break;
        case Verb::Until:
            until(s);
            break;
        case Verb::Expect:
            expect(s);
            break;
        case Verb::Print:
            print(s);
            break;
        case Verb::Call:
            call(s);
            break;
        case Verb::Set:
            set(s);
            break;
        case Verb::Click:
            click(s);
            break;
        case Verb::Move:
            move(s);
            break;
        case Verb::Load:
            load(s);
            break;
        case Verb::Axes:
            axes(s);
            break;
        case Verb::Press:
            engine_.input().press(s.body["press"].get<std::string>());
            break;
        case Verb::Release:
            engine_.input().release(s.body["release"].get<std::string>());
            break;
        case Verb::Contact:
            contact(s);
            break;
        case Verb::Collide:
            collide(s);
            break;
        case Verb::Overlap2D:
            overlap2d(s);
            break;
        case Verb::Drag:
            drag(s);
            break;
    }
}

void StepRunner::runFrames(long n) {
    for (long i = 0; i < n; ++i) engine_.runFrame(float(scenario_.frameTime));
}

void StepRunner::expect(const Step& s) {
    for (const Check& c : s.checks) {
        QueryValue v = readQuery(c.query, engine_);
        if (v.ok() && matches(c.matcher, v.value, s.tolerance, v.lines)) {
            report_.passed();
            continue;
        }
        report_.failed(checkLine(scenario_.file, s.index, c.query.text, describeExpected(c.matcher, v.lines),
                                 v.ok() ? describeFound(c.matcher, v.value) : v.error));
    }
}

void StepRunner::until(const Step& s) {
    double within = s.body["within"].get<double>();
    long limit = framesFor(within, scenario_.frameTime);
    std::string unmet;
    for (long frame = 0;; ++frame) {
        // Checked after each frame; a zero wait is checked once, now.
        if (limit > 0) runFrames(1);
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
        if (frame + 1 >= limit) break;
    }
    report_.failed(stepLine(scenario_.file, s.index, "not within " + formatValue(within) + " s: " + unmet));
}

void StepRunner::print(const Step& s) {
    for (const Query& q : s.queries) {
        QueryValue v = readQuery(q, engine_);
        report_.printed(
            stepLine(scenario_.file, s.index, q.text + " = " + (v.ok() ? formatValue(v.value, 2000) : v.error)));
    }
}

void StepRunner::fail(const Step& s, const std::string& message) {
    report_.failed(stepLine(scenario_.file, s.index, message));
}

eng::GameObject* StepRunner::object(const Step& s, const std::string& what, const std::string& path) {
    eng::GameObject* o = engine_.find(path);
    if (!o) fail(s, what + ": no object at path " + json(path).dump());
    return o;
}

}  // namespace app
