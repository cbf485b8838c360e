// The "assets" of a scene file: clips, materials, sprites, controllers, curves, timelines.
#include "platform/scene/SceneBuilder.h"

namespace eng {

namespace {

struct AssetKind {
    std::string_view plural, kind;
};
constexpr AssetKind kKinds[] = {{"clips", "clip"},     {"materials", "material"},
                                {"sprites", "sprite"}, {"controllers", "controller"},
                                {"curves", "curve"},   {"timelines", "timeline"}};

}  // namespace

void SceneBuilder::readAssets(const json& assets) {
    if (!assets.is_object()) {
        fault("/assets", "expected an object of assets by kind, got " + describeJson(assets));
        return;
    }
    for (auto it = assets.begin(); it != assets.end(); ++it) {
        std::string path = "/assets/" + pointerToken(it.key());
        const AssetKind* kind = nullptr;
        for (const auto& k : kKinds)
            if (k.plural == it.key()) kind = &k;
        if (!kind) {
            fault(path, "unknown asset kind " + quoted(it.key()) +
                            " (clips, materials, sprites, controllers, curves, timelines)");
            continue;
        }
        if (!it->is_object()) {
            fault(path, "expected an object of " + std::string(kind->plural) + " by name, got " + describeJson(*it));
            continue;
        }
        for (auto a = it->begin(); a != it->end(); ++a)
            readAsset(kind->kind, a.key(), *a, path + "/" + pointerToken(a.key()));
    }
}

void SceneBuilder::readAsset(std::string_view kind, const std::string& name, const json& j, const std::string& path) {
    const Resolver& r = *lookup_;
    auto expectObject = [&](const char* shape) {
        if (j.is_object()) return true;
        fault(path, std::string("expected ") + shape + ", got " + describeJson(j));
        return false;
    };
    auto nonNegative = [&](auto& value, const json& v) {
        ValueTraits<std::decay_t<decltype(value)>>::fromJson(value, v, r);
        if (value < 0) throw ValueError("expected a length of time, at least 0, got " + describeJson(v));
    };

    std::shared_ptr<Asset> asset;
    if (kind == AudioClip::kKind) {
        auto clip = std::make_shared<AudioClip>();
        asset = clip;
        if (expectObject("a clip {\"length\", \"file\"}")) {
            allowKeys(j, path, {"length", "file"});
            if (auto v = j.find("length"); v != j.end())
                attempt(path + "/length", [&] { nonNegative(clip->length, *v); });
            if (auto v = j.find("file"); v != j.end())
                attempt(path + "/file", [&] { ValueTraits<std::string>::fromJson(clip->file, *v, r); });
        }
    } else if (kind == Material::kKind) {
        auto material = std::make_shared<Material>();
        asset = material;
        if (expectObject("a material {\"color\", \"emissive\"}")) {
            allowKeys(j, path, {"color", "emissive"});
            if (auto v = j.find("color"); v != j.end())
                attempt(path + "/color", [&] { ValueTraits<Color>::fromJson(material->color, *v, r); });
            if (auto v = j.find("emissive"); v != j.end())
                attempt(path + "/emissive", [&] { ValueTraits<bool>::fromJson(material->emissive, *v, r); });
        }
    } else if (kind == Sprite::kKind || kind == AnimatorController::kKind) {
        if (kind == Sprite::kKind)
            asset = std::make_shared<Sprite>();
        else
            asset = std::make_shared<AnimatorController>();
        if (expectObject("an object {}")) allowKeys(j, path, {});
    } else if (kind == Curve::kKind) {
        auto curve = std::make_shared<Curve>();
        asset = curve;
        if (!j.is_array()) {
            fault(path, "expected keys [[time, value], ...], got " + describeJson(j));
        } else {
            for (size_t i = 0; i < j.size(); ++i) {
                std::string at = path + "/" + std::to_string(i);
                const json& key = j[i];
                if (!key.is_array() || key.size() != 2) {
                    fault(at, "expected a key [time, value], got " + describeJson(key));
                    continue;
                }
                float t = 0, v = 0;
                if (!attempt(at + "/0", [&] { ValueTraits<float>::fromJson(t, key[0], r); }) ||
                    !attempt(at + "/1", [&] { ValueTraits<float>::fromJson(v, key[1], r); }))
                    continue;
                if (!curve->keys.empty() && t < curve->keys.back().first) {
                    fault(at + "/0", "keys must be in time order, got " + describeJson(key[0]) + " after " +
                                         describeJson(json(curve->keys.back().first)));
                    continue;
                }
                curve->keys.emplace_back(t, v);
            }
        }
    } else {
        auto timeline = std::make_shared<TimelineAsset>();
        asset = timeline;
        if (expectObject("a timeline {\"duration\", \"tracks\"}")) {
            allowKeys(j, path, {"duration", "tracks"});
            if (auto v = j.find("duration"); v != j.end())
                attempt(path + "/duration", [&] { nonNegative(timeline->duration, *v); });
            if (auto v = j.find("tracks"); v != j.end()) {
                // Tracks name objects: read once every object exists.
                if (v->is_array())
                    trackWork_.push_back({timeline, &*v, path + "/tracks"});
                else
                    fault(path + "/tracks", "expected an array of tracks, got " + describeJson(*v));
            }
        }
    }
    asset->name = name;
    scene_.content.assets[std::string(kind) + ":" + name] = std::move(asset);
}

void SceneBuilder::fillTimeline(const TrackWork& work) {
    const Resolver& r = *lookup_;
    const json& tracks = *work.tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        std::string at = work.path + "/" + std::to_string(i);
        const json& t = tracks[i];
        auto number = [&](const char* key, double& out) {
            auto v = t.find(key);
            if (v == t.end())
                fault(at, std::string("missing \"") + key + "\"");
            else
                attempt(at + "/" + key, [&] { ValueTraits<double>::fromJson(out, *v, r); });
        };
        if (t.is_object() && t.contains("object")) {
            allowKeys(t, at, {"object", "from", "to"});
            TimelineAsset::Activation a;
            attempt(at + "/object", [&] {
                GameObject* o = resolveObjectPath(t.at("object"), r);
                if (!o) throw ValueError("expected a path, got null");
                a.object = o;
            });
            number("from", a.from);
            number("to", a.to);
            work.timeline->activations.push_back(a);
        } else if (t.is_object() && t.contains("at")) {
            allowKeys(t, at, {"at", "target", "call", "arg"});
            TimelineAsset::Call c;
            number("at", c.at);
            attempt(at, [&] { c.call = parseSceneCall(t, r); });
            work.timeline->calls.push_back(std::move(c));
        } else {
            fault(at,
                  "expected an activation track {\"object\", \"from\", \"to\"} or a call track "
                  "{\"at\", \"target\", \"call\", \"arg\"}, got " +
                      describeJson(t));
        }
    }
}

}  // namespace eng
