/*
 * Runs the physics simulation with contacts computed from real shapes, and reads the results from
 * node positions, body velocities, ray casts and the shared trace that ContactProbe writes. A test
 * builds objects through the box() and body() helpers or as detached scene roots, runs frames of
 * 0.02 s, and compares what was heard or moved. Because the trace gathers across frames, tests
 * clear it between phases. Edits made between frames must show in the next step, and several tests
 * count entries and builds to see that objects are not built more often than needed. Ray casts and
 * the character mover come last.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/unit/physics/PhysicsWorld.h"

namespace puppy_test {
namespace {

using Lines = std::vector<std::string>;
using eng::Vec3;

// One object's share of the trace: which side of a pair hears first is not promised.
Lines heardBy(const std::string& name) {
    Lines out;
    // rfind from position 0 tests for a prefix. The space after the name keeps "Dog" from matching
    // an object whose name merely begins with it.
    for (const auto& l : trace())
        if (l.rfind(name + " ", 0) == 0) out.push_back(l);
    return out;
}

class Simulation : public PhysicsWorld {
protected:
    // The base constructor has already chosen injected contacts; this runs after it and turns the
    // computed ones on.
    Simulation() { physics().setContactMode(eng::ContactMode::Computed); }

    // The box has no body, so it is static until body() is called on it. Its probe writes to the
    // trace, so a test that wants an empty trace must keep other shapes off it.
    eng::GameObject* box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
        eng::GameObject* o = object(name);
        o->node().setPosition(at);
        auto* c = add<eng::BoxCollider>(o);
        c->size = size;
        c->isTrigger = trigger;
        add<ContactProbe>(o);
        return o;
    }
    // A dynamic body falls unless `gravity` is false, so tests that measure a set velocity pass
    // false.
    eng::PhysicsBody* body(eng::GameObject* o, bool kinematic, bool gravity = true) {
        auto* b = add<eng::PhysicsBody>(o);
        b->isKinematic = kinematic;
        b->useGravity = gravity;
        return b;
    }
};

// ---------------------------------------------------------------- triggers from shapes

class TriggerVolume : public Simulation {
protected:
    // The zone reaches 1 unit from the origin on each axis and the dog starts 10 units away, so
    // nothing touches until a test moves the dog. The dog's body is what lets it meet the static
    // trigger; being kinematic, it stays where its node is put.
    TriggerVolume() {
        zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        dog = object("Dog");
        dog->node().setPosition({10, 0, 0});
        add<eng::CapsuleCollider>(dog);
        body(dog, true);
        add<ContactProbe>(dog);
    }
    eng::GameObject* zone;
    eng::GameObject* dog;
};

TEST_F(TriggerVolume, EnterStayEveryStepThenExitReachBothSides) {
    frames(2);
    EXPECT_TRUE(trace().empty());
    dog->node().setPosition({0.5f, 0, 0});
    // Three steps inside give one enter and two stays. Of the two steps after the dog leaves, the
    // first gives the exit and the second gives nothing, so each side has four lines.
    frames(3);
    dog->node().setPosition({-10, 0, 0});
    frames(2);
    EXPECT_EQ(heardBy("Dog"), (Lines{"Dog enter Zone/BoxCollider", "Dog stay Zone/BoxCollider",
                                     "Dog stay Zone/BoxCollider", "Dog exit Zone/BoxCollider"}));
    EXPECT_EQ(heardBy("Zone"), (Lines{"Zone enter Dog/CapsuleCollider", "Zone stay Dog/CapsuleCollider",
                                      "Zone stay Dog/CapsuleCollider", "Zone exit Dog/CapsuleCollider"}));
    EXPECT_EQ(trace().size(), 8u);
}

TEST_F(TriggerVolume, StepsWithoutPhysicsStepsDeliverNothing) {
    dog->node().setPosition({0.5f, 0, 0});
    // Frames still run at time scale 0, but no physics step does, so the overlap made above goes
    // unheard until time moves again.
    engine.setTimeScale(0);
    frames(3);
    EXPECT_TRUE(trace().empty());
    engine.setTimeScale(1);
    frames(1);
    // The single step gives one enter on each side and no stay.
    EXPECT_EQ(trace().size(), 2u);
}

TEST_F(TriggerVolume, InjectedModeComputesNoContacts) {
    // Only tests that inject contacts would hear any in this mode: the shapes overlap here and the
    // trace stays empty.
    physics().setContactMode(eng::ContactMode::Injected);
    dog->node().setPosition({0.5f, 0, 0});
    frames(3);
    EXPECT_TRUE(trace().empty());
}

// A way to end an overlap and the way to undo it. Both get the dog and the zone, since some cases
// act on the body's side and others on the trigger's.
struct LeaveCase {
    const char* name;
    std::function<void(eng::GameObject&dog, eng::GameObject&zone)> leave, back;
};

class LeavingTheVolume : public TriggerVolume, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheVolume, ExitsOnceAndEntersAgainOnReturn) {
    dog->node().setPosition({0.5f, 0, 0});
    // One step makes the pair touch; its enter lines are then cleared so that the counts below
    // hold just what leaving causes.
    frames(1);
    trace().clear();
    GetParam().leave(*dog, *zone);
    // Three steps, so that an exit repeated on later steps would be caught.
    frames(3);
    EXPECT_EQ(heardBy("Dog"), (Lines{"Dog exit Zone/BoxCollider"}));
    EXPECT_EQ(heardBy("Zone"), (Lines{"Zone exit Dog/CapsuleCollider"}));
    EXPECT_EQ(trace().size(), 2u);
    trace().clear();
    GetParam().back(*dog, *zone);
    // A single step on return: a second would add stay lines and break the counts.
    frames(1);
    EXPECT_EQ(heardBy("Dog"), (Lines{"Dog enter Zone/BoxCollider"}));
    EXPECT_EQ(heardBy("Zone"), (Lines{"Zone enter Dog/CapsuleCollider"}));
    EXPECT_EQ(trace().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheVolume,
                         ::testing::Values(LeaveCase{"DisableTheTrigger",
                                                     [](eng::GameObject&, eng::GameObject& z) {
                                                         // Asked for by its base type, which finds the zone's
                                                         // box; the object itself stays active.
                                                         z.getComponent<eng::Collider>()->setEnabled(false);
                                                     },
                                                     [](eng::GameObject&, eng::GameObject& z) {
                                                         z.getComponent<eng::Collider>()->setEnabled(true);
                                                     }},
                                           LeaveCase{"HideTheBodysObject",
                                                     [](eng::GameObject& d, eng::GameObject&) { d.setActive(false); },
                                                     [](eng::GameObject& d, eng::GameObject&) { d.setActive(true); }},
                                           LeaveCase{"TakeTheBodyAway",
                                                     [](eng::GameObject& d, eng::GameObject&) {
                                                         d.node().setPosition({0, 50, 0});
                                                     },
                                                     [](eng::GameObject& d, eng::GameObject&) {
                                                         d.node().setPosition({0.5f, 0, 0});
                                                     }}),
                         [](const ::testing::TestParamInfo<LeaveCase>& p) { return std::string(p.param.name); });

TEST_F(TriggerVolume, DestroyingTheTriggerExitsTheSurvivorOnce) {
    dog->node().setPosition({0.5f, 0, 0});
    frames(1);
    trace().clear();
    // The zone's own probe goes with it, so one line is expected and not two. The dog's line still
    // names the zone and its collider, so both must be readable when the exit is delivered.
    engine.destroy(zone);
    frames(3);
    EXPECT_EQ(trace(), (Lines{"Dog exit Zone/BoxCollider"}));
}

TEST_F(TriggerVolume, StaticCollidersMeetNoStaticTrigger) {
    // The crate has no body and overlaps the zone, which has none either. The dog is 10 units off
    // and takes no part.
    box("Crate", {0.5f, 0, 0}, {1, 1, 1});
    frames(2);
    EXPECT_TRUE(trace().empty());
}

// ---------------------------------------------------------------- colliders on children

// A dog's mouth: a trigger on a child of the dog, which carries the body (or the mover).
class Mouth : public Simulation {
protected:
    // The dog gets no body here; each test adds the carrier it needs. The mouth is a sphere of
    // radius 0.25 at z = 1.5, so its front is at 1.75, ahead of the dog.
    Mouth() {
        dog = object("Dog");
        add<eng::CapsuleCollider>(dog)->center = {0, 1, 0};
        add<ContactProbe>(dog);
        mouth = object("Mouth", dog);
        mouth->node().setLocalPosition({0, 0.5f, 1.5f});
        auto* m = add<eng::SphereCollider>(mouth);
        m->radius = 0.25f;
        m->isTrigger = true;
        add<ContactProbe>(mouth);
    }
    eng::GameObject* dog;
    eng::GameObject* mouth;
};

TEST_F(Mouth, MovesWithTheBodyAndMeetsABodilessCollider) {
    // Gravity is off so that the dog keeps its height and goes 5 * 0.5 = 2.5 units along z.
    body(dog, false, false)->velocity = {0, 0, 5};
    box("Rabbit", {0, 0.5f, 4}, {1, 1, 1});  // no body: the mouth reaches it first, the dog never
    frames(25);                              // half a second: the dog goes 2.5 units, its mouth to 4
    EXPECT_NEAR(dog->node().position().z, 2.5f, 0.05f);
    EXPECT_NEAR(mouth->node().position().z, 4, 0.05f);
    // Stay lines follow the enter, and their number depends on the step of first touch, so just
    // the first line is compared.
    EXPECT_EQ(heardBy("Mouth").at(0), "Mouth enter Rabbit/BoxCollider");
    EXPECT_EQ(heardBy("Rabbit").at(0), "Rabbit enter Mouth/SphereCollider");
    EXPECT_TRUE(heardBy("Dog").empty()) << "the dog meets neither the rabbit nor its own mouth";
}

// What the parent of the mouth has, which decides whether the mouth counts as moving or as static.
enum class DogCarries { Nothing, KinematicBody, Mover };

struct CarrierCase {
    const char* name;
    DogCarries carrier;
    bool meets;
};

class MouthOn : public Mouth, public ::testing::WithParamInterface<CarrierCase> {};

TEST_P(MouthOn, MeetsAStaticColliderOnlyWhenItsParentCarriesABodyOrMover) {
    if (GetParam().carrier == DogCarries::KinematicBody) body(dog, true);
    if (GetParam().carrier == DogCarries::Mover) add<eng::CharacterMover>(dog);
    // The rabbit begins at z = 2.5, beyond the mouth's front at 1.75, so the first step must hear
    // nothing. Moving the dog to 1.5 puts the mouth at z = 3, in the rabbit's middle.
    box("Rabbit", {0, 0.5f, 3}, {1, 1, 1});
    frames(1);
    EXPECT_TRUE(trace().empty());
    dog->node().setPosition({0, 0, 1.5f});
    frames(1);
    // With a carrier just the mouth's lines are compared, as the dog's own capsule may have lines
    // too. Without one nothing at all may be heard, since every collider is then static.
    if (GetParam().meets)
        EXPECT_EQ(heardBy("Mouth"), (Lines{"Mouth enter Rabbit/BoxCollider"}));
    else
        EXPECT_TRUE(trace().empty()) << "two static colliders touched: " << ::testing::PrintToString(trace());
}

INSTANTIATE_TEST_SUITE_P(Carriers, MouthOn,
                         ::testing::Values(CarrierCase{"KinematicBody", DogCarries::KinematicBody, true},
                                           CarrierCase{"Mover", DogCarries::Mover, true},
                                           CarrierCase{"Nothing", DogCarries::Nothing, false}),
                         [](const ::testing::TestParamInfo<CarrierCase>& p) { return std::string(p.param.name); });

TEST_F(Mouth, IsStaticAgainOnceTheBodyIsDisabled) {
    eng::PhysicsBody* b = body(dog, true);
    // Placed where the mouth already is, so they touch on the first step without any movement.
    box("Rabbit", {0, 0.5f, 1.5f}, {1, 1, 1});
    frames(1);
    ASSERT_EQ(heardBy("Mouth"), (Lines{"Mouth enter Rabbit/BoxCollider"}));
    trace().clear();
    // With its body off the dog no longer carries the mouth, so both colliders are static and the
    // pair must end, although the shapes still overlap. The second frame would show a repeated
    // exit.
    b->setEnabled(false);
    frames(2);
    EXPECT_EQ(heardBy("Mouth"), (Lines{"Mouth exit Rabbit/BoxCollider"}));
}

// ---------------------------------------------------------------- solid contacts

TEST_F(Simulation, ACollisionEntersOnceWithTheSpeedTheyMetAt) {
    // The ground's top is at y = 0 and the ball's lowest point at 0.2. At 6 units/s a step covers
    // 0.12, so the ball meets the ground during its second step.
    box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    eng::GameObject* ball = object("Ball");
    ball->node().setPosition({0, 0.7f, 0});
    add<eng::SphereCollider>(ball)->radius = 0.5f;
    add<ContactProbe>(ball);
    body(ball, false, false)->velocity = {0, -6, 0};
    frames(20);
    // The 6 is the length of the relative velocity cut to a whole number, so a speed reported
    // slightly below 6 would read 5. The ball rests or bounces for many steps, yet it collides
    // once.
    EXPECT_EQ(heardBy("Ball"), (Lines{"Ball collide Ground/BoxCollider 6"}));
    EXPECT_EQ(heardBy("Ground"), (Lines{"Ground collide Ball/SphereCollider 6"}));
    // One step alone brings the ball down 0.12; being lower than that shows that it went on into
    // the second.
    EXPECT_LT(ball->node().position().y, 0.7f - 0.12f);  // it did come down onto the ground
}

// ---------------------------------------------------------------- bodies, gravity and nodes

TEST_F(Simulation, GravityChangedAtRunTimeActsFromTheNextStep) {
    eng::GameObject* stone = object("Stone");
    add<eng::SphereCollider>(stone);
    eng::PhysicsBody* b = body(stone, false);
    frames(50);  // one second
    EXPECT_NEAR(b->velocity.y, -9.81f, 0.05f);
    // One step under the new gravity adds -100 * 0.02 = -2 to the speed gained so far.
    physics().setGravity({0, -100, 0});
    frames(1);
    EXPECT_NEAR(b->velocity.y, -9.81f - 2.0f, 0.05f);
    // Without gravity nothing acts on the stone, so five steps must leave its velocity as it was.
    b->useGravity = false;
    float before = b->velocity.y;
    frames(5);
    EXPECT_NEAR(b->velocity.y, before, 1e-3f);
}

TEST_F(Simulation, AKinematicBodyGoesWhereItsNodeIsMoved) {
    eng::GameObject* lift = box("Lift", {0, 0, 0}, {2, 0.2f, 2});
    body(lift, true);
    // The lift has gravity switched on by default in body(), and a kinematic body must ignore it.
    frames(10);
    EXPECT_EQ(lift->node().position(), (Vec3{0, 0, 0}));  // gravity does not move it
    lift->node().setPosition({5, 3, 0});
    frames(1);
    // The lift is 0.2 thick and centred at y = 3, so its top is at 3.1. The ray checks the
    // simulation's own shape and not just the node.
    auto hit = physics().raycast({5, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), lift);
    EXPECT_NEAR(hit->point.y, 3.1f, 1e-3f);
    // Nothing may be left where the lift stood before.
    EXPECT_FALSE(physics().raycast({0, 10, 0}, {0, -1, 0}));
}

TEST_F(Simulation, ADynamicBodyMovedByItsNodeGoesOnFromThere) {
    eng::GameObject* ball = object("Ball");
    add<eng::SphereCollider>(ball);
    body(ball, false, false)->velocity = {1, 0, 0};
    // The step moves the ball to about x = 0.02 first, so the new position has to replace one that
    // the simulation wrote itself.
    frames(1);
    ball->node().setPosition({0, 0, 7});
    // One second at the old velocity of 1 from x = 0: the move by node neither stops the ball nor
    // adds its earlier travel.
    frames(50);
    EXPECT_NEAR(ball->node().position().x, 1, 1e-3f);
    EXPECT_NEAR(ball->node().position().z, 7, 1e-3f);
}

TEST_F(Simulation, AForceActsForOneStepAndAnImpulseAtOnce) {
    eng::GameObject* cart = object("Cart");
    add<eng::BoxCollider>(cart);
    eng::PhysicsBody* b = body(cart, false, false);
    b->mass = 2;
    b->addForce({10, 0, 0});
    frames(1);
    // Force over mass times the step: 10 / 2 * 0.02 = 0.1.
    EXPECT_NEAR(b->velocity.x, 10.0f / 2 * 0.02f, 1e-5f);
    // A force that stayed on would bring the speed to 0.4 after these steps.
    frames(3);
    EXPECT_NEAR(b->velocity.x, 0.1f, 1e-5f);
    b->addImpulseAtPoint({0, 0, 4}, cart->node().position());
    // Read before any frame: an impulse of 4 on a mass of 2 gives 2 at once.
    EXPECT_NEAR(b->velocity.z, 2, 1e-5f);
    frames(1);
    EXPECT_NEAR(b->velocity.z, 2, 1e-4f);
}

// A crate shoved along the ground: the pair's grip, the product of both frictions, brakes it;
// a friction set while it slides acts from the next step.
struct GripCase {
    const char* name;
    float friction;     // the crate's, from the start
    float setSliding;   // the crate's, set 0.2 s in; below 0: left alone
    float expectedSpeed;  // after one second
};
// Keeps failure messages to the case's name.
void PrintTo(const GripCase& c, std::ostream* os) { *os << c.name; }

class Grip : public Simulation, public ::testing::WithParamInterface<GripCase> {};

TEST_P(Grip, FrictionBrakesABodySlidingOnTheGround) {
    const GripCase& c = GetParam();
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    eng::GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    eng::PhysicsBody* b = body(crate, false);
    b->friction = c.friction;
    // The crate starts just on the ground; these steps let it come to rest under gravity before it
    // is shoved.
    frames(5);
    b->velocity = {3, 0, 0};
    frames(10);
    // Ten steps, 0.2 s, have gone by. Letting go here leaves 2.45 * 0.2 = 0.49 of braking, so the
    // crate ends at about 2.51. Gripping from here brakes for the other 0.8 s, 1.96, and it ends
    // at about 1.04.
    if (c.setSliding >= 0) b->friction = c.setSliding;
    frames(40);
    EXPECT_NEAR(b->velocity.x, c.expectedSpeed, 0.15f);
}

// The ground's grip is 0.5: 0.25 of g brakes a crate of default friction by 2.45 units/s each second.
INSTANTIATE_TEST_SUITE_P(Frictions, Grip,
                         ::testing::Values(GripCase{"Default", 0.5f, -1, 3 - 0.25f * 9.81f},
                                           GripCase{"None", 0, -1, 3},
                                           GripCase{"LetGoWhileSliding", 0.5f, 0, 3 - 0.25f * 9.81f * 0.2f},
                                           GripCase{"GripWhileSliding", 0, 0.5f, 3 - 0.25f * 9.81f * 0.8f}),
                         [](const auto& p) { return std::string(p.param.name); });

// A step passes over what nothing touched since the last one; whatever code did in between
// must still reach the simulation. The crate is a box on a shelf, two units along it, with a
// second box where the first is (or, off the shelf, alone at the same place); nothing moves it
// until an edit does.
struct EditCase {
    const char* name;
    // Gets both objects though most cases touch one, so that edits to the parent and to the crate
    // share one form.
    std::function<void(eng::GameObject& shelf, eng::GameObject& crate)> edit;
    Vec3 at;    // where the crate is after the edit
    Vec3 seen;  // a point of its boxes that a ray from above meets
    bool offTheShelf = false;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditBetweenSteps : public Simulation, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditBetweenSteps, ReachesTheSimulation) {
    eng::GameObject* shelf = object("Shelf");
    eng::GameObject* crate = box("Crate", {2, 0, 0}, {1, 1, 1});
    // The shelf stands at the origin without turn or scale, so the crate is at {2, 0, 0} either
    // way.
    if (!GetParam().offTheShelf) crate->node().setParent(&shelf->node());
    // A second box on the same object, left at its default size and place, so that edits to either
    // box can be tried.
    add<eng::BoxCollider>(crate);
    // Kinematic for the first three steps and dynamic from then on, so the edit meets a body whose
    // kind has already changed once.
    eng::PhysicsBody* b = body(crate, true);
    frames(3);
    b->isKinematic = false;  // stays put without gravity or velocity
    b->useGravity = false;
    frames(3);
    // The edit's effect can be judged only if the crate has not drifted before it.
    ASSERT_NEAR((crate->node().position() - Vec3{2, 0, 0}).length(), 0, 1e-4f);
    GetParam().edit(*shelf, *crate);
    frames(3);
    // The node is checked here and the simulated shape by the ray below: an edit could reach one
    // and miss the other.
    EXPECT_NEAR((crate->node().position() - GetParam().at).length(), 0, 1e-3f);
    Vec3 seen = GetParam().seen;
    // The ray starts 10 above the point and meets the topmost surface there, so the height of the
    // hit tells which shape was found.
    auto hit = physics().raycast(seen + Vec3{0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), crate);
    EXPECT_NEAR(hit->point.y, seen.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditBetweenSteps,
    ::testing::Values(EditCase{"NodeMoved",
                               [](auto&, auto& c) {
                                   c.node().setPosition({2, 0, 5});
                               },
                               {2, 0, 5},
                               {2, 0.5f, 5}},
                      EditCase{"RootMoved",
                               [](auto&, auto& c) {
                                   // The same move as in NodeMoved, but for a crate without a
                                   // parent.
                                   c.node().setPosition({2, 0, 5});
                               },
                               {2, 0, 5},
                               {2, 0.5f, 5},
                               true},
                      EditCase{"RootScaled",
                               [](auto&, auto& c) {
                                   // Three times as high about its centre at y = 0, so the top
                                   // goes from 0.5 to 1.5.
                                   c.node().setLocalScale({1, 3, 1});
                               },
                               {2, 0, 0},
                               {2, 1.5f, 0},
                               true},
                      EditCase{"RootsSizeEdited",
                               [](auto&, auto& c) {
                                   // A length of 9 reaches 4.5 units each way, so a ray at z = 4
                                   // meets it; the other box, 1 long, ends at 0.5. The word
                                   // `template` is needed because the type of `c` depends on the
                                   // lambda's parameter.
                                   c.template getComponents<eng::BoxCollider>()[1]->size = {1, 1, 9};
                               },
                               {2, 0, 0},
                               {2, 0.5f, 4},
                               true},
                      EditCase{"ParentMoved",
                               [](auto& s, auto&) {
                                   // The crate is not touched itself: it moves because its parent
                                   // does, and the simulation must notice that.
                                   s.node().setPosition({0, 0, 5});
                               },
                               {2, 0, 5},
                               {2, 0.5f, 5}},
                      EditCase{"ParentTurned",
                               [](auto& s, auto&) {
                                   // Half a turn about y carries the crate from x = 2 to x = -2,
                                   // round the shelf's origin.
                                   s.node().setLocalEulerAngles({0, 180, 0});
                               },
                               {-2, 0, 0},
                               {-2, 0.5f, 0}},
                      EditCase{"ParentScaled",
                               [](auto& s, auto&) {
                                   // The crate's local y is 0, so the parent's scale leaves its
                                   // centre in place and raises only its top to 1.5.
                                   s.node().setLocalScale({1, 3, 1});
                               },
                               {2, 0, 0},
                               {2, 1.5f, 0}},
                      EditCase{"FirstSizeEdited",
                               [](auto&, auto& c) {
                                   // The first box on a child of the shelf; the next case edits
                                   // the second, so a change must be noticed on whichever collider
                                   // it is made.
                                   c.template getComponents<eng::BoxCollider>()[0]->size = {1, 1, 9};
                               },
                               {2, 0, 0},
                               {2, 0.5f, 4}},
                      EditCase{"SecondSizeEdited",
                               [](auto&, auto& c) {
                                   c.template getComponents<eng::BoxCollider>()[1]->size = {1, 1, 9};
                               },
                               {2, 0, 0},
                               {2, 0.5f, 4}},
                      EditCase{"CenterEdited",
                               [](auto&, auto& c) {
                                   // The second box now spans y from 1.5 to 2.5 while the first
                                   // still ends at 0.5, and the ray from above meets the higher
                                   // one.
                                   c.template getComponents<eng::BoxCollider>()[1]->center = {0, 2, 0};
                               },
                               {2, 0, 0},
                               {2, 2.5f, 0}},
                      EditCase{"MadeKinematicThenMoved",
                               [](auto&, auto& c) {
                                   // Three edits between the same two steps. Gravity is switched
                                   // on as well, and the crate must still keep its height, as a
                                   // kinematic body does.
                                   c.template getComponent<eng::PhysicsBody>()->isKinematic = true;
                                   c.template getComponent<eng::PhysicsBody>()->useGravity = true;
                                   c.node().setPosition({2, 0, 5});
                               },
                               {2, 0, 5},
                               {2, 0.5f, 5}},
                      EditCase{"VelocitySet",
                               [](auto&, auto& c) {
                                   // Three steps of 0.02 s at 50 units/s make 3 units, the z
                                   // expected below.
                                   c.template getComponent<eng::PhysicsBody>()->velocity = {0, 0, 50};
                               },
                               {2, 0, 3},
                               {2, 0.5f, 3}}),
    [](const auto& c) { return std::string(c.param.name); });

// ---------------------------------------------------------------- building and unloading

// What a scene object carries, in the order its components come.
enum class Part { Box, Sphere, Trigger, Body, Kinematic, Mover };

// Makes an object outside the scene, so nothing of it is simulated until replaceScene takes it in.
// The parts are added in the order given, which lets a test put a body before its collider or
// after it. All but the trigger and kinematic flags keep their defaults.
eng::GameObject* carrying(eng::Engine& engine, const std::string& name, std::vector<Part> parts,
                          eng::GameObject* parent = nullptr) {
    eng::GameObject* o = engine.createDetached(name, parent);
    for (Part p : parts) switch (p) {
            case Part::Box:
                o->addComponent<eng::BoxCollider>();
                break;
            case Part::Sphere:
                o->addComponent<eng::SphereCollider>();
                break;
            case Part::Trigger:
                o->addComponent<eng::BoxCollider>()->isTrigger = true;
                break;
            case Part::Body:
                o->addComponent<eng::PhysicsBody>();
                break;
            case Part::Kinematic:
                o->addComponent<eng::PhysicsBody>()->isKinematic = true;
                break;
            case Part::Mover:
                o->addComponent<eng::CharacterMover>();
                break;
        }
    return o;
}

TEST_F(Simulation, ALoadedSceneBuildsEachObjectOnce) {
    std::vector<eng::GameObject*> roots{
        carrying(engine, "ColliderThenBody", {Part::Sphere, Part::Body}),
        carrying(engine, "BodyThenCollider", {Part::Body, Part::Box}),
        carrying(engine, "TwoCollidersAndATrigger", {Part::Box, Part::Sphere, Part::Trigger, Part::Kinematic}),
        carrying(engine, "Wall", {Part::Box}),
        carrying(engine, "Walker", {Part::Trigger, Part::Mover}),
    };
    // A trigger on a child that has no body of its own; its parent carries one.
    carrying(engine, "Ear", {Part::Trigger}, roots[0]);
    engine.replaceScene(roots, {});
    frames(3);
    // Five roots and the ear make six entries: an object has one entry however many colliders it
    // has, as TwoCollidersAndATrigger has three.
    EXPECT_EQ(physics().simulation().entryCount(), 6u);
    // As many builds as entries, so no object was built again when a later component of it
    // arrived.
    EXPECT_EQ(physics().simulation().builds(), 6u);
}

TEST_F(Simulation, AnObjectMadeAtRunTimeIsBuiltOnceAndSeenByARayAtOnce) {
    eng::GameObject* lift = object("Lift");
    add<eng::BoxCollider>(lift)->size = {2, 0.2f, 2};
    body(lift, true);
    // Size, body and position are all set after the collider was added and before any frame has
    // run.
    lift->node().setPosition({5, 3, 0});
    // The ray must find the lift at y = 3 without waiting for a step.
    auto hit = physics().raycast({5, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.1f, 1e-3f);
    frames(2);
    // The build made for the ray is kept: the two steps that follow do not repeat it.
    EXPECT_EQ(physics().simulation().builds(), 1u);
    lift->getComponent<eng::BoxCollider>()->size = {2, 1, 2};  // a changed size is built again
    frames(1);
    EXPECT_EQ(physics().simulation().builds(), 2u);
}

TEST_F(Simulation, AnObjectDestroyedBeforeItsFirstStepLeavesNothingBehind) {
    eng::GameObject* crate = box("Crate", {0, 0, 0}, {1, 1, 1});
    body(crate, false);
    // No frame and no ray cast has come between making the crate and destroying it, so it should
    // not be built at all.
    engine.destroy(crate);
    frames(2);
    EXPECT_EQ(physics().simulation().entryCount(), 0u);
    EXPECT_EQ(physics().simulation().builds(), 0u);
    EXPECT_FALSE(physics().raycast({0, 10, 0}, {0, -1, 0}));
}

TEST_F(Simulation, ReplacingTheSceneTakesTheOldOneOutOfTheSimulation) {
    std::vector<eng::GameObject*> first{carrying(engine, "Ground", {Part::Box}),
                                        carrying(engine, "Dog", {Part::Sphere, Part::Kinematic}),
                                        carrying(engine, "Zone", {Part::Trigger})};
    // Lowers the ground out of the way, so that the dog and the zone, both at the origin, touch
    // each other and not the ground.
    first[0]->node().setPosition({0, -3, 0});
    // carrying() adds no probe, so the dog is the one object of this scene that is heard.
    first[1]->addComponent<ContactProbe>();
    engine.replaceScene(first, {});
    frames(2);
    // The counts after the replacement mean something only if the old scene was touching and could
    // be hit by a ray.
    ASSERT_EQ(physics().touchingTriggerPairs(), 1u);
    ASSERT_TRUE(physics().raycast({0, 10, 0}, {0, -1, 0}, 100, eng::kDefaultRaycastLayers, false));

    eng::GameObject* stone = carrying(engine, "Stone", {Part::Sphere, Part::Body});
    // Kept 20 units aside, so that the ray at x = 0 could hit nothing but what was left of the old
    // scene.
    stone->node().setPosition({20, 0, 0});
    engine.replaceScene({stone}, {});
    // Checked before any frame: the replacement itself must clear the pairs and shapes.
    EXPECT_EQ(physics().touchingTriggerPairs(), 0u);
    EXPECT_FALSE(physics().raycast({0, 10, 0}, {0, -1, 0}));
    frames(5);
    EXPECT_EQ(physics().simulation().entryCount(), 1u);
    EXPECT_LT(stone->node().position().y, -0.01f);  // the new scene falls as the old one did
    // The two steps of the first scene give an enter and a stay. Replacing the scene adds no exit
    // for the dog.
    EXPECT_EQ(heardBy("Dog"), (Lines{"Dog enter Zone/BoxCollider", "Dog stay Zone/BoxCollider"}));
}

// ---------------------------------------------------------------- ray casts

struct RayCase {
    const char* name;
    float length;
    // One bit for each layer that the ray may hit.
    uint32_t mask;
    const char* hits;  // nullptr: nothing
    float distance;
};

class RayCast : public Simulation, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCast, FindsTheFirstColliderOnTheMaskedLayersWithinItsLength) {
    box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    // The fence lies between the ray's start and the ground, with its top at 2.5, so the mask
    // alone decides which of the two is found.
    box("Fence", {0, 2, 0}, {1, 1, 1})->setLayer(2);
    const RayCase& c = GetParam();
    auto hit = physics().raycast({0, 5, 0}, {0, -1, 0}, c.length, c.mask);
    // A case without a name expects no hit, and its distance is not looked at.
    if (!c.hits) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), c.hits);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.y, 5 - c.distance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RayCast,
                         ::testing::Values(RayCase{"DefaultMaskSkipsLayer2", 100, eng::kDefaultRaycastLayers, "Ground",
                                                   5},
                                           RayCase{"EveryLayer", 100, ~0u, "Fence", 2.5f},
                                           RayCase{"TooShort", 4.9f, eng::kDefaultRaycastLayers, nullptr, 0},
                                           RayCase{"NoLayer", 100, 0, nullptr, 0}),
                         [](const ::testing::TestParamInfo<RayCase>& p) { return std::string(p.param.name); });

TEST_F(Simulation, ARayDoesNotSeeTheColliderItStartsIn) {
    box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    eng::GameObject* dog = object("Dog");
    dog->node().setPosition({0, 0.05f, 0});
    add<eng::CapsuleCollider>(dog)->center = {0, 1, 0};
    body(dog, true);
    // A short ray down from the dog's own node, as a test for standing would cast it: it ends at y
    // = -0.1 and so passes the ground's top at 0.
    auto hit = physics().raycast({0, 0.05f, 0}, {0, -1, 0}, 0.15f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Ground");
}

// ---------------------------------------------------------------- the character mover

class Mover : public Simulation {
protected:
    // The wall's near face is at x = 2.5 and it spans z from -2 to 2. The mouse starts at the
    // origin, on top of the ground.
    Mover() {
        box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        box("Wall", {3, 1, 0}, {1, 2, 4});
        mouse = object("Mouse");
        mover = add<eng::CharacterMover>(mouse);
        mover->radius = 0.25f;
        mover->height = 0.5f;
    }
    eng::GameObject* mouse;
    eng::CharacterMover* mover;
};

TEST_F(Mover, StopsAtAWallAndSlidesAlongIt) {
    // One call and no frame: the mover changes the node directly.
    mover->move({5, 0, 1});
    Vec3 p = mouse->node().position();
    // The mouse stops with its side, not its centre, at the wall: 2.5 less its radius of 0.25. The
    // move along z is kept whole, and z = 1 is still in front of the wall.
    EXPECT_NEAR(p.x, 2.5f - 0.25f, 0.01f);
    EXPECT_NEAR(p.z, 1, 0.01f);
}

TEST_F(Mover, FallsUnderGravityUntilItStandsOnTheGround) {
    mouse->node().setPosition({0, 2, 0});
    // At most 100 rounds, two seconds, so a mouse that never lands fails the test instead of
    // hanging it. A free fall of 2 units takes about 0.64 s.
    for (int i = 0; i < 100 && !mover->isGrounded(); ++i) {
        engine.runFrame(0.02f);
        // The velocity passed in has no downward part: the fall comes from simpleMove itself.
        mover->simpleMove({0, 0, 1});
    }
    EXPECT_TRUE(mover->isGrounded());
    // The node sits at the foot of the mover's shape, so standing on the ground means y = 0.
    EXPECT_NEAR(mouse->node().position().y, 0, 0.01f);
    // The sideways velocity acts during the fall too.
    EXPECT_GT(mouse->node().position().z, 0.1f);
}

TEST_F(Mover, DoesNotStopAtItsOwnCollidersOrAtTriggers) {
    // This box lies on the mover's own object, where its shape would block each move if it
    // counted.
    add<eng::BoxCollider>(mouse)->size = {0.4f, 0.4f, 0.4f};
    eng::GameObject* nose = object("Nose", mouse);  // ahead of the capsule, and moving with it
    nose->node().setLocalPosition({0.5f, 0.25f, 0});
    add<eng::BoxCollider>(nose)->size = {0.2f, 0.2f, 0.2f};
    // A trigger from x = 0.5 to 1.5, right across the path.
    box("Crumbs", {1, 0.5f, 0}, {1, 1, 1}, true);
    // Even the front of the nose ends at 1.5 + 0.5 + 0.1 = 2.1, short of the wall at 2.5, so the
    // whole distance is free.
    mover->move({1.5f, 0, 0});
    EXPECT_NEAR(mouse->node().position().x, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace puppy_test
