/*
 * Reads sound clips from game data, checking each setting and reporting faults with their path.
 * readClip takes the length first, then either a file name or a recipe; readRecipe hands each tone
 * to readTone along with that length, so that a tone's start can be checked against it. Settings
 * left out keep the defaults of their struct.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstdio>

#include "platform/core/AssetKinds.h"

namespace eng {

namespace {

constexpr float kHighestPitch = 20000;  // Hz: above it nobody hears the tone

void readNumber(AssetReading& in, const nlohmann::json& j, const std::string& path, float& out, float lo, float hi,
                const char* range) {
    in.attempt(path, [&] {
        ValueTraits<float>::fromJson(out, j, in.resolver());
        // The finite check is needed besides the bounds: NaN passes both comparisons, and infinity
        // is not above an upper bound of INFINITY.
        if (!std::isfinite(out) || out < lo || out > hi)
            throw ValueError(std::string("expected ") + range + ", got " + describeJson(j));
    });
}

Tone readTone(AssetReading& in, const nlohmann::json& j, const std::string& path, float clipLength) {
    Tone t;
    if (!in.expectObject(j, path, "a tone {\"wave\", \"at\", \"length\", \"pitch\", \"to\", \"volume\", ...}"))
        return t;
    in.allowKeys(j, path, {"wave", "at", "length", "pitch", "to", "volume", "attack", "release"});
    if (auto v = j.find("wave"); v != j.end())
        in.attempt(path + "/wave", [&] { ValueTraits<Wave>::fromJson(t.wave, *v, in.resolver()); });
    // Each row refers to a field of t, so reading a row fills the tone directly.
    struct Number {
        const char* key;
        float& out;
        float lo, hi;
        const char* range;
    };
    // The ranges hold for written values alone. Leaving out "to" keeps its default 0, which means
    // the same as pitch, while a written 0 is refused.
    const Number numbers[] = {
        {"at", t.at, 0, INFINITY, "a time of 0 s or more"},
        {"length", t.length, 0, INFINITY, "a length of 0 s or more"},
        {"pitch", t.pitch, 1, kHighestPitch, "a pitch of 1 to 20000 Hz"},
        {"to", t.to, 1, kHighestPitch, "a pitch of 1 to 20000 Hz"},
        {"volume", t.volume, 0, 1, "a volume of 0 to 1"},
        {"attack", t.attack, 0, INFINITY, "a time of 0 s or more"},
        {"release", t.release, 0, INFINITY, "a time of 0 s or more"},
    };
    for (const Number& n : numbers)
        if (auto v = j.find(n.key); v != j.end()) readNumber(in, *v, path + "/" + n.key, n.out, n.lo, n.hi, n.range);
    // In a clip of 1.5 s a tone may start at 1.4 but not at 1.5. A clip without a length counts as
    // 0 s, so there each tone is refused, even one starting at 0.
    if (t.at >= clipLength) {
        char length[32];
        std::snprintf(length, sizeof length, "%g", double(clipLength));
        in.fault(path + "/at",
                 std::string("the tone starts at or after the end of the clip (its length is ") + length + " s)");
    }
    return t;
}

ClipRecipe readRecipe(AssetReading& in, const nlohmann::json& j, const std::string& path, float clipLength) {
    ClipRecipe recipe;
    if (!in.expectObject(j, path, "a recipe {\"tones\": [...]}")) return recipe;
    in.allowKeys(j, path, {"tones"});
    auto tones = j.find("tones");
    // A missing, mistyped or empty list gives one fault and a recipe without tones.
    if (tones == j.end() || !tones->is_array() || tones->empty()) {
        in.fault(path + "/tones", "expected an array of one tone or more");
        return recipe;
    }
    for (size_t i = 0; i < tones->size(); ++i)
        recipe.tones.push_back(readTone(in, (*tones)[i], path + "/tones/" + std::to_string(i), clipLength));
    return recipe;
}

std::shared_ptr<Asset> readClip(AssetReading& in, const nlohmann::json& j, const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    if (in.expectObject(j, path, "a clip {\"length\", \"file\" or \"synth\"}")) {
        in.allowKeys(j, path, {"length", "file", "synth"});
        // Must come before the recipe, whose tones are checked against this length.
        if (auto v = j.find("length"); v != j.end())
            in.attempt(path + "/length", [&] { in.readLength(clip->length, *v); });
        if (auto v = j.find("file"); v != j.end())
            in.attempt(path + "/file", [&] { ValueTraits<std::string>::fromJson(clip->file, *v, in.resolver()); });
        if (auto v = j.find("synth"); v != j.end()) {
            // With both present the file stays and the recipe is not read, so synth remains empty.
            if (j.contains("file"))
                in.fault(path + "/synth", "a clip plays a file or a recipe, not both");
            else
                clip->synth = readRecipe(in, *v, path + "/synth", clip->length);
        }
    }
    // Returned even after faults, holding whatever could be read.
    return clip;
}

}  // namespace

ENG_ASSET_KIND(clip, "clips", AudioClip::kKind, 1, readClip);

}  // namespace eng
