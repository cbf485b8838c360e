#pragma once
// What the window draws of the scene this frame, read from the live objects: shapes with their
// colours, lights and the camera. Keeps only what poses need from frame to frame (how far each
// door has swung, how the characters' clocks run).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/sceneview/Shapes.h"

namespace eng {

class Engine;
class GameObject;
struct ModelPart;

struct DrawItem {
    Mesh mesh;
    glm::mat4 model;
    glm::vec4 color;
    bool emissive = false;
    const GameObject* source = nullptr;  // the object it shows, for checks of what is seen
    const ModelPart* part = nullptr;     // a model's part, drawn instead of `mesh`
    uint64_t key = 0;                    // the same shape of the same object from frame to frame

    // Drawn solid, hiding what is behind it; the rest are blended over what is.
    bool opaque() const { return color.a >= 0.999f; }
};

struct SceneLight {
    bool directional = true;
    glm::vec3 direction{0, -1, 0};  // where a directional light shines
    glm::vec3 position{0};
    glm::vec3 color{1};  // times the intensity
    float range = 10;
};

struct SceneCamera {
    glm::vec3 eye{0, 2, -10};
    glm::mat4 rotation{1};
    float fieldOfView = 60, nearClip = 0.3f, farClip = 1000;
    // Looking along the camera's forward (+z) with y up, as the engine's axes run.
    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
};

struct SceneFrame {
    std::vector<DrawItem> items;
    std::vector<SceneLight> lights;
    bool hasCamera = false;
    SceneCamera camera;
    // The light that casts shadows: the first directional one; -1 when there is none.
    int shadowLight = -1;
    // The last shown sky in scene order, else a day's.
    glm::vec3 skyZenith{0.36f, 0.58f, 0.9f}, skyHorizon{0.72f, 0.84f, 0.96f};
};

class SceneView {
public:
    // Degrees a door stands open at, and how fast it swings.
    static constexpr float kDoorOpen = 90, kDoorSpeed = 180;
    // What is left of a shape whose renderer is faded out all the way: a hint of where it stands.
    static constexpr float kFadedAlpha = 0.2f;

    // Reads the scene after `dt` seconds of play since the previous call.
    void read(Engine& engine, float dt, SceneFrame& out);

private:
    void readObject(GameObject& o, float dt, SceneFrame& out);
    void addShape(GameObject& o, float dt, SceneFrame& out);
    float swing(GameObject& o, float dt);
    std::unordered_map<uint64_t, float> doorAngles_;
    float clock_ = 0;
};

}  // namespace eng
