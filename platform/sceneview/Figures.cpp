/*
 * Turns a game object into a list of coloured, placed parts that show its body and what it is
 * doing. figureKind() picks a body from the tag, components and name, and poseOf() boils the
 * animator and motor down to a few flags and a clock. From that pose, figureParts() builds a body
 * out of simple meshes, while modelParts() poses the named nodes of a loaded model. Both take
 * their leg swing from gaitSwing(). No motion is stored between calls: it all follows from the
 * pose's clock, so the caller has to advance that.
 */
#include "platform/sceneview/Figures.h"

#include <array>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/kits/thirdperson/ThirdPersonMotor.h"
#include "platform/render/Model.h"

namespace eng {

namespace {

// figureKind() matches these tags exactly. Each but "rabbit" has its own row in critterColor(), so
// a tag added here without a row there comes out in the rabbit's colour.
constexpr std::array kBirds = {"duck", "eagle", "chicken"};
constexpr std::array kCritters = {"squirrel", "spider", "lobster", "mouse", "frog", "turtle", "rabbit"};

glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1}; }

glm::vec4 critterColor(const std::string& tag) {
    if (tag == "squirrel") return rgb(0.62f, 0.36f, 0.18f);
    if (tag == "spider") return rgb(0.12f, 0.1f, 0.1f);
    if (tag == "lobster") return rgb(0.85f, 0.22f, 0.15f);
    if (tag == "mouse") return rgb(0.55f, 0.55f, 0.58f);
    if (tag == "frog") return rgb(0.3f, 0.7f, 0.25f);
    if (tag == "turtle") return rgb(0.25f, 0.45f, 0.2f);
    if (tag == "duck") return rgb(0.95f, 0.9f, 0.3f);
    if (tag == "eagle") return rgb(0.4f, 0.28f, 0.16f);
    if (tag == "chicken") return rgb(0.97f, 0.95f, 0.9f);
    if (tag == "snake") return rgb(0.45f, 0.6f, 0.2f);
    return rgb(0.85f, 0.8f, 0.75f);  // rabbit
}

// A dog's coat from its name, so that the three dogs of the shop look different.
glm::vec4 dogCoat(const std::string& name) {
    static const std::array coats = {rgb(0.78f, 0.55f, 0.28f), rgb(0.92f, 0.9f, 0.86f), rgb(0.2f, 0.18f, 0.17f),
                                     rgb(0.55f, 0.35f, 0.2f)};
    // std::hash promises the same value for a name within one run of the program only, so a coat
    // must not be saved or compared across builds.
    return coats[std::hash<std::string>{}(name) % coats.size()];
}

glm::vec4 darker(glm::vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Builds parts in a unit where the figure is 1 tall; `scale` brings it to the character's size.
class Builder {
public:
    explicit Builder(float scale) : root_(glm::scale(glm::mat4(1), glm::vec3(scale))) {}
    void part(Mesh m, glm::mat4 at, glm::vec3 size, glm::vec4 color) {
        // The size is applied first, in the mesh's own axes, then the placing, then the figure's
        // scale. Sizing after `at` would skew a part that `at` has turned.
        parts_.push_back({m, root_ * at * glm::scale(glm::mat4(1), size), color});
    }
    void box(glm::vec3 at, glm::vec3 size, glm::vec4 c) { part(Mesh::Cube, translate(at), size, c); }
    void ball(glm::vec3 at, glm::vec3 size, glm::vec4 c) { part(Mesh::Sphere, translate(at), size, c); }
    // A limb hanging from `pivot`, swung about x by `degrees` (positive swings it forward).
    void limb(glm::vec3 pivot, float degrees, float length, float thickness, glm::vec4 c) {
        // Read from the right: the cylinder is lowered by half its length so that its top end sits
        // at the origin, turned there, then moved to the pivot. The sign is flipped because a
        // positive turn about x sends a hanging limb towards -z, and the figures face +z. With 90
        // degrees and a length of 0.4, the limb's centre ends up 0.2 in front of the pivot.
        glm::mat4 at = translate(pivot) * glm::rotate(glm::mat4(1), glm::radians(-degrees), {1, 0, 0}) *
                       translate({0, -length / 2, 0});
        part(Mesh::Cylinder, at, {thickness, length, thickness}, c);
    }
    void apply(glm::mat4 whole) {
        // Each model matrix already begins with root_, so root_ is undone, `whole` applied, and
        // root_ put back. `whole` is thus given in the figure's own unit: a lift of 0.2 at a scale
        // of 2 raises the parts by 0.4. Parts added afterwards are not moved.
        for (auto& p : parts_) p.model = root_ * whole * glm::inverse(root_) * p.model;
    }
    // Moves the list out, so this is the last call on a builder.
    std::vector<FigurePart> take() { return std::move(parts_); }
    static glm::mat4 translate(glm::vec3 v) { return glm::translate(glm::mat4(1), v); }

private:
    glm::mat4 root_;
    std::vector<FigurePart> parts_;
};

// The leg swing in degrees. The order of the tests matters because poseOf() can set several flags
// at once: a jump stills the gait, and running wins over walking.
float gaitSwing(const FigurePose& p) {
    if (p.jumping) return 0;
    if (p.running) return 40 * std::sin(p.clock * 16);
    if (p.walking) return 25 * std::sin(p.clock * 9);
    return 0;
}

void dog(Builder& b, const FigurePose& p, glm::vec4 coat, bool cat = false) {
    float swing = gaitSwing(p);
    // The absolute value gives two bounces per full swing, each highest when the legs are furthest
    // apart.
    float bounce = p.running ? 0.03f * std::fabs(std::sin(p.clock * 16)) : 0;
    glm::vec4 dark = darker(coat, 0.7f);
    float bodyY = 0.55f + bounce;
    b.box({0, bodyY, 0}, {0.36f, 0.34f, 0.85f}, coat);
    // Legs: front pair and back pair swing against each other; tucked in a jump.
    float legLen = 0.4f;
    for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f}) {
            // side * end is equal for legs on a diagonal, so those move together: at a swing of
            // 40, the front leg at x = 0.12 and the back leg at x = -0.12 both turn 40 while the
            // other two turn -40. In a jump the front legs reach 35 forward and the back legs 35
            // backward.
            float a = p.jumping ? 35 * end : swing * side * end;
            b.limb({0.12f * side, bodyY - 0.1f, 0.3f * end}, a, legLen, 0.11f, dark);
        }
    // Head: lowered to eat, thrust forward to bite.
    float headDip = p.eating ? 0.25f + 0.04f * std::sin(p.clock * 12) : 0;
    // Shifting the sine to the range 0 to 1 keeps the lunge between 0 and 0.12, so the head never
    // draws back past its resting place.
    float lunge = p.attacking ? 0.12f * (0.5f + 0.5f * std::sin(p.clock * 20)) : 0;
    // The snout, nose, ears and eyes are all placed from this point, so they follow the bounce,
    // the dip and the lunge.
    glm::vec3 head{0, bodyY + 0.22f - headDip, 0.5f + lunge};
    b.box(head, {0.3f, 0.3f, 0.3f}, coat);
    // A dog's long snout and hanging ears; a cat's short nose and pointed ears.
    b.box(head + glm::vec3(0, -0.05f, cat ? 0.15f : 0.2f),
          cat ? glm::vec3(0.12f, 0.1f, 0.06f) : glm::vec3(0.17f, 0.14f, 0.18f), dark);
    b.ball(head + glm::vec3(0, -0.02f, cat ? 0.18f : 0.3f), {0.07f, 0.06f, 0.06f}, rgb(0.08f, 0.06f, 0.06f));
    for (float side : {-1.0f, 1.0f}) {
        // The cat's ear is a thin cube turned 45 degrees about z, so that one corner points up.
        if (cat)
            b.part(Mesh::Cube,
                   Builder::translate(head + glm::vec3(0.09f * side, 0.18f, -0.02f)) *
                       glm::rotate(glm::mat4(1), glm::radians(45.0f), {0, 0, 1}),
                   {0.09f, 0.09f, 0.04f}, dark);
        else
            b.box(head + glm::vec3(0.15f * side, 0.08f, -0.04f), {0.06f, 0.2f, 0.12f}, dark);
        b.ball(head + glm::vec3(0.08f * side, 0.06f, 0.15f), {0.05f, 0.05f, 0.02f}, rgb(0.05f, 0.05f, 0.05f));
    }
    // A tail that wags faster when it moves.
    float wag = 25 * std::sin(p.clock * (p.walking || p.running ? 14 : 6));
    // Read from the right: the tail is raised by about half its length to put its root at the
    // origin, tilted backwards, wagged about the vertical, then moved to the rear of the body.
    // Wagging after the tilt makes it sweep from side to side.
    glm::mat4 tail = Builder::translate({0, bodyY + 0.12f, -0.42f}) *
                     glm::rotate(glm::mat4(1), glm::radians(wag), {0, 1, 0}) *
                     glm::rotate(glm::mat4(1), glm::radians(cat ? -10.0f : -40.0f), {1, 0, 0}) *
                     Builder::translate({0, cat ? 0.22f : 0.12f, 0});
    b.part(Mesh::Cylinder, tail, cat ? glm::vec3(0.05f, 0.45f, 0.05f) : glm::vec3(0.06f, 0.28f, 0.06f), coat);
}

void person(Builder& b, const FigurePose& p) {
    float swing = gaitSwing(p);
    glm::vec4 skin = rgb(0.96f, 0.78f, 0.62f), shirt = rgb(0.2f, 0.45f, 0.85f), jeans = rgb(0.2f, 0.22f, 0.35f);
    for (float side : {-1.0f, 1.0f}) {
        b.limb({0.08f * side, 0.48f, 0}, p.jumping ? 20 * side : swing * side, 0.46f, 0.11f, jeans);
        // Arms swing against the leg on the same side. An attack raises both to 80 degrees,
        // whatever the gait.
        b.limb({0.19f * side, 0.8f, 0}, p.attacking ? 80 : -swing * side, 0.34f, 0.08f, shirt);
    }
    b.box({0, 0.66f, 0}, {0.32f, 0.36f, 0.18f}, shirt);
    b.ball({0, 0.92f, 0}, {0.18f, 0.2f, 0.18f}, skin);
    b.box({0, 1.0f, -0.01f}, {0.19f, 0.06f, 0.19f}, rgb(0.3f, 0.2f, 0.1f));
}

void bird(Builder& b, const FigurePose& p, glm::vec4 c) {
    float flap = p.walking || p.running || p.jumping ? 40 * std::sin(p.clock * 18) : 0;
    b.ball({0, 0.45f, 0}, {0.5f, 0.45f, 0.7f}, c);
    b.ball({0, 0.8f, 0.28f}, {0.3f, 0.3f, 0.3f}, c);
    b.box({0, 0.78f, 0.48f}, {0.1f, 0.07f, 0.16f}, rgb(0.95f, 0.6f, 0.1f));
    for (float side : {-1.0f, 1.0f}) {
        // Multiplying by side mirrors the flap. With no shift before the turn, each wing tips
        // about its own centre.
        glm::mat4 wing = Builder::translate({0.25f * side, 0.5f, 0}) *
                         glm::rotate(glm::mat4(1), glm::radians(flap * side), {0, 0, 1});
        b.part(Mesh::Cube, wing, {0.06f, 0.26f, 0.45f}, darker(c, 0.8f));
        b.limb({0.1f * side, 0.25f, 0}, gaitSwing(p) * side, 0.25f, 0.04f, rgb(0.95f, 0.6f, 0.1f));
    }
}

void snake(Builder& b, const FigurePose& p, glm::vec4 c) {
    for (int i = 0; i < 7; ++i) {
        float z = 0.5f - 0.16f * float(i);
        // Each ball is 1.2 radians further along the sine than the one before, which bends the row
        // into a wave; the clock moves that wave along the body.
        float x = 0.08f * std::sin(float(i) * 1.2f + p.clock * (p.walking ? 8.0f : 2.0f));
        // Sizes shrink from 0.2 at the head to 0.11 at the seventh ball.
        b.ball({x, 0.09f, z}, glm::vec3(0.2f - 0.015f * float(i)), i == 0 ? darker(c, 0.85f) : c);
    }
}

void critter(Builder& b, const FigurePose& p, glm::vec4 c) {
    float swing = gaitSwing(p);
    b.ball({0, 0.45f, 0}, {0.55f, 0.5f, 0.85f}, c);
    b.ball({0, 0.62f, 0.42f}, {0.38f, 0.36f, 0.36f}, c);
    for (float side : {-1.0f, 1.0f}) {
        b.ball({0.08f * side, 0.7f, 0.58f}, glm::vec3(0.06f), rgb(0.05f, 0.05f, 0.05f));
        for (float end : {-1.0f, 1.0f})
            b.limb({0.15f * side, 0.3f, 0.22f * end}, swing * side * end, 0.28f, 0.09f, darker(c, 0.75f));
    }
}

}  // namespace

// The tests run from the most specific to the least: tag, cat material, dog animator, then whether
// the object can move. An object that matches none returns false and leaves `kind` as it was.
bool figureKind(const GameObject& o, FigureKind& kind) {
    const std::string& tag = o.tag();
    for (const char* t : kBirds)
        if (tag == t) return kind = FigureKind::Bird, true;
    for (const char* t : kCritters)
        if (tag == t) return kind = FigureKind::Critter, true;
    if (tag == "snake") return kind = FigureKind::Snake, true;
    bool moves = o.getComponent<ThirdPersonMotor>();
    for (const auto& c : o.components()) {
        if (c->type().name == "Controller") moves = true;
        // This counts even for an object that does not move, and wins over the animator's
        // controller below.
        if (c->type().name == "CatMaterial") return kind = FigureKind::Cat, true;
    }
    if (auto* a = o.getComponent<Animator>(); a && a->controller && a->controller->name == "dog")
        return kind = FigureKind::Dog, true;
    if (!moves) return false;
    // The search for "Boy" is case-sensitive, and every other mover is drawn as a dog.
    kind = o.name().find("Boy") != std::string::npos ? FigureKind::Person : FigureKind::Dog;
    return true;
}

FigurePose poseOf(const GameObject& o, float clock) {
    FigurePose p;
    p.clock = clock;
    if (auto* a = o.getComponent<Animator>()) {
        // Animators differ in what they call the same action, down to the case of a letter, so any
        // one of these names is enough.
        p.walking =
            a->getBool("IsWalking") || a->getBool("IsWalkBack") || a->getBool("enemyMove") || a->getBool("enemymove");
        p.running = a->getBool("IsRunning");
        p.jumping = a->getBool("IsJumping");
        p.eating = a->getBool("IsEating");
        p.attacking = a->getBool("IsAttacking") || a->getBool("Attack");
        p.dying = a->getBool("enemyDie") || a->state() == "die";
    }
    if (auto* m = o.getComponent<ThirdPersonMotor>()) {
        // Only the horizontal input counts, and 0.05 is a dead zone: an input of x 0.02 and z 0.03
        // has length 0.036 and is taken as standing still.
        bool moving = glm::length(glm::vec2(m->moveInput().x, m->moveInput().z)) > 0.05f;
        p.walking = p.walking || moving;
        // The motor can add to what the animator says but never clears it. A character that runs
        // by default gets both flags, and gaitSwing() then picks the run.
        p.running = p.running || (moving && !m->walkByDefault);
        p.jumping = p.jumping || m->isJumping();
    }
    return p;
}

std::vector<FigurePart> figureParts(FigureKind kind, const FigurePose& pose, float height, const std::string& name,
                                    const glm::vec4* coat) {
    // How tall each body is as built, so that height / unit brings it to the height asked for. A
    // dog's ears end at 0.55 + 0.22 + 0.08 + 0.1 = 0.95; a person of height 2.1 is scaled by 2.
    float unit = kind == FigureKind::Person ? 1.05f : (kind == FigureKind::Snake ? 0.2f : 0.95f);
    if (kind == FigureKind::Cat) unit = 1.3f;  // smaller than a dog of the same height
    Builder b(height / unit);
    switch (kind) {
        case FigureKind::Dog:
            dog(b, pose, coat ? *coat : dogCoat(name));
            break;
        case FigureKind::Cat:
            dog(b, pose, coat ? *coat : rgb(0.9f, 0.55f, 0.25f), true);
            break;
        case FigureKind::Person:
            person(b, pose);
            break;
        case FigureKind::Bird:
            // The name is looked up among critterColor()'s tags here, so without a coat it has to
            // be the tag to get the animal's own colour.
            bird(b, pose, coat ? *coat : critterColor(name));
            break;
        case FigureKind::Snake:
            snake(b, pose, coat ? *coat : critterColor(name));
            break;
        case FigureKind::Critter:
            critter(b, pose, coat ? *coat : critterColor(name));
            break;
    }
    // A dying character lies on its side.
    if (pose.dying)
        b.apply(Builder::translate({0, 0.2f, 0}) * glm::rotate(glm::mat4(1), glm::radians(90.0f), {0, 0, 1}));
    return b.take();
}

}  // namespace eng

namespace eng {

namespace {

glm::mat4 turn(float degrees, glm::vec3 axis) { return glm::rotate(glm::mat4(1), glm::radians(degrees), axis); }

// How the pose turns a node of that name about its pivot; the identity for a node it leaves be.
glm::mat4 nodePose(const std::string& name, const FigurePose& p) {
    const float swing = gaitSwing(p);
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    // A leg swung forward by d degrees turns by -d about x (see Builder::limb).
    auto leg = [&](float forward) { return turn(-forward, x); };
    // As in dog(), diagonal legs share a swing, but a jump pairs them differently: LegFL and LegFR
    // go 35 forward, LegBR and LegBL 35 back.
    if (name == "LegFL" || name == "LegBR") return leg(p.jumping ? (name == "LegFL" ? 35.0f : -35.0f) : swing);
    if (name == "LegFR" || name == "LegBL") return leg(p.jumping ? (name == "LegFR" ? 35.0f : -35.0f) : -swing);
    if (name == "LegL") return leg(p.jumping ? 20 : swing);
    if (name == "LegR") return leg(p.jumping ? -20 : -swing);
    if (name == "ArmL") return leg(-swing);
    // An attack lifts this arm alone, while ArmL keeps its swing.
    if (name == "ArmR") return leg(p.attacking ? 80 : swing);
    if (name == "Head") {
        // A positive turn about x dips the front of the head, here between 22 and 34 degrees.
        // Eating wins over attacking when both are set.
        if (p.eating) return turn(28 + 6 * std::sin(p.clock * 12), x);
        if (p.attacking)
            return Builder::translate({0, 0, 0.06f * (0.5f + 0.5f * std::sin(p.clock * 20))}) * turn(-10, x);
        return turn(3 * std::sin(p.clock * 1.7f), y);
    }
    if (name == "Tail") return turn(25 * std::sin(p.clock * (p.walking || p.running ? 14 : 6)), y);
    if (name == "EarL" || name == "EarR") {
        float flap = p.running ? 14 * std::sin(p.clock * 16) : 4 * std::sin(p.clock * 3);
        return turn(name == "EarL" ? flap : -flap, z);
    }
    if (name == "WingL" || name == "WingR") {
        float flap = p.walking || p.running || p.jumping ? 40 * std::sin(p.clock * 18) : 0;
        return turn(name == "WingL" ? flap : -flap, z);
    }
    return glm::mat4(1);
}

glm::mat4 restPlace(const ModelNode& n) {
    // Scale, then rotation, then position, all relative to the parent. The quaternion is passed
    // with w first, as the glm constructor takes it.
    return glm::translate(glm::mat4(1), {n.position.x, n.position.y, n.position.z}) *
           glm::mat4_cast(glm::quat(n.rotation.w, n.rotation.x, n.rotation.y, n.rotation.z)) *
           glm::scale(glm::mat4(1), {n.scale.x, n.scale.y, n.scale.z});
}

}  // namespace

std::vector<glm::mat4> posedNodes(const Model& model, const FigurePose& pose) {
    std::vector<glm::mat4> at(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& n = model.nodes[i];
        // The pose goes on the right, so it turns the node about its own pivot before the rest
        // placement; the other way round it would swing about the parent's origin.
        glm::mat4 local = restPlace(n) * nodePose(n.name, pose);
        // Parents must come before their children in model.nodes, since the parent's matrix is
        // read here already finished. A negative parent marks a top node.
        at[i] = n.parent >= 0 ? at[size_t(n.parent)] * local : local;
    }
    return at;
}

std::vector<FigurePart> modelParts(const Model& model, const FigurePose& pose, float height, const glm::vec4* coat) {
    const float tall = model.high.y - model.low.y;
    // Puts the model's lowest point at y = 0, then scales it to `height`. With low.y -0.5, high.y
    // 1.5 and a height of 1, the scale is 0.5 and the top lands at (1.5 + 0.5) * 0.5 = 1. A model
    // with next to no height keeps its own size, which avoids a division by zero.
    glm::mat4 root = glm::scale(glm::mat4(1), glm::vec3(tall > 1e-6f ? height / tall : 1.0f)) *
                     glm::translate(glm::mat4(1), {0, -model.low.y, 0});
    // Offsets to the right of the scale are in model units, so they are multiplied by `tall` to
    // stay the same share of the figure at any size.
    if (pose.running) root = root * Builder::translate({0, 0.03f * tall * std::fabs(std::sin(pose.clock * 16)), 0});
    // A dying character lies on its side.
    if (pose.dying) root = root * Builder::translate({0, 0.2f * tall, 0}) * turn(90, {0, 0, 1});
    std::vector<glm::mat4> at = posedNodes(model, pose);
    std::vector<FigurePart> out;
    for (size_t i = 0; i < model.nodes.size(); ++i)
        for (int p : model.nodes[i].parts) {
            const ModelPart& part = model.parts[size_t(p)];
            glm::vec4 c{part.color.r, part.color.g, part.color.b, part.color.a};
            // The coat recolours tinted parts alone. The result points into model.parts, so the
            // model must outlive the list and keep its parts in place.
            out.push_back({Mesh::Cube, root * at[i], part.tinted && coat ? *coat : c, &part});
        }
    return out;
}

}  // namespace eng
