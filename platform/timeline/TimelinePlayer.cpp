#include "platform/timeline/TimelinePlayer.h"

#include "platform/core/TypeInfo.h"

namespace eng {

ENG_DESCRIBE(TimelinePlayer, t) {
    t.field("asset", &TimelinePlayer::asset)
        .field("time", &TimelinePlayer::time)
        .property<double>("duration", [](const TimelinePlayer& p) { return p.duration(); })
        .field("playing", &TimelinePlayer::playing);
}

}  // namespace eng
