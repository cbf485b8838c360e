/*
 * Measures the distance and ground bearing from the main camera to this object late in each tick;
 * without an active camera the last figures stay and only shown_ turns false.
 */
#include "platform/ui/NavMarker.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(NavMarker, t) {
    t.property<bool>("shown", &NavMarker::shown);
    t.property<float>("distance", &NavMarker::distance);
    t.property<float>("bearing", &NavMarker::bearing);
}

void NavMarker::onLateTick() {
    GameObject* camera = engine().findWithTag("MainCamera");
    shown_ = camera && camera->activeInHierarchy();
    if (!shown_) return;
    const Vec3 from = camera->node().position();
    const Vec3 to = node().position() - from;
    distance_ = to.length();
    Vec3 look = camera->node().forward();
    // Bearings are on the ground: a camera tilted down still points where it faces.
    float lookYaw = std::atan2(look.x, look.z), toYaw = std::atan2(to.x, to.z);
    // A look yaw of 170 and a target at -170 differ by -340, which the loops turn into 20, the
    // short way round.
    float d = (toYaw - lookYaw) * kRad2Deg;
    while (d <= -180) d += 360;
    while (d > 180) d -= 360;
    bearing_ = d;
}

}  // namespace eng
