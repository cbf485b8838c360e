"""The player characters: the dogs the shop sells and the boy. Each carries the character
kit's input and motor, which move it, and the walking controller switched off, which moves
nothing but still meets the food corner, water and cars as the dog walks into them."""
from kit import comp, obj

DOG_COUNT = 3
DOG_PATHS = ["Characters/Dogs/Dog%d" % i for i in range(DOG_COUNT)]
DOG_HANDS = [p + "/Hand" for p in DOG_PATHS]
BOY_PATH = "Characters/Boy"


def dog(i):
    path = DOG_PATHS[i]
    return obj("Dog%d" % i, tag="Player", active=False, comps=[
        comp("PhysicsBody", mass=20),
        comp("CapsuleCollider", radius=0.3, height=0.9, center=[0, 0.45, 0]),
        comp("Animator"),
        comp("AudioSource"),
        comp("ThirdPersonInput", CatHand=path + "/Paw"),
        comp("ThirdPersonMotor"),
        comp("Controller", enabled=False, MobileControls=True, Pickclip="clip:bark"),
    ], children=[
        obj("Paw", pos=[0, 0.2, 0.4], comps=[comp("BoxCollider", enabled=False, isTrigger=True, size=[0.2, 0.2, 0.2])]),
        # What the dog carries hangs here, at the snout. A thrown ball is sized 12 times over,
        # so the grip that places it carries that scale too.
        obj("Mouth", pos=[0, 0.62, 0.72], children=[obj("BallGrip", scale=[12, 12, 12])]),
        # The snout and chest that knock things over; only the breaking level puts it on, so
        # that no other level's triggers meet it.
        obj("Hand", tag="DogHand", active=False, pos=[0, 0.45, 0.35],
            comps=[comp("BoxCollider", isTrigger=True, size=[0.4, 0.7, 0.4])]),
        # The bite: off unless a level with animals to hunt switches it on, so that elsewhere it
        # meets nothing.
        obj("Bite", pos=[0, 0.4, 0.35], active=False, comps=[
            comp("BoxCollider", isTrigger=True, size=[0.3, 0.3, 0.3]), comp("Attack")]),
    ])


def boy():
    return obj("Boy", tag="Player", active=False, pos=[2, 0, -8], comps=[
        comp("PhysicsBody", mass=40),
        comp("CapsuleCollider", radius=0.3, height=1.6, center=[0, 0.8, 0]),
        comp("Animator"),
        comp("AudioSource"),
        comp("ThirdPersonInput", CatHand=BOY_PATH + "/Hand"),
        comp("ThirdPersonMotor"),
        comp("Controller", enabled=False, MobileControls=True),
    ], children=[
        obj("Hand", pos=[0.3, 1.0, 0.3], comps=[comp("BoxCollider", enabled=False, isTrigger=True, size=[0.2, 0.2, 0.2])]),
    ])


def characters():
    return obj("Characters", children=[obj("Dogs", children=[dog(i) for i in range(DOG_COUNT)]), boy()])
