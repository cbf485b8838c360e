"""The player characters: the dogs the shop sells and the boy. Each carries the character
kit's input and motor, which move it, and the walking controller switched off, which moves
nothing but still meets the food corner, water and cars as the dog walks into them.

The dogs are the shop's (scenes/CharacterSelection.json), one for one in its order, each in its
coat there, so that the dog bought and chosen is the dog that plays."""
import json
import os

from kit import comp, obj

SHOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "CharacterSelection.json")


def _shop_dogs():
    """(material name, colour, model) of each dog the shop sells, in the order of its chosen-dog index."""
    with open(SHOP, encoding="utf-8") as f:
        shop = json.load(f)

    def find(path):
        objects = shop["objects"]
        for name in path.split("/"):
            o = next(o for o in objects if o["name"] == name)
            objects = o.get("children", [])
        return o

    selection = next(c for o in shop["objects"] for c in o.get("components", [])
                     if c["type"] == "CharacterSelection")
    out = []
    for path in selection["characters"]:
        renderer = next(c for c in find(path)["components"] if c["type"] == "Renderer")
        material = renderer["materials"][0].split(":", 1)[1]
        out.append((material, shop["assets"]["materials"][material]["color"], renderer["mesh"]))
    return out


SHOP_DOGS = _shop_dogs()
DOG_COUNT = len(SHOP_DOGS)
DOG_PATHS = ["Characters/Dogs/Dog%d" % i for i in range(DOG_COUNT)]
DOG_HANDS = [p + "/Hand" for p in DOG_PATHS]
BOY_PATH = "Characters/Boy"
# The kinds of animal a dog hunts, by the tags its bite knows them by.
ANIMAL_KINDS = ["squirrel", "spider", "snake", "lobster", "mouse", "frog", "turtle", "duck", "eagle", "chicken",
                "rabbit"]
# How near an animal must be for the dog to turn to it as it bites: about where its bite still
# meets an animal's watch volume.
DOG_REACH = 2.0


def player_parts(mass, radius, height, hand, pickclip=None, extra=(), prey=(), reach=None):
    """What every character the player can steer carries: a body, a capsule with its feet at the
    node, an animator, a voice, the kit's input (its `hand` is what an attack switches on; an
    attack turns to the nearest of the tags in `prey` within `reach`) and motor, and the walking
    controller switched off for its trigger reactions. `extra` components come after the capsule."""
    controller = comp("Controller", enabled=False, MobileControls=True)
    if pickclip:
        controller["Pickclip"] = pickclip
    kit_input = comp("ThirdPersonInput", CatHand=hand)
    if prey:
        kit_input.update(attackTargets=list(prey), attackReach=reach)
    return [comp("PhysicsBody", mass=mass),
            comp("CapsuleCollider", radius=radius, height=height, center=[0, height / 2, 0]),
            *extra, comp("Animator"), comp("AudioSource"), kit_input, comp("ThirdPersonMotor"), controller]


def materials(scene):
    for name, colour, _ in SHOP_DOGS:
        scene.material(name, colour)


def coat(i):
    """Dog i as the shop shows it: its model in its coat."""
    name, _, model = SHOP_DOGS[i]
    return comp("Renderer", mesh=model, materials=["material:" + name])


def cutscene_dog(base, name, pos, yaw, lying=False, active=None):
    """Stands in for the dog in a cutscene, where the player's own dog is hidden: one figure per
    dog of the shop, and the one shown is the chosen dog's. `base` is the path of the object it
    is placed under."""
    rot = [0, yaw, 90] if lying else [0, yaw, 0]
    return obj(name, pos=pos, rot=rot, active=active, comps=[comp("CurrentDog", Dogs=[
        "%s/%s/Dog%d" % (base, name, i) for i in range(DOG_COUNT)])], children=[
        obj("Dog%d" % i, active=False, comps=[comp("Animator", controller="controller:dog"), coat(i)])
        for i in range(DOG_COUNT)])


def dog(i):
    path = DOG_PATHS[i]
    parts = player_parts(20, 0.3, 0.9, path + "/Paw", pickclip="clip:bark", extra=[coat(i)], prey=ANIMAL_KINDS,
                         reach=DOG_REACH)
    return obj("Dog%d" % i, tag="Player", active=False, comps=parts, children=[
        obj("Paw", pos=[0, 0.2, 0.4], comps=[comp("BoxCollider", enabled=False, isTrigger=True, size=[0.2, 0.2, 0.2])]),
        # What the dog carries hangs here, at the snout. A thrown ball is sized 12 times over,
        # so the grip that places it carries that scale too.
        obj("Mouth", pos=[0, 0.62, 0.72], children=[obj("BallGrip", scale=[12, 12, 12])]),
        # The snout and chest that knock things over, reaching half a body length past the snout
        # drawn, and up to a coffee table's top but not a sofa's seat (that takes a jump). Only
        # the breaking level puts it on, so that no other level's triggers meet it.
        obj("Hand", tag="DogHand", active=False, pos=[0, 0.42, 0.65],
            comps=[comp("BoxCollider", isTrigger=True, size=[0.6, 0.66, 1.1])]),
        # The bite: off unless a level with animals to hunt switches it on, so that elsewhere it
        # meets nothing.
        obj("Bite", pos=[0, 0.4, 0.35], active=False, comps=[
            comp("BoxCollider", isTrigger=True, size=[0.3, 0.3, 0.3]), comp("Attack")]),
    ])


def boy():
    return obj("Boy", tag="Player", active=False, pos=[2, 0, -8],
               comps=player_parts(40, 0.3, 1.6, BOY_PATH + "/Hand", extra=[comp("Renderer", mesh="models/boy.glb")]),
               children=[
        obj("Hand", pos=[0.3, 1.0, 0.3], comps=[comp("BoxCollider", enabled=False, isTrigger=True, size=[0.2, 0.2, 0.2])]),
    ])


def characters():
    return obj("Characters", children=[obj("Dogs", children=[dog(i) for i in range(DOG_COUNT)]), boy()])
