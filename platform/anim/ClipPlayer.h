#pragma once
// The legacy clip player: named clips with a length, each with its own speed, time and wrap
// mode, played one at a time or cross-faded. Clips advance in scaled time, after the frame's
// ticks, so every component of a frame sees the same clip times.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ValueTraits.h"

namespace eng {

enum class WrapMode { Once, Loop };

struct ClipState {
    std::string name;
    float length = 0;
    float speed = 1;
    double time = 0;
    WrapMode wrap = WrapMode::Once;
    bool playing = false;
    float weight = 0;    // 1 when fully blended in
    float fadeRate = 0;  // weight per second while cross-fading; negative fades out
};

// The clips of one player, by name.
struct ClipSet {
    std::vector<ClipState> clips;
    ClipState* find(std::string_view name);
    const ClipState* find(std::string_view name) const;
};

template <>
struct ValueTraits<ClipSet> {
    static constexpr const char* kind = "clip table";
    // {"walk": {"length": 1.2, "speed": 1, "wrap": "Loop"}, ...}; only "length" is needed.
    static json toJson(const ClipSet& v);
    static void fromJson(ClipSet& v, const json& j, const Resolver& r);
};

class ClipPlayer : public Component {
    ENG_COMPONENT(ClipPlayer)

    ClipSet clips;
    std::string defaultClip;
    bool playAutomatically = false;

    // Play one clip alone. A clip already playing keeps its time; one that finished starts over.
    void play();
    void play(std::string_view name);
    // The named clip becomes current at once and blends in while the others fade out.
    void crossFade(std::string_view name, float fadeSeconds = 0.3f);
    // Stops and rewinds every clip.
    void stop();

    // Any clip playing, including one still fading out.
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    const std::string& current() const { return current_; }

    ClipState* clip(std::string_view name) { return clips.find(name); }
    // The clip, or a Fault naming it.
    ClipState& requireClip(std::string_view name);

    void onActivate();
    void onLateTick();

private:
    ClipState& start(std::string_view name);
    std::string current_;
};

}  // namespace eng

ENG_ENUM(eng::WrapMode, "Once", "Loop")
