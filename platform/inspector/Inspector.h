#pragma once
// The level designer's inspector, drawn with Dear ImGui over the game (the window toggles it):
// the scene tree, the chosen object's node and components, each component's fields from its
// table with their live values (a value typed in is set through the table's checked setter),
// its operations as buttons (with the argument typed beside them), and the engine log.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {

class Inspector {
public:
    explicit Inspector(Engine& engine) : engine_(engine) {}
    // Between ImGui::NewFrame() and ImGui::Render().
    void draw();

    void select(GameObject* object) { selected_ = object ? object->handle() : ObjectId{}; }
    // Null once the chosen object is destroyed.
    GameObject* selected() const { return engine_.objectAt(selected_); }
    // The last refusal of an edit or a call, shown under the components until the next one.
    const std::string& problem() const { return problem_; }
    // Whether one of its windows, as last drawn, lies under the point (window units): a press
    // there is the inspector's, not the game's.
    bool covers(float x, float y) const;

private:
    void drawTree();
    void drawTreeNode(GameObject& o);
    void drawObject(GameObject& o);
    void drawComponent(Component& c, size_t index);
    void drawLog();
    void noteWindow();

    Engine& engine_;
    ObjectId selected_;
    std::map<std::string, std::string> arguments_;  // typed per operation button
    std::string problem_;
    size_t logShown_ = 0;
    struct Area {
        float x0, y0, x1, y1;
    };
    std::vector<Area> windows_;  // as last drawn
};

}  // namespace eng
