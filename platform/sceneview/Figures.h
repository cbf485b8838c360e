#pragma once
// Characters drawn from a few shapes (the scenes carry no models): the dogs, the boy and the
// hunted animals, their parts posed from the animator's flags.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/sceneview/Shapes.h"

namespace eng {

class GameObject;
struct Model;
struct ModelPart;

enum class FigureKind { Dog, Cat, Person, Bird, Snake, Critter };

// What the animator says the character is doing.
struct FigurePose {
    bool walking = false, running = false, jumping = false, eating = false, attacking = false, dying = false;
    float clock = 0;  // seconds, drives the gait and the bobbing
};

struct FigurePart {
    Mesh mesh;
    glm::mat4 model;  // relative to the character's node, in its units
    glm::vec4 color;
    const ModelPart* part = nullptr;  // drawn instead of `mesh` when set
};

// The figure of a character object: it moves (a third-person motor or a walking controller), it
// carries one of the hunted animals' tags, or it is a dog or cat of the shops (a "dog" animator
// controller, a cat's material chooser). Nothing for any other object.
bool figureKind(const GameObject& o, FigureKind& kind);
FigurePose poseOf(const GameObject& o, float clock);
// The parts, standing on y = 0 and facing +z, `height` tall, in `coat` (or colours of their own
// kind, a dog's picked by `name`).
std::vector<FigurePart> figureParts(FigureKind kind, const FigurePose& pose, float height, const std::string& name,
                                    const glm::vec4* coat = nullptr);
// A character's model in that pose: its nodes (legs, head, tail, ears, arms, wings, found by
// name) turned about their pivots, scaled to `height`; `coat` paints its "body" material.
std::vector<FigurePart> modelParts(const Model& model, const FigurePose& pose, float height,
                                   const glm::vec4* coat = nullptr);
// Each node's place in the model (node to model) in that pose, before any scaling.
std::vector<glm::mat4> posedNodes(const Model& model, const FigurePose& pose);

}  // namespace eng
