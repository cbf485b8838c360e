/*
 * Carries out the scenario steps that act on the scene: calling operations, writing values,
 * clicking buttons, placing objects and loading scenes. Names are looked up first, and one that
 * fits nothing fails the step with a message that starts with the step's own description.
 * Operation calls and writes to statics, objects and components then go through intoComponent,
 * which hands back a value that does not fit as text for that same failure. A failure is only
 * reported, so the steps with several entries go on to the next one.
 */
#include "app/Steps.h"
#include "app/ValueText.h"
#include "platform/core/CallTarget.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"

namespace app {

void StepRunner::operator()(const step::Call& s) {
    std::string what = "call " + s.name + " on " + inQuotes(s.on);
    eng::GameObject* o = object(what, s.on);
    if (!o) return;
    eng::CallTarget t = eng::findCall(*o, s.call, s.arg, eng::sceneResolver());
    const std::string& typeName = s.call.type;
    // The lookup tells exactly what was missing, and each case words its own failure; only Nothing
    // goes on to the invocation below.
    switch (t.missing) {
        case eng::CallMissing::Type:
            return fail(what + ": no component type " + inQuotes(typeName));
        case eng::CallMissing::Component:
            return fail(what + ": no " + typeName + " on " + inQuotes(s.on));
        case eng::CallMissing::Operation:
        case eng::CallMissing::Overload:
            // For an object type both a wrong name and a wrong argument get the list of what it
            // does offer, so this test comes before the two are told apart.
            if (eng::isObjectType(*t.type))
                return fail(what + ": " + typeName + " has only " + eng::describeOps(*t.type));
            if (t.missing == eng::CallMissing::Operation)
                return fail(what + ": " + typeName + " has no operation " + inQuotes(s.call.operation));
            return fail(what + ": " + s.name + " does not take " + formatValue(s.arg));
        case eng::CallMissing::ArgObject:
            return fail(what + ": no object at path " + inQuotes(s.arg.get<std::string>()));
        case eng::CallMissing::Nothing:
            break;
    }
    // An empty result means only that the argument fitted: any other exception from the operation
    // is logged against the component and does not fail the step here.
    auto bad = intoComponent(t.component, "scenario call " + s.name, [&] { t.invoke(s.arg, eng::sceneResolver()); });
    if (bad) fail(what + ": " + *bad);
}

void StepRunner::operator()(const step::Set& s) {
    for (const auto& e : s.entries) setOne(e.target, e.value);
}

void StepRunner::setOne(const Query& target, const json& value) {
    std::string what = "set " + target.text;
    using S = Query::Source;
    // The first four sources need no object and return from inside the switch; the rest fall
    // through to the path lookup below.
    switch (target.source) {
        case S::Pref:
            if (value.is_string())
                engine_.store().setString(target.name, value.get<std::string>());
            else
                engine_.store().setInt(target.name, value.get<int>());
            return;
        case S::Time:
        case S::Audio:
            // Checked before the conversion, so that text or a list fails the step with a message
            // instead of throwing from get.
            if (!value.is_number()) return fail(what + ": expected a number, got " + formatValue(value));
            if (target.source == S::Time)
                engine_.setTimeScale(value.get<float>());
            else
                engine_.setMasterVolume(value.get<float>());
            return;
        case S::Static: {
            const eng::TypeInfo* type = eng::TypeRegistry::instance().find(target.type);
            // An unknown type and an unknown member end in the same message, since both leave this
            // null.
            const eng::StaticInfo* st = type ? type->findStatic(target.member) : nullptr;
            if (!st) return fail(what + ": no published static " + inQuotes(target.type + "." + target.member));
            if (!st->set) return fail(what + ": read-only");
            // A static belongs to no object, so there is no component to name at the fault
            // boundary.
            auto bad = intoComponent(nullptr, what, [&] { st->set(value, eng::sceneResolver()); });
            if (bad) fail(what + ": " + *bad);
            return;
        }
        default:
            break;
    }

    eng::GameObject* o = object(what, target.path);
    if (!o) return;
    // A property is a value of the object itself; without one, the target is a member of a
    // component on it.
    if (!target.property.empty()) {
        // The object's own values, written as a scene file writes them.
        auto bad = intoComponent(nullptr, what, [&] {
            const std::string& p = target.property;
            const eng::Resolver& r = eng::sceneResolver();
            eng::Node& n = o->node();
            eng::Vec3 v;
            if (p == "active") {
                bool b;
                eng::ValueTraits<bool>::fromJson(b, value, r);
                o->setActive(b);
            } else if (p == "tag") {
                std::string t;
                eng::ValueTraits<std::string>::fromJson(t, value, r);
                o->setTag(t);
            } else if (p == "layer") {
                int l;
                eng::ValueTraits<int>::fromJson(l, value, r);
                // Thrown inside intoComponent, so a layer of 32 becomes a failure of this step and
                // the object keeps its old layer.
                if (l < 0 || l > 31) throw eng::ValueError("expected a layer 0..31, got " + value.dump());
                o->setLayer(l);
            } else {
                // Every property left is a vector, read once here. The last branch takes any
                // remaining name as the local scale, so a new property needs its own branch before
                // it.
                eng::ValueTraits<eng::Vec3>::fromJson(v, value, r);
                if (p == "position")
                    n.setPosition(v);
                else if (p == "localPosition")
                    n.setLocalPosition(v);
                else if (p == "rotation")
                    n.setEulerAngles(v);
                else if (p == "localRotation")
                    n.setLocalEulerAngles(v);
                else
                    n.setLocalScale(v);
            }
        });
        if (bad) fail(what + ": " + *bad);
        return;
    }
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(target.type);
    if (!type) return fail(what + ": no component type " + inQuotes(target.type));
    eng::Component* c = o->getComponent(*type);
    if (!c) return fail(what + ": no " + target.type + " on " + inQuotes(target.path));
    const eng::FieldInfo* f = type->field(target.member);
    if (f && !f->set) return fail(what + ": read-only");
    // Turns false only when the type has no such field and its writeMember is absent or refuses
    // the name. It stays true if the write throws, so a bad value is not also told as a missing
    // field.
    bool taken = true;
    auto bad = intoComponent(c, what, [&] {
        if (f)
            f->set(*c, value, eng::sceneResolver());
        else
            taken = type->writeMember && type->writeMember(*c, target.member, value, eng::sceneResolver());
    });
    if (bad)
        fail(what + ": " + *bad);
    else if (!taken)
        fail(what + ": " + target.type + " has no field " + inQuotes(target.member));
}

void StepRunner::operator()(const step::Click& s) {
    eng::GameObject* o = object("click " + inQuotes(s.path), s.path);
    if (!o) return;
    // An empty reason means the click went through.
    std::string reason = eng::clickButton(*o);
    if (!reason.empty()) fail("click " + inQuotes(s.path) + ": " + reason);
}

void StepRunner::operator()(const step::Move& s) {
    for (const auto& [path, to] : s.to) {
        eng::GameObject* o = object("move " + inQuotes(path), path);
        // A path that finds nothing fails the step, but the other objects are still moved.
        if (o) o->node().setPosition(to);
    }
}

// Blocking: after the step the new scene is live.
void StepRunner::operator()(const step::Load& s) {
    auto& scenes = engine_.service<eng::SceneManager>();
    if (!scenes.load(s.name)) return fail("load " + inQuotes(s.name) + ": " + scenes.lastError());
    // This step runs no frame of its own, so the end-of-frame work is flushed here, before the
    // next step.
    engine_.flushEndOfFrame();
}

}  // namespace app
