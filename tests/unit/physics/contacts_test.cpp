/*
 * Delivers contacts by hand and checks who hears of them, in what order, and how a contact ends.
 * The constructor of the world base class selects injected mode, so a test calls deliverTrigger,
 * deliverCollision or deliverOverlap2D with two objects, and the probes on those objects append
 * lines to the shared trace. The return value says whether the contact was delivered. An entered
 * trigger pair is remembered until it exits, so disabling, hiding or destroying a side must send
 * the missing exits and bring touchingTriggerPairs back to zero.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/unit/physics/PhysicsWorld.h"

namespace puppy_test {

ENG_DESCRIBE(ContactProbe, t) { t.field("fail", &ContactProbe::fail); }

// Hides another object from its trigger enter, as a level script may.
class HideOnEnter : public eng::Component {
    ENG_COMPONENT(HideOnEnter)
    eng::Ref<eng::GameObject> target;
    // Runs inside the delivery of the enter itself, so the target goes inactive before the other
    // side has been told. The target is dereferenced unchecked and must be set before a contact
    // arrives.
    void onTriggerEnter(eng::Collider&) { target->setActive(false); }
};
ENG_DESCRIBE(HideOnEnter, t) { t.field("target", &HideOnEnter::target); }

namespace {

using eng::ContactPhase;
using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- who takes part

enum class Shape { None, Solid, Trigger, DisabledTrigger, Flat };  // Flat: a 2D collider
enum class Carrier { None, Body, Mover };
enum class Kind { Trigger, Collision, Overlap2D };

// Filled by position, and whatever is left out keeps its default: {Shape::Solid} is a visible
// solid collider with no body, mover or parent.
struct Side {
    Shape shape = Shape::Solid;
    Carrier carrier = Carrier::None;
    bool hidden = false;
    bool parentHidden = false;
    Carrier parentCarrier = Carrier::None;  // what its parent carries
};

struct RuleCase {
    const char* name;
    Kind kind;
    Side a, b;
    bool delivered;
};

class DeliveryRules : public PhysicsWorld, public ::testing::WithParamInterface<RuleCase> {
protected:
    // Makes the object, plus a parent only when the side asks for one. The probe sits on the
    // object and not on the parent, so a delivered contact leaves one trace line per side, even
    // when the body is on the parent.
    eng::GameObject* build(const std::string& name, const Side& s) {
        eng::GameObject* parent =
            s.parentHidden || s.parentCarrier != Carrier::None ? object(name + "Parent") : nullptr;
        if (s.parentCarrier == Carrier::Body) add<eng::PhysicsBody>(parent);
        if (s.parentCarrier == Carrier::Mover) add<eng::CharacterMover>(parent);
        eng::GameObject* o = object(name, parent);
        add<ContactProbe>(o);
        switch (s.shape) {
            case Shape::None:
                break;
            case Shape::Solid:
                add<eng::BoxCollider>(o);
                break;
            case Shape::Trigger:
                add<eng::SphereCollider>(o)->isTrigger = true;
                break;
            case Shape::DisabledTrigger: {
                auto* c = add<eng::SphereCollider>(o);
                c->isTrigger = true;
                c->setEnabled(false);
                break;
            }
            case Shape::Flat:
                add<eng::BoxCollider2D>(o);
                break;
        }
        if (s.carrier == Carrier::Body) add<eng::PhysicsBody>(o);
        if (s.carrier == Carrier::Mover) add<eng::CharacterMover>(o);
        if (s.hidden) o->setActive(false);
        if (parent && s.parentHidden) parent->setActive(false);
        return o;
    }
};

// The return value and the trace must agree: a delivered contact gives two lines and a refused one
// none, so telling one side alone fails.
TEST_P(DeliveryRules, DeliversToBothOrToNeither) {
    const RuleCase& c = GetParam();
    eng::GameObject* a = build("A", c.a);
    eng::GameObject* b = build("B", c.b);
    bool delivered = false;
    switch (c.kind) {
        case Kind::Trigger:
            delivered = physics().deliverTrigger(*a, *b, ContactPhase::Enter);
            break;
        case Kind::Collision:
            delivered = physics().deliverCollision(*a, *b, {0, 0, 3});
            break;
        case Kind::Overlap2D:
            delivered = physics().deliverOverlap2D(*a, *b, false);
            break;
    }
    EXPECT_EQ(delivered, c.delivered);
    EXPECT_EQ(trace().size(), c.delivered ? 2u : 0u) << ::testing::PrintToString(trace());
    if (c.delivered) {
        // The first argument hears first. The space in the prefix ends the name, so A cannot match
        // a longer name such as AParent.
        EXPECT_EQ(trace()[0].substr(0, 2), "A ");
        EXPECT_EQ(trace()[1].substr(0, 2), "B ");
    }
}

const Side solidBody{Shape::Solid, Carrier::Body};
const Side triggerZone{Shape::Trigger, Carrier::None};
const Side flat{Shape::Flat, Carrier::None};

// A trigger contact needs enabled 3D colliders on both sides, at least one of them a trigger, and
// a body or mover on either side or its parent. A collision needs a solid collider on both, with
// the same rule for bodies. A 2D overlap needs a 2D collider on each side but no body. A hidden
// object stops all three. For example, TriggerOnAChildOfABody puts the trigger on A and the body
// on AParent, while B is a bare solid: that is delivered.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeliveryRules,
    ::testing::Values(
        RuleCase{"TriggerZoneAndBody", Kind::Trigger, solidBody, triggerZone, true},
        RuleCase{"TriggerOnTheBodySide", Kind::Trigger, {Shape::Trigger, Carrier::Body}, {Shape::Solid}, true},
        RuleCase{"TwoTriggers", Kind::Trigger, {Shape::Trigger, Carrier::Body}, triggerZone, true},
        RuleCase{"MoverInsteadOfBody", Kind::Trigger, {Shape::Solid, Carrier::Mover}, triggerZone, true},
        RuleCase{"TriggerNeedsATrigger", Kind::Trigger, solidBody, {Shape::Solid}, false},
        RuleCase{"TriggerOnAChildOfABody",
                 Kind::Trigger,
                 {Shape::Trigger, Carrier::None, false, false, Carrier::Body},
                 {Shape::Solid},
                 true},
        RuleCase{"SolidOnAChildOfAMover",
                 Kind::Trigger,
                 {Shape::Solid, Carrier::None, false, false, Carrier::Mover},
                 triggerZone,
                 true},
        RuleCase{"TriggerNeedsABodyOrMover", Kind::Trigger, {Shape::Solid}, triggerZone, false},
        RuleCase{"TriggerWithHiddenObject", Kind::Trigger, solidBody, {Shape::Trigger, Carrier::None, true}, false},
        RuleCase{
            "TriggerWithHiddenParent", Kind::Trigger, solidBody, {Shape::Trigger, Carrier::None, false, true}, false},
        RuleCase{"TriggerWithHiddenBodySide", Kind::Trigger, {Shape::Solid, Carrier::Body, true}, triggerZone, false},
        RuleCase{"TriggerDisabled", Kind::Trigger, solidBody, {Shape::DisabledTrigger}, false},
        RuleCase{"TriggerWithoutCollider", Kind::Trigger, {Shape::None, Carrier::Body}, triggerZone, false},
        RuleCase{"TriggerWith2DColliderOnly", Kind::Trigger, solidBody, flat, false},
        RuleCase{"CollisionOfSolids", Kind::Collision, solidBody, {Shape::Solid}, true},
        RuleCase{"CollisionWithMover", Kind::Collision, {Shape::Solid, Carrier::Mover}, {Shape::Solid}, true},
        RuleCase{"CollisionNeedsSolids", Kind::Collision, solidBody, triggerZone, false},
        RuleCase{"CollisionNeedsABodyOrMover", Kind::Collision, {Shape::Solid}, {Shape::Solid}, false},
        RuleCase{"CollisionOfAChildOfABody",
                 Kind::Collision,
                 {Shape::Solid, Carrier::None, false, false, Carrier::Body},
                 {Shape::Solid},
                 true},
        RuleCase{"CollisionWithHiddenObject", Kind::Collision, solidBody, {Shape::Solid, Carrier::None, true}, false},
        RuleCase{"CollisionWithoutCollider", Kind::Collision, solidBody, {Shape::None}, false},
        RuleCase{"OverlapOf2DColliders", Kind::Overlap2D, flat, flat, true},
        RuleCase{"OverlapNeeds2DColliders", Kind::Overlap2D, flat, solidBody, false},
        RuleCase{"OverlapWithHiddenObject", Kind::Overlap2D, flat, {Shape::Flat, Carrier::None, true}, false},
        RuleCase{"OverlapWithHiddenParent", Kind::Overlap2D, flat, {Shape::Flat, Carrier::None, false, true}, false}),
    [](const ::testing::TestParamInfo<RuleCase>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- which collider stands for an object

class ColliderChoice : public PhysicsWorld {
protected:
    // The zone's solid box comes before its trigger sphere, and the dog has one solid capsule and
    // the only body. Taking the first collider of each would pair box and capsule, which is no
    // trigger contact.
    ColliderChoice() {
        dog = object("Dog");
        add<ContactProbe>(dog);
        add<eng::PhysicsBody>(dog);
        add<eng::CapsuleCollider>(dog);
        zone = object("Zone");
        add<ContactProbe>(zone);
        add<eng::BoxCollider>(zone);
        add<eng::SphereCollider>(zone)->isTrigger = true;
    }
    eng::GameObject* dog;
    eng::GameObject* zone;
};

TEST_F(ColliderChoice, ATriggerStandsInWhenTheFirstCollidersAreSolid) {
    ASSERT_TRUE(physics().deliverTrigger(*dog, *zone, ContactPhase::Enter));
    EXPECT_EQ(trace(), (Lines{"Dog enter Zone/SphereCollider", "Zone enter Dog/CapsuleCollider"}));
}

// The two type arguments follow the order of the two objects: the sphere belongs to the zone, the
// capsule to the dog.
TEST_F(ColliderChoice, TheNamedTypeIsTaken) {
    ASSERT_TRUE(physics().deliverTrigger(*zone, *dog, ContactPhase::Enter, &eng::SphereCollider::typeInfo(),
                                         &eng::CapsuleCollider::typeInfo()));
    EXPECT_EQ(trace(), (Lines{"Zone enter Dog/CapsuleCollider", "Dog enter Zone/SphereCollider"}));
}

// Two ways to lack the type: the dog has no box at all, and the zone's sphere is there but
// disabled. Neither falls back to another collider.
TEST_F(ColliderChoice, ANamedTypeTheObjectLacksMeansNoContact) {
    EXPECT_FALSE(physics().deliverTrigger(*dog, *zone, ContactPhase::Enter, &eng::BoxCollider::typeInfo()));
    zone->getComponent<eng::SphereCollider>()->setEnabled(false);
    EXPECT_FALSE(physics().deliverTrigger(*dog, *zone, ContactPhase::Enter, nullptr, &eng::SphereCollider::typeInfo()));
    EXPECT_TRUE(trace().empty());
}

// The zone's trigger sphere is passed over for its box. The speed is the length of (3, 0, 4),
// which is 5, cut to an integer by the probe.
TEST_F(ColliderChoice, ACollisionTakesTheSolidColliders) {
    ASSERT_TRUE(physics().deliverCollision(*dog, *zone, {3, 0, 4}));
    EXPECT_EQ(trace(), (Lines{"Dog collide Zone/BoxCollider 5", "Zone collide Dog/CapsuleCollider 5"}));
}

// ---------------------------------------------------------------- order and the end of a contact

class TriggerPair : public PhysicsWorld {
protected:
    // A pair that just meets the rules for a trigger contact: a dog with a body and a solid
    // capsule, and a zone whose one collider is a trigger. Both colliders are kept, so that a test
    // can disable or destroy one without touching its object.
    TriggerPair() {
        dog = object("Dog");
        add<ContactProbe>(dog);
        add<eng::PhysicsBody>(dog);
        dogCollider = add<eng::CapsuleCollider>(dog);
        zone = object("Zone");
        add<ContactProbe>(zone);
        zoneCollider = add<eng::BoxCollider>(zone);
        zoneCollider->isTrigger = true;
    }
    eng::GameObject* dog;
    eng::GameObject* zone;
    eng::Collider* dogCollider;
    eng::Collider* zoneCollider;
};

TEST_F(TriggerPair, EnterStayExitReachBothSidesInOrder) {
    for (ContactPhase p : {ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Stay, ContactPhase::Exit})
        ASSERT_TRUE(physics().deliverTrigger(*dog, *zone, p));
    EXPECT_EQ(trace(),
              (Lines{"Dog enter Zone/BoxCollider", "Zone enter Dog/CapsuleCollider", "Dog stay Zone/BoxCollider",
                     "Zone stay Dog/CapsuleCollider", "Dog stay Zone/BoxCollider", "Zone stay Dog/CapsuleCollider",
                     "Dog exit Zone/BoxCollider", "Zone exit Dog/CapsuleCollider"}));
    EXPECT_EQ(physics().touchingTriggerPairs(), 0u);
}

// Disabling the dog's probe does not silence it. The wall has no probe, so the collision leaves a
// single line; the dog's body is enough to let it meet a bare wall.
TEST_F(TriggerPair, ReachesDisabledComponents) {
    dog->getComponent<ContactProbe>()->setEnabled(false);
    eng::GameObject* wall = object("Wall");
    add<eng::BoxCollider>(wall);
    ASSERT_TRUE(physics().deliverTrigger(*dog, *zone, ContactPhase::Enter));
    ASSERT_TRUE(physics().deliverCollision(*dog, *wall, {0, 2, 0}));
    EXPECT_EQ(trace(), (Lines{"Dog enter Zone/BoxCollider", "Zone enter Dog/CapsuleCollider",
                              "Dog collide Wall/BoxCollider 2"}));
}

// The first probe throws before it writes, so the one dog line comes from the second. The throw is
// turned into a log entry, the zone is still told and the delivery still counts as done.
TEST_F(TriggerPair, AFaultInOneReceiverStopsOnlyThatReceiver) {
    dog->getComponent<ContactProbe>()->fail = true;
    add<ContactProbe>(dog);  // a second receiver on the failing side
    ASSERT_TRUE(physics().deliverTrigger(*dog, *zone, ContactPhase::Enter));
    EXPECT_EQ(trace(), (Lines{"Dog enter Zone/BoxCollider", "Zone enter Dog/CapsuleCollider"}));
    EXPECT_TRUE(engine.log().contains("ContactProbe on Dog: trigger enter: missing Target"));
}

// A stay with no enter before it is passed on but starts no pair, so hiding the zone has no exit
// to send.
TEST_F(TriggerPair, NoEnterMeansNoExitWhenOneSideLeaves) {
    ASSERT_TRUE(physics().deliverTrigger(*dog, *zone, ContactPhase::Stay));
    trace().clear();
    zone->setActive(false);
    EXPECT_TRUE(trace().empty());
}

// The zone is told first, and its HideOnEnter hides the dog while the enter is still under way.
// That ends the pair at once and both sides get an exit; the dog, inactive by then, does not get
// the enter it was due.
TEST_F(TriggerPair, ASideHiddenByTheOthersEnterHearsOnlyTheExit) {
    add<HideOnEnter>(zone)->target = dog;
    ASSERT_TRUE(physics().deliverTrigger(*zone, *dog, ContactPhase::Enter));
    EXPECT_EQ(trace(),
              (Lines{"Zone enter Dog/CapsuleCollider", "Zone exit Dog/CapsuleCollider", "Dog exit Zone/BoxCollider"}));
    EXPECT_EQ(physics().touchingTriggerPairs(), 0u);
}

enum class Leave {
    DisableZoneCollider,
    DisableDogCollider,
    HideZone,
    HideZoneParent,
    HideDog,
    DestroyZone,
    DestroyZoneCollider,
    DestroyDog
};

struct LeaveCase {
    const char* name;
    Leave how;
    Lines exits;  // what the trace holds after the contact ended
};

class LeavingEndsTheContact : public TriggerPair, public ::testing::WithParamInterface<LeaveCase> {};

// The zone is put under a holder so that hiding a parent can be one of the ways. The trace is
// cleared after the enter, leaving just the lines that the leaving causes.
TEST_P(LeavingEndsTheContact, ExitReachesBothOnce) {
    eng::GameObject* holder = object("Holder");
    zone->node().setParent(&holder->node());
    ASSERT_TRUE(physics().deliverTrigger(*dog, *zone, ContactPhase::Enter));
    trace().clear();
    eng::Ref<eng::GameObject> dogLeft = dog, zoneLeft = zone;  // read as missing once destroyed
    switch (GetParam().how) {
        case Leave::DisableZoneCollider:
            zoneCollider->setEnabled(false);
            break;
        case Leave::DisableDogCollider:
            dogCollider->setEnabled(false);
            break;
        case Leave::HideZone:
            zone->setActive(false);
            break;
        case Leave::HideZoneParent:
            holder->setActive(false);
            break;
        case Leave::HideDog:
            dog->setActive(false);
            break;
        case Leave::DestroyZone:
            engine.destroy(zone);
            break;
        case Leave::DestroyZoneCollider:
            engine.destroy(zoneCollider);
            break;
        case Leave::DestroyDog:
            engine.destroy(dog);
            break;
    }
    // Two frames, so an exit sent again by a later step would show as an extra line.
    frames(2);
    EXPECT_EQ(trace(), GetParam().exits);
    EXPECT_EQ(physics().touchingTriggerPairs(), 0u);
    // Nothing left to end: a second exit is refused, and nothing more arrives as the rest goes.
    trace().clear();
    // Both objects are dereferenced here, so the call is made only when neither was destroyed.
    if (dogLeft && zoneLeft) {
        EXPECT_FALSE(physics().deliverTrigger(*dog, *zone, ContactPhase::Exit));
    }
    if (zoneLeft) zone->setActive(false);
    if (dogLeft) dog->setActive(false);
    frames(1);
    EXPECT_TRUE(trace().empty()) << ::testing::PrintToString(trace());
}

// The dog comes first, as it did in the enter, whichever side leaves.
const Lines bothExit{"Dog exit Zone/BoxCollider", "Zone exit Dog/CapsuleCollider"};

// DestroyTheTriggerAlone still expects two lines: the zone object and its probe outlive the
// collider, and the exit can still name the collider's type. Destroying a whole object takes its
// probe along, which leaves one line.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingEndsTheContact,
    ::testing::Values(LeaveCase{"DisableTheTrigger", Leave::DisableZoneCollider, bothExit},
                      LeaveCase{"DisableTheOtherCollider", Leave::DisableDogCollider, bothExit},
                      LeaveCase{"HideTheTriggersObject", Leave::HideZone, bothExit},
                      LeaveCase{"HideItsParent", Leave::HideZoneParent, bothExit},
                      LeaveCase{"HideTheBodysObject", Leave::HideDog, bothExit},
                      // A destroyed object's components are gone; only the survivor hears of it.
                      LeaveCase{"DestroyTheTriggersObject", Leave::DestroyZone, {"Dog exit Zone/BoxCollider"}},
                      LeaveCase{"DestroyTheTriggerAlone", Leave::DestroyZoneCollider, bothExit},
                      LeaveCase{"DestroyTheBodysObject", Leave::DestroyDog, {"Zone exit Dog/CapsuleCollider"}}),
    [](const ::testing::TestParamInfo<LeaveCase>& p) { return std::string(p.param.name); });

// No body is needed for 2D. No frame is run either: the exits have to arrive within the setActive
// call, to both sides, the hidden one included.
TEST_F(PhysicsWorld, A2DOverlapEndsWhenOneSideIsHidden) {
    eng::GameObject* item = object("Cotton");
    add<ContactProbe>(item);
    add<eng::CircleCollider2D>(item);
    eng::GameObject* wound = object("Wound");
    add<ContactProbe>(wound);
    add<eng::BoxCollider2D>(wound)->isTrigger = true;
    ASSERT_TRUE(physics().deliverOverlap2D(*item, *wound, false));
    item->setActive(false);
    EXPECT_EQ(trace(), (Lines{"Cotton overlap Wound", "Wound overlap Cotton", "Cotton overlapExit Wound",
                              "Wound overlapExit Cotton"}));
}

}  // namespace
}  // namespace puppy_test
