/*
 * Reads a timeline asset from JSON in two stages. The first takes the duration as the asset is
 * loaded; the second, deferred until the scene's objects exist, turns each entry of the track
 * array into an activation or a call. Problems are reported with the JSON path of the entry they
 * concern.
 */
#include "platform/timeline/TimelineAsset.h"

#include "platform/core/AssetKinds.h"

namespace eng {

namespace {

using json = nlohmann::json;

void readTracks(AssetReading& in, TimelineAsset& timeline, const json& tracks, const std::string& path) {
    const Resolver& r = in.resolver();
    for (size_t i = 0; i < tracks.size(); ++i) {
        std::string at = path + "/" + std::to_string(i);
        const json& t = tracks[i];
        auto number = [&](const char* key, double& out) {
            auto v = t.find(key);
            if (v == t.end())
                in.fault(at, std::string("missing \"") + key + "\"");
            else
                in.attempt(at + "/" + key, [&] { ValueTraits<double>::fromJson(out, *v, r); });
        };
        // The keys decide the kind: an entry with "object" is read as an activation even if it
        // also has "at", which is then a key outside the allowed list.
        if (t.is_object() && t.contains("object")) {
            in.allowKeys(t, at, {"object", "from", "to"});
            TimelineAsset::Activation a;
            in.attempt(at + "/object", [&] {
                GameObject* o = resolveObjectPath(t.at("object"), r);
                if (!o) throw ValueError("expected a path, got null");
                a.object = o;
            });
            // A bound that is missing keeps its default of 0; with both missing the span is [0,
            // 0), which contains no time.
            number("from", a.from);
            number("to", a.to);
            timeline.activations.push_back(a);
        } else if (t.is_object() && t.contains("at")) {
            in.allowKeys(t, at, {"at", "target", "call", "arg"});
            TimelineAsset::Call c;
            number("at", c.at);
            // parseSceneCall is handed the whole entry, so its errors are filed under the entry
            // and not under one key.
            in.attempt(at, [&] { c.call = parseSceneCall(t, r); });
            timeline.calls.push_back(std::move(c));
        } else {
            in.fault(at,
                     "expected an activation track {\"object\", \"from\", \"to\"} or a call track "
                     "{\"at\", \"target\", \"call\", \"arg\"}, got " +
                         describeJson(t));
        }
    }
}

std::shared_ptr<Asset> readTimeline(AssetReading& in, const json& j, const std::string& path) {
    auto timeline = std::make_shared<TimelineAsset>();
    if (in.expectObject(j, path, "a timeline {\"duration\", \"tracks\"}")) {
        in.allowKeys(j, path, {"duration", "tracks"});
        if (auto v = j.find("duration"); v != j.end())
            in.attempt(path + "/duration", [&] { in.readLength(timeline->duration, *v); });
        if (auto v = j.find("tracks"); v != j.end()) {
            // Tracks name objects: read once every object exists.
            if (v->is_array())
                in.afterObjects([timeline, tracks = &*v, at = path + "/tracks"](AssetReading& later) {
                    // The shared pointer keeps the asset alive until this runs, but tracks only
                    // points into the parsed document, which must therefore still exist by then.
                    readTracks(later, *timeline, *tracks, at);
                });
            else
                in.fault(path + "/tracks", "expected an array of tracks, got " + describeJson(*v));
        }
    }
    return timeline;
}

}  // namespace

ENG_ASSET_KIND(timeline, "timelines", TimelineAsset::kKind, 6, readTimeline);

}  // namespace eng
