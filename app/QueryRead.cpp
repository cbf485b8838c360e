/*
 * Answers a parsed query with a JSON value or an error text read from the running engine.
 * readQuery hands the query to readSource, which picks a reader by source; a good result then goes
 * through applyAccessors, which walks the trailing indexes and members one by one. Component
 * members may take the same walk earlier, inside readMember, for the dotted part their type does
 * not read itself. Exceptions thrown while a source is read come back as errors too, and no state
 * is kept between queries.
 */
#include <cmath>

#include "app/Query.h"
#include "app/QuerySight.h"
#include "app/ValueText.h"
#include "platform/audio/SoundOutput.h"
#include "platform/core/Engine.h"
#include "platform/device/UrlOpener.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"
#include "platform/speech/Speech.h"
#include "platform/store/PrefStore.h"
#include "platform/uilayout/UiChecks.h"

namespace app {

namespace {

using eng::Engine;
using eng::GameObject;

QueryValue fail(std::string error) {
    QueryValue v;
    v.error = std::move(error);
    return v;
}

QueryValue found(json value) {
    QueryValue v;
    v.value = std::move(value);
    return v;
}

json vec(eng::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// Euler angles come back in [0, 360); a hair under 360 is 0 to whoever wrote the check.
json angles(eng::Vec3 e) {
    // The margin is a thousandth of a degree: 359.9995 reads as 0, while 359.99 stays as it is.
    auto wrap = [](float a) { return std::fabs(a - 360.0f) < 1e-3f ? 0.0f : a; };
    return vec({wrap(e.x), wrap(e.y), wrap(e.z)});
}

QueryValue readObjectProperty(const Query& q, GameObject* o, Engine& e) {
    const std::string& p = q.property;
    // Answered before the null check, since for this property a missing object is a plain false
    // and not an error.
    if (p == "exists") return found(json(o != nullptr));
    if (!o) return fail("no object at path " + inQuotes(q.path));
    const eng::Node& n = o->node();
    if (p == "active") return found(json(o->activeSelf()));
    if (p == "activeInHierarchy") return found(json(o->activeInHierarchy()));
    if (p == "position") return found(vec(n.position()));
    if (p == "localPosition") return found(vec(n.localPosition()));
    if (p == "rotation") return found(angles(n.eulerAngles()));
    if (p == "localRotation") return found(angles(n.localEulerAngles()));
    if (p == "scale") return found(vec(n.localScale()));
    if (p == "parent") return found(eng::refToJson(o->parent()));
    if (p == "tag") return found(json(o->tag()));
    if (p == "layer") return found(json(o->layer()));
    if (p == "inView" || p == "hiddenBy" || p == "underUi") return readSight(p, *o, e);
    // Every property not matched above lands here, so a new one needs its branch before this
    // point. Destroyed children can still be listed under their parent and are not counted.
    int live = 0;
    for (const GameObject* c : o->children())
        if (!c->destroyed()) ++live;
    return found(json(live));  // childCount
}

// A member of `c`: the whole text first (a clip player reads "clip.walk.speed" itself), then
// shorter dotted heads with the rest read inside the value ("record.name").
QueryValue readMember(const eng::TypeInfo& type, const eng::Component& c, const std::string& member) {
    std::string head = member;
    std::vector<Accessor> tail;
    for (;;) {
        // For "a.b.c" the type is asked for "a.b.c", then "a.b" with "c" left over, then "a" with
        // "b" and "c" left over. The first head it knows wins, even if the leftover part then
        // fails inside the value.
        if (std::optional<json> v = type.read(c, head)) return applyAccessors(std::move(*v), tail);
        size_t dot = head.rfind('.');
        if (dot == std::string::npos) break;
        // Heads lose their last part first, so each part goes in at the front to keep the tail in
        // reading order.
        tail.insert(tail.begin(), Accessor{std::nullopt, head.substr(dot + 1)});
        head.resize(dot);
    }
    return fail(type.name + " has no member " + inQuotes(member));
}

QueryValue readComponent(const Query& q, GameObject* o) {
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(q.type);
    if (!type) return fail("no component type " + inQuotes(q.type));
    // With no member the query asks whether the component is there: a missing object gives false,
    // but an unknown type has already failed above, so a misspelt type cannot pass as "absent".
    if (q.member.empty()) return found(json(o && o->getComponent(*type) != nullptr));
    if (!o) return fail("no object at path " + inQuotes(q.path));
    const eng::Component* c = o->getComponent(*type);
    if (!c) return fail("no " + q.type + " on " + inQuotes(q.path));
    return readMember(*type, *c, q.member);
}

QueryValue readStatic(const Query& q) {
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(q.type);
    if (!type) return fail("no type " + inQuotes(q.type));
    const eng::StaticInfo* s = type->findStatic(q.member);
    if (!s) return fail(q.type + " publishes no static " + inQuotes(q.member));
    return found(s->get());
}

// A key the store does not hold reads as JSON null, not as an error, so a check can expect its
// absence.
json readPref(const eng::PrefStore& store, const std::string& key) {
    json all = store.entries();
    auto it = all.find(key);
    return it == all.end() ? json() : *it;
}

json readSounds(Engine& e) {
    // Starts as an array so that a run without sounds reads as an empty list and not as null.
    json out = json::array();
    // What the headless backends recorded; a run on real backends records nothing.
    if (auto* sounds = e.service<eng::SoundOutput>().headless())
        for (const auto& s : sounds->recorded())
            out.push_back(
                {{"clip", s.clip}, {"volumeScale", s.volumeScale}, {"volume", s.volume}, {"source", s.source}});
    return out;
}

// An utterance without a voice still gets a "voice" entry, holding null, so that an accessor
// reaching for it finds the member instead of failing.
json readSpeech(Engine& e) {
    json out = json::array();
    if (auto* speech = e.service<eng::Speech>().headless())
        for (const auto& u : speech->recorded())
            out.push_back({{"text", u.text},
                           {"voice", u.voice ? json(*u.voice) : json()},
                           {"rate", u.rate},
                           {"pitch", u.pitch},
                           {"volume", u.volume}});
    return out;
}

QueryValue readSource(const Query& q, Engine& e) {
    using S = Query::Source;
    switch (q.source) {
        case S::Pref:
            return found(readPref(e.store(), q.name));
        case S::Time:
            if (q.name == "scale") return found(json(e.timeScale()));
            if (q.name == "time") return found(json(e.time().time));
            // Any name other than "scale" and "time" reads as the frame number.
            return found(json(e.time().frame));
        case S::Audio:
            return found(json(e.masterVolume()));
        case S::Static:
            return readStatic(q);
        case S::Log: {
            json out = json::array();
            for (const auto& l : e.log().lines()) out.push_back(l.text);
            QueryValue v = found(std::move(out));
            // Marks the value as log lines. The mark lasts only for a query without accessors,
            // because applyAccessors builds a new result that does not carry it.
            v.lines = true;
            return v;
        }
        case S::Sounds:
            return found(readSounds(e));
        case S::Scene: {
            auto& scenes = e.service<eng::SceneManager>();
            return found(q.name == "name" ? json(scenes.currentName()) : json(scenes.loads()));
        }
        case S::Speech:
            return found(readSpeech(e));
        case S::Urls:
            if (auto* urls = e.service<eng::UrlOpener>().headless()) return found(json(urls->recorded()));
            return found(json::array());
        case S::Physics:
            return found(vec(e.service<eng::Physics>().gravity()));
        case S::Ui:
            return found(json(q.name == "covered" ? eng::coveredPaths(e) : eng::overflowPaths(e)));
        case S::Object: {
            // May be null; both readers take that and decide for themselves whether it is an
            // answer or an error.
            GameObject* o = e.find(q.path);
            return q.property.empty() ? readComponent(q, o) : readObjectProperty(q, o, e);
        }
    }
    return fail("unknown query " + inQuotes(q.text));
}

}  // namespace

QueryValue applyAccessors(json value, const std::vector<Accessor>& accessors) {
    for (const Accessor& a : accessors) {
        if (a.index) {
            if (!value.is_array())
                return fail("cannot index " + std::string(value.type_name()) + " with [" + std::to_string(*a.index) +
                            "]");
            // Negative indexes count from the end: with 3 elements, -1 becomes 2 and -3 becomes 0,
            // while -4 becomes -1 and is refused, as is 3.
            long n = long(value.size());
            long i = *a.index < 0 ? n + *a.index : *a.index;
            if (i < 0 || i >= n)
                return fail("index [" + std::to_string(*a.index) + "] out of range (" + std::to_string(n) +
                            " elements)");
            // The element is copied out before the assignment, since the value being replaced is
            // the one that owns it.
            value = json(value[size_t(i)]);
        } else {
            // Checked first because a member that is there but null is a valid result, and only a
            // missing one is an error.
            if (!value.is_object() || !value.contains(a.member))
                return fail("no member " + inQuotes(a.member) + " in " + std::string(value.type_name()));
            value = json(value[a.member]);
        }
    }
    return found(std::move(value));
}

QueryValue readQuery(const Query& q, Engine& engine) {
    QueryValue v;
    try {
        v = readSource(q, engine);
    } catch (const std::exception& e) {
        // A getter of the component's own gave way: the check fails with its reason.
        return fail(std::string("reading failed: ") + e.what());
    }
    // A failed read returns here with its own reason, before an accessor could hide it behind a
    // complaint about an empty value.
    if (!v.ok() || q.accessors.empty()) return v;
    return applyAccessors(std::move(v.value), q.accessors);
}

}  // namespace app
