/*
 * Advances named clips and blends their weights. Both play and crossFade go through start(), which
 * makes a clip current and picks its starting time; they differ in how they treat weights and the
 * other clips. onLateTick then moves the time of each playing clip, wraps or ends it, and applies
 * its fade. The table at the end gives scene data the same operations, and reaches single clip
 * settings through names such as clip.walk.speed.
 */
#include "platform/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

namespace {
// Slack in seconds for summed frame times: ten steps of 0.1 add up to slightly less than 1, yet
// must finish a clip of length 1.
constexpr double kTimeEpsilon = 1e-6;
constexpr float kWeightEpsilon = 1e-5f;

}  // namespace

// The result points into the vector, so it must not be kept across a change of the clip table.
ClipState* ClipSet::find(std::string_view name) {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const ClipState* ClipSet::find(std::string_view name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// Whether a clip plays, its weight and its fade are left out, so a table read back holds stopped
// clips.
json ValueTraits<ClipSet>::toJson(const ClipSet& v) {
    json out = json::object();
    for (const auto& c : v.clips)
        out[c.name] = {{"length", double(c.length)},
                       {"speed", double(c.speed)},
                       {"time", c.time},
                       {"wrap", ValueTraits<WrapMode>::toJson(c.wrap)}};
    return out;
}

void ValueTraits<ClipSet>::fromJson(ClipSet& v, const json& j, const Resolver& r) {
    if (!j.is_object()) throw ValueError("expected clips by name, {\"walk\": {\"length\": 1}}, got " + describeJson(j));
    // Built aside and moved into place at the end, so a fault in any clip leaves the old table as
    // it was.
    ClipSet out;
    for (const auto& [name, settings] : j.items()) {
        const std::string at = "/" + pointerToken(name);
        if (!settings.is_object())
            throw ValueError("expected {\"length\": seconds}, got " + describeJson(settings), at);
        ClipState c;
        c.name = name;
        if (!settings.contains("length")) throw ValueError("missing \"length\"", at);
        for (const auto& [key, value] : settings.items()) {
            try {
                if (key == "length")
                    ValueTraits<float>::fromJson(c.length, value, r);
                else if (key == "speed")
                    ValueTraits<float>::fromJson(c.speed, value, r);
                else if (key == "time")
                    ValueTraits<double>::fromJson(c.time, value, r);
                else if (key == "wrap")
                    ValueTraits<WrapMode>::fromJson(c.wrap, value, r);
                else
                    throw ValueError("unknown clip setting (length, speed, time, wrap)");
            } catch (ValueError& e) {
                // Puts the clip and setting in front of the inner location: a bad speed of walk is
                // reported at /walk/speed.
                throw ValueError(e.what(), at + "/" + pointerToken(key) + e.where);
            }
        }
        if (c.length < 0) throw ValueError("a clip length cannot be negative", at + "/length");
        out.clips.push_back(std::move(c));
    }
    v = std::move(out);
}

// ---------------------------------------------------------------- playback

ClipState& ClipPlayer::requireClip(std::string_view name) {
    ClipState* c = clips.find(name);
    if (!c) throwMissing("clip \"" + std::string(name) + "\" of ClipPlayer");
    return *c;
}

// The part play and crossFade share. A clip already playing keeps its time and weight; a stopped
// one resumes from its stored time unless it had finished.
ClipState& ClipPlayer::start(std::string_view name) {
    ClipState& c = requireClip(name);
    if (!c.playing) {
        // The end depends on direction: with length 2, a forward clip is finished at time 2 and
        // restarts at 0, while one at speed -1 is finished at 0 and restarts at 2. That also lets
        // a fresh backward clip begin at its end.
        bool finished =
            c.wrap == WrapMode::Once && (c.speed >= 0 ? c.time + kTimeEpsilon >= c.length : c.time <= kTimeEpsilon);
        if (finished) c.time = c.speed >= 0 ? 0 : c.length;
        c.playing = true;
        // crossFade grows the weight from here; play overwrites it with 1.
        c.weight = 0;
    }
    current_ = c.name;
    return c;
}

void ClipPlayer::play() {
    if (defaultClip.empty()) throwMissing("default clip of ClipPlayer");
    play(defaultClip);
}

void ClipPlayer::play(std::string_view name) {
    ClipState& target = start(name);
    // The others are cut off but not rewound, so a later play picks them up where they were.
    for (auto& c : clips.clips)
        if (&c != &target) c.playing = false;
    target.weight = 1;
    target.fadeRate = 0;
}

void ClipPlayer::crossFade(std::string_view name, float fadeSeconds) {
    // With no fade time the rate below would divide by zero or change sign.
    if (fadeSeconds <= 0) return play(name);
    ClipState& target = start(name);
    const float rate = 1.0f / fadeSeconds;
    // Each clip fades from the weight it has now. With a fade of 0.5 s the rate is 2 per second,
    // so a clip at weight 0.4 is gone after 0.2 s.
    for (auto& c : clips.clips)
        if (&c != &target && c.playing) c.fadeRate = -rate;
    target.fadeRate = rate;
}

// The current name stays, although nothing plays any more.
void ClipPlayer::stop() {
    for (auto& c : clips.clips) {
        c.playing = false;
        c.time = 0;
        c.weight = 0;
        c.fadeRate = 0;
    }
}

bool ClipPlayer::isPlaying() const {
    for (const auto& c : clips.clips)
        if (c.playing) return true;
    return false;
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const ClipState* c = clips.find(name);
    return c && c->playing;
}

void ClipPlayer::onActivate() {
    // A clip that is already playing is not replaced by the default one, and a missing default is
    // passed over here, whereas play() would throw.
    if (playAutomatically && !isPlaying() && !defaultClip.empty()) play();
}

void ClipPlayer::onLateTick() {
    const double dt = engine().time().deltaTime;
    for (auto& c : clips.clips) {
        if (!c.playing) continue;
        c.time += dt * c.speed;
        if (c.wrap == WrapMode::Loop) {
            // Keeps the time within the clip: with length 2, 2.5 becomes 0.5, and -0.5 becomes 1.5
            // through the next line. A length of zero skips fmod, which would give NaN.
            c.time = c.length > 0 ? std::fmod(c.time, double(c.length)) : 0;
            if (c.time < 0) c.time += c.length;
        } else if (c.speed >= 0 && c.time + kTimeEpsilon >= c.length) {
            // Set exactly to the end, where start() recognises the clip as finished.
            c.time = c.length;
            c.playing = false;
        } else if (c.speed < 0 && c.time <= kTimeEpsilon) {
            c.time = 0;
            c.playing = false;
        }
        // The fade still moves in the frame in which the clip ends, as the end check above does
        // not leave the loop.
        if (c.fadeRate != 0) {
            c.weight = std::clamp(c.weight + float(dt) * c.fadeRate, 0.0f, 1.0f);
            if (c.fadeRate > 0 && c.weight >= 1 - kWeightEpsilon) {
                c.weight = 1;
                c.fadeRate = 0;
            } else if (c.fadeRate < 0 && c.weight <= kWeightEpsilon) {
                c.weight = 0;
                // A clip that has faded out stops but keeps its time.
                c.playing = false;
                c.fadeRate = 0;
            }
        }
    }
}

// ---------------------------------------------------------------- tables

namespace {
// "clip.<name>.<setting>" -> the clip and the setting.
std::pair<std::string_view, std::string_view> splitClipMember(std::string_view member) {
    constexpr std::string_view prefix = "clip.";
    if (!member.starts_with(prefix)) return {};
    member.remove_prefix(prefix.size());
    // Splits at the last dot, so a clip name may hold dots itself: clip.walk.fast.speed gives
    // walk.fast and speed.
    auto dot = member.rfind('.');
    if (dot == std::string_view::npos) return {};
    return {member.substr(0, dot), member.substr(dot + 1)};
}
}  // namespace

ENG_DESCRIBE(ClipPlayer, t) {
    t.field("clips", &ClipPlayer::clips);
    t.field("defaultClip", &ClipPlayer::defaultClip);
    t.field("playAutomatically", &ClipPlayer::playAutomatically);
    t.property<std::string>("current", &ClipPlayer::current);
    t.property<bool>("isPlaying", [](const ClipPlayer& p) { return p.isPlaying(); });
    t.opFn("Play", [](ClipPlayer& p) { p.play(); });
    t.opFn<std::string>("Play", [](ClipPlayer& p, const std::string& name) { p.play(name); });
    // Table callers get the default fade of 0.3 s.
    t.opFn<std::string>("CrossFade", [](ClipPlayer& p, const std::string& name) { p.crossFade(name); });
    t.opFn("Stop", [](ClipPlayer& p) { p.stop(); });
    t.members(
        [](const Component& c, std::string_view member) -> std::optional<json> {
            auto [name, setting] = splitClipMember(member);
            const ClipState* clip = static_cast<const ClipPlayer&>(c).clips.find(name);
            if (!clip) return std::nullopt;
            if (setting == "speed") return json(double(clip->speed));
            if (setting == "time") return json(clip->time);
            if (setting == "wrap") return ValueTraits<WrapMode>::toJson(clip->wrap);
            if (setting == "length") return json(double(clip->length));
            if (setting == "playing") return json(clip->playing);
            return std::nullopt;
        },
        [](Component& c, std::string_view member, const json& value, const Resolver& r) {
            // Length and playing can be read through the getter above but not set here; false
            // tells the caller that nothing was written.
            auto [name, setting] = splitClipMember(member);
            ClipState* clip = static_cast<ClipPlayer&>(c).clips.find(name);
            if (!clip) return false;
            if (setting == "speed")
                ValueTraits<float>::fromJson(clip->speed, value, r);
            else if (setting == "time")
                ValueTraits<double>::fromJson(clip->time, value, r);
            else if (setting == "wrap")
                ValueTraits<WrapMode>::fromJson(clip->wrap, value, r);
            else
                return false;
            return true;
        });
}

}  // namespace eng
