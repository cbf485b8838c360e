#pragma once
// Plays one authored cutscene asset. For now it holds what scenes and the cutscene manager set
// and read; advancing `time` and running the asset's tracks come with cutscene playback.
#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace eng {

class TimelinePlayer : public Component {
    ENG_COMPONENT(TimelinePlayer)
    AssetRef<TimelineAsset> asset;
    double time = 0;  // seconds into the asset
    bool playing = false;

    // The asset's length; 0 without one.
    double duration() const { return asset ? asset->duration : 0; }
};

}  // namespace eng
