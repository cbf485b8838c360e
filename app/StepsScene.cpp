#include "app/Steps.h"
#include "app/ValueText.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"

namespace app {

namespace {

std::string q(const std::string& s) { return json(s).dump(); }

}  // namespace

void StepRunner::call(const Step& s) {
    std::string name = s.body["call"].get<std::string>();
    std::string path = s.body["on"].get<std::string>();
    json arg = s.body.contains("arg") ? json(s.body["arg"]) : json();
    std::string what = "call " + name + " on " + q(path);
    auto dot = name.find('.');
    std::string typeName = name.substr(0, dot), opName = name.substr(dot + 1);

    eng::GameObject* o = object(s, what, path);
    if (!o) return;
    if (typeName == "GameObject") {
        if (opName != "SetActive" || !arg.is_boolean()) return fail(s, what + ": GameObject has only SetActive(bool)");
        o->setActive(arg.get<bool>());
        return;
    }
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(typeName);
    if (!type) return fail(s, what + ": no component type " + q(typeName));
    eng::Component* c = o->getComponent(*type);
    if (!c) return fail(s, what + ": no " + typeName + " on " + q(path));
    if (!type->hasOp(opName)) return fail(s, what + ": " + typeName + " has no operation " + q(opName));
    const eng::OpInfo* op = type->findOp(opName, arg);
    if (!op) return fail(s, what + ": " + name + " does not take " + formatValue(arg));
    if ((op->arg == eng::ArgKind::Object || op->arg == eng::ArgKind::Node) && !engine_.find(arg.get<std::string>()))
        return fail(s, what + ": no object at path " + q(arg.get<std::string>()));
    auto bad = intoComponent(c, "scenario call " + name, [&] { eng::callOperation(*c, opName, arg); });
    if (bad) fail(s, what + ": " + *bad);
}

void StepRunner::set(const Step& s) {
    size_t i = 0;
    for (const auto& [key, value] : s.body["set"].items()) setOne(s, s.queries[i++], json(value));
}

void StepRunner::setOne(const Step& s, const Query& target, const json& value) {
    std::string what = "set " + target.text;
    using S = Query::Source;
    switch (target.source) {
        case S::Pref:
            if (value.is_string())
                engine_.store().setString(target.name, value.get<std::string>());
            else
                engine_.store().setInt(target.name, value.get<int>());
            return;
        case S::Time:
        case S::Audio:
            if (!value.is_number()) return fail(s, what + ": expected a number, got " + formatValue(value));
            if (target.source == S::Time)
                engine_.setTimeScale(value.get<float>());
            else
                engine_.setMasterVolume(value.get<float>());
            return;
        case S::Static: {
            const eng::TypeInfo* type = eng::TypeRegistry::instance().find(target.type);
            const eng::StaticInfo* st = type ? type->findStatic(target.member) : nullptr;
            if (!st) return fail(s, what + ": no published static " + q(target.type + "." + target.member));
            if (!st->set) return fail(s, what + ": read-only");
            auto bad = intoComponent(nullptr, what, [&] { st->set(value, eng::sceneResolver()); });
            if (bad) fail(s, what + ": " + *bad);
            return;
        }
        default:
            break;
    }

    eng::GameObject* o = object(s, what, target.path);
    if (!o) return;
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
                if (l < 0 || l > 31) throw eng::ValueError("expected a layer 0..31, got " + value.dump());
                o->setLayer(l);
            } else {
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
        if (bad) fail(s, what + ": " + *bad);
        return;
    }
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(target.type);
    if (!type) return fail(s, what + ": no component type " + q(target.type));
    eng::Component* c = o->getComponent(*type);
    if (!c) return fail(s, what + ": no " + target.type + " on " + q(target.path));
    const eng::FieldInfo* f = type->field(target.member);
    if (f && !f->set) return fail(s, what + ": read-only");
    bool taken = true;
    auto bad = intoComponent(c, what, [&] {
        if (f)
            f->set(*c, value, eng::sceneResolver());
        else
            taken = type->writeMember && type->writeMember(*c, target.member, value, eng::sceneResolver());
    });
    if (bad)
        fail(s, what + ": " + *bad);
    else if (!taken)
        fail(s, what + ": " + target.type + " has no field " + q(target.member));
}

void StepRunner::click(const Step& s) {
    std::string path = s.body["click"].get<std::string>();
    eng::GameObject* o = object(s, "click " + q(path), path);
    if (!o) return;
    std::string reason = eng::clickButton(*o);
    if (!reason.empty()) fail(s, "click " + q(path) + ": " + reason);
}

void StepRunner::move(const Step& s) {
    for (const auto& [path, to] : s.body["move"].items()) {
        eng::GameObject* o = object(s, "move " + q(path), path);
        if (o) o->node().setPosition({to[0].get<float>(), to[1].get<float>(), to[2].get<float>()});
    }
}

// Blocking: after the step the new scene is live.
void StepRunner::load(const Step& s) {
    std::string name = s.body["load"].get<std::string>();
    auto& scenes = engine_.service<eng::SceneManager>();
    if (!scenes.load(name)) return fail(s, "load " + q(name) + ": " + scenes.lastError());
    engine_.flushEndOfFrame();
}

}  // namespace app
