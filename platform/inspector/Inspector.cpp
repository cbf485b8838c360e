/*
 * Draws two ImGui windows from the engine's live state, rereading it each frame instead of keeping
 * a copy. A click in the tree stores the object's handle, and the object panel looks that handle
 * up again on the next draw. Edits and operation buttons leave their outcome in problem_, which is
 * printed under the components. Both windows record their rectangles as they are drawn, and
 * covers() tests points against those.
 */
#include "platform/inspector/Inspector.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/inspector/InspectorValues.h"

namespace eng {

namespace {

const ImVec4 kDim(0.6f, 0.6f, 0.6f, 1), kWarning(1, 0.8f, 0.3f, 1), kError(1, 0.4f, 0.4f, 1);

// Identifies one argument box, for example "12:3/0/Reset" for object 12 of generation 3, component
// 0. With the generation included, a later object under the same index does not inherit the typed
// text.
std::string key(ObjectId id, size_t component, const std::string& member) {
    return std::to_string(id.index) + ":" + std::to_string(id.generation) + "/" + std::to_string(component) + "/" +
           member;
}

}  // namespace

// Call between Begin and End, since ImGui answers for the current window. Corners are stored, not
// sizes: a window at (10, 10) of 460 by 640 becomes 10, 10, 470, 650.
void Inspector::noteWindow() {
    ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    windows_.push_back({at.x, at.y, at.x + size.x, at.y + size.y});
}

// Edges count as inside. Before the first draw the list is empty, so no point is covered.
bool Inspector::covers(float x, float y) const {
    for (const Area& a : windows_)
        if (x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1) return true;
    return false;
}

void Inspector::draw() {
    windows_.clear();
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(460, 640), ImGuiCond_FirstUseEver);
    bool shown = ImGui::Begin("Inspector");
    noteWindow();
    if (shown) {
        drawTree();
        ImGui::Separator();
        if (GameObject* o = selected())
            drawObject(*o);
        else
            ImGui::TextColored(kDim, "Choose an object in the scene tree.");
    }
    // ImGui wants End even when Begin returned false, so it stays outside the test.
    ImGui::End();
    drawLog();
}

void Inspector::drawTree() {
    ImGui::Text("Scene \"%s\"", engine_.scene().name.c_str());
    if (ImGui::BeginChild("tree", ImVec2(0, 220), true)) {
        // Indexes: a click handled below may change the scene only on a later frame, but the
        // list is read afresh each frame anyway.
        const auto& roots = engine_.roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (!roots[i]->destroyed()) drawTreeNode(*roots[i]);
    }
    ImGui::EndChild();
}

void Inspector::drawTreeNode(GameObject& o) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (o.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (o.handle() == selected_) flags |= ImGuiTreeNodeFlags_Selected;
    // Every node has the label "node", so the object's index is what keeps their open states
    // apart.
    ImGui::PushID(int(o.handle().index));
    if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, kDim);
    bool open = ImGui::TreeNodeEx("node", flags, "%s", o.name().c_str());
    if (!o.activeInHierarchy()) ImGui::PopStyleColor();
    // Asks about the last item drawn, so it must come before the children. A click on the arrow
    // only folds the node and leaves the selection alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) select(&o);
    if (open) {
        for (size_t i = 0; i < o.children().size(); ++i)
            if (!o.children()[i]->destroyed()) drawTreeNode(*o.children()[i]);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void Inspector::drawObject(GameObject& o) {
    // Keeps widget state, such as a half-typed value, from passing to another object when the
    // selection changes.
    ImGui::PushID(int(o.handle().index));
    bool active = o.activeSelf();
    if (ImGui::Checkbox("##active", &active)) o.setActive(active);
    ImGui::SameLine();
    ImGui::Text("%s", o.name().c_str());
    ImGui::TextColored(kDim, "tag %s, layer %d", o.tag().c_str(), o.layer());

    Node& n = o.node();
    Vec3 p = n.localPosition(), e = n.localEulerAngles(), s = n.localScale();
    // DragFloat3 writes three consecutive floats from &p.x, into a copy; the node is set only when
    // the value changed.
    if (ImGui::DragFloat3("position", &p.x, 0.05f)) n.setLocalPosition(p);
    if (ImGui::DragFloat3("rotation", &e.x, 1.0f)) n.setLocalEulerAngles(e);
    if (ImGui::DragFloat3("scale", &s.x, 0.05f)) n.setLocalScale(s);

    const auto& components = o.components();
    // The index counts destroyed components too, so skipping one does not shift the argument keys
    // of those after it.
    for (size_t i = 0; i < components.size(); ++i)
        if (!components[i]->destroyed()) drawComponent(*components[i], i);
    if (!problem_.empty()) ImGui::TextColored(kError, "%s", problem_.c_str());
    ImGui::PopID();
}

void Inspector::drawComponent(Component& c, size_t index) {
    ImGui::PushID(int(index));
    bool enabled = c.enabled();
    if (ImGui::Checkbox("##enabled", &enabled)) c.setEnabled(enabled);
    ImGui::SameLine();
    if (!ImGui::CollapsingHeader(c.type().name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        // The early return needs its own PopID to balance the push above.
        ImGui::PopID();
        return;
    }
    const TypeInfo& type = c.type();
    if (!type.fields.empty() && ImGui::BeginTable("fields", 2, ImGuiTableFlags_SizingStretchProp)) {
        for (const FieldInfo& f : type.fields) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::Text("%s", f.name.c_str());
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", f.kind.c_str());
            ImGui::TableNextColumn();
            // The live value each frame; ImGui keeps what is being typed until Enter sets it.
            std::string text = inspect::fieldText(c, f);
            ImGui::SetNextItemWidth(-1);
            ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue;
            if (!f.set) flags |= ImGuiInputTextFlags_ReadOnly;
            // The "##" hides the label but keeps the name as the ID. A successful edit returns "",
            // which clears the previous problem.
            if (ImGui::InputText(("##" + f.name).c_str(), &text, flags)) problem_ = inspect::setField(c, f, text);
        }
        ImGui::EndTable();
    }
    for (const OpInfo& op : type.ops) {
        ImGui::PushID(&op);
        if (ImGui::Button(op.name.c_str())) {
            // The first use creates an empty entry, so an operation without an argument is passed
            // "".
            std::string& arg = arguments_[key(c.gameObject().handle(), index, op.name)];
            problem_ = inspect::callOperation(c, op, arg);
        }
        if (op.arg != ArgKind::None) {
            ImGui::SameLine();
            ImGui::SetNextItemWidth(-1);
            ImGui::InputTextWithHint("##arg", argKindName(op.arg),
                                     &arguments_[key(c.gameObject().handle(), index, op.name)]);
        }
        ImGui::PopID();
    }
    ImGui::PopID();
}

void Inspector::drawLog() {
    ImGui::SetNextWindowPos(ImVec2(480, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(520, 240), ImGuiCond_FirstUseEver);
    // Long lines scroll sideways rather than being cut at the window's edge.
    bool shown = ImGui::Begin("Engine log", nullptr, ImGuiWindowFlags_HorizontalScrollbar);
    noteWindow();
    if (shown) {
        const auto& lines = engine_.log().lines();
        // Only the lines in view are submitted, so a long log costs little per frame.
        ImGuiListClipper clipper;
        clipper.Begin(int(lines.size()));
        while (clipper.Step())
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
                const LogLine& l = lines[size_t(i)];
                if (l.level == LogLevel::Info)
                    ImGui::TextUnformatted(l.text.c_str());
                else
                    ImGui::TextColored(l.level == LogLevel::Error ? kError : kWarning, "%s", l.text.c_str());
            }
        // New lines bring the view to the end.
        if (lines.size() != logShown_) {
            // Scrolls only when the count changed, so a reader who scrolled up stays there until
            // another line arrives. It must follow the lines, because it scrolls to the current
            // cursor position.
            logShown_ = lines.size();
            ImGui::SetScrollHereY(1);
        }
    }
    ImGui::End();
}

}  // namespace eng
