#include "app/QuerySight.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"
#include "platform/sceneview/SceneView.h"
#include "platform/sceneview/SightLines.h"
#include "platform/uilayout/UiChecks.h"
#include "platform/uilayout/UiLayout.h"

namespace app {

namespace {

// The canvas the game lays out for.
constexpr float kAspect = 1280.0f / 720.0f;
// Where on a character a player looks for it: its feet, a little up, and its body.
constexpr float kSightHeights[] = {0.15f, 0.5f};

bool partOf(const eng::GameObject* o, const eng::GameObject& whole) {
    for (; o; o = o->parent())
        if (o == &whole) return true;
    return false;
}

}  // namespace

QueryValue readSight(const std::string& property, const eng::GameObject& o, eng::Engine& engine) {
    // Read as the window would after a second's look, so that a door opened this frame is drawn
    // open, as it is by the time a player sees past it.
    eng::SceneView view;
    eng::SceneFrame frame;
    view.read(engine, 1.0f, frame);
    const eng::Vec3 feet = o.node().position();
    QueryValue v;
    if (property == "inView") {
        bool all = true;
        for (float h : kSightHeights) all = all && eng::inView(frame, {feet.x, feet.y + h, feet.z}, kAspect);
        v.value = json(all);
        return v;
    }
    std::vector<std::string> paths;
    auto add = [&](std::string path) {
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    };
    if (property == "underUi") {
        const glm::vec2 canvas{eng::kCanvasWidth, eng::kCanvasHeight};
        for (float h : kSightHeights)
            if (auto at = eng::inPicture(frame, {feet.x, feet.y + h, feet.z}, canvas))
                for (std::string& path : eng::pathsOver(engine, *at)) add(std::move(path));
        v.value = json(paths);
        return v;
    }
    for (float h : kSightHeights)
        for (const eng::DrawItem* item : eng::opaqueBetween(frame, {feet.x, feet.y + h, feet.z})) {
            if (partOf(item->source, o)) continue;
            add(item->source ? eng::pathOf(item->source) : std::string("(unnamed shape)"));
        }
    v.value = json(paths);
    return v;
}

}  // namespace app
