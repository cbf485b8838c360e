"""What the boy's two levels share: the boy taking over from the dog, people to hand things to,
things he carries, the traffic on the road and the three knocks a boy can take from it."""
import math

from characters import BOY_PATH, DOG_COUNT
from kit import block, call, comp, obj, show, trigger
from layout import ROAD

HAND = BOY_PATH + "/Hand"
# Two lanes, one each way: a car's track is the top of a wide wheel south of the road, so near
# the house it runs straight along its lane and the rest of the turn is far out of sight.
LANES = (("East", -17.0, 1), ("West", -19.0, -1))
WHEEL_RADIUS = 80.0
CARS_PER_LANE = 10
DEGREES_PER_FRAME = 0.08  # about 5.6 units a second at 50 frames a second
CAR_COLOURS = {"carRed": [0.85, 0.15, 0.12, 1], "carBlue": [0.15, 0.35, 0.85, 1],
               "carYellow": [0.95, 0.8, 0.15, 1], "carGreen": [0.2, 0.65, 0.3, 1]}
LIVES = 3


def materials(scene):
    for name, colour in CAR_COLOURS.items():
        scene.material(name, colour)


def boy_takes_over(base, start):
    """OnInit entries that put the boy where the dog was meant to be and give him the controls.
    The dog hides first: hiding acts on whoever is the current player. The health bar goes too:
    no car lowers it, and the boy's knocks are shown instead."""
    return [show("UI/HUD/Health", False),
            call("GameManager", "GameManager.playerActive", False),
            call("GameManager", "GameManager.PlayerChange", BOY_PATH),
            call(base + "/BoyModel", "ModelsAnimator.ModelPositionAndRotation", start)]


def boy_model():
    return obj("BoyModel", comps=[comp("ModelsAnimator", model=BOY_PATH)])


def person(name, pos, yaw, shirt, children=(), tall=1.15):
    """A standing figure: the boy's model `tall` times his size, in its own shirt; its legs and
    body stop whoever walks into it, and what is handed to it goes to its Hands."""
    return obj(name, pos=pos, rot=[0, yaw, 0], children=[
        obj("Model", scale=[tall, tall, tall],
            comps=[comp("Renderer", mesh="models/boy.glb", materials=["material:" + shirt])]),
        obj("Legs", pos=[0, 0.4, 0], scale=[0.45, 0.8, 0.3], comps=[comp("BoxCollider")]),
        obj("Body", pos=[0, 1.1, 0], scale=[0.55, 0.65, 0.35], comps=[comp("BoxCollider")]),
        obj("Hands", pos=[0, 1.0, 0.35]),
    ] + list(children))


def carried(name, pos, size, material, carrier):
    """Something the boy can carry, with its PickableObject: a holder with the drawn box inside,
    so that taking the holder's scale from the hand leaves the box its size."""
    return obj(name, pos=pos, comps=[carrier], children=[block("Box", [0, 0, 0], size, material, solid=False)])


def carrying(item, receiver):
    """The PickableObject of `item`: picked into the boy's hand whichever dog was chosen, given
    to `receiver`'s hands."""
    return comp("PickableObject", Parent=[HAND] * DOG_COUNT, new_pos_rot=[HAND] * DOG_COUNT, Object=item,
                GivetoSomeOnePositoin=receiver + "/Hands", GivetoSomeOneParent=receiver + "/Hands")


def errand(name, pos, size, events, active=True):
    """A place where the boy's action button does something."""
    return trigger(name, pos, size, active=active,
                   comps=[comp("WaitTrigger", mode="Boy", TriggerEvents=list(events))])


def say(text):
    return call("Story/DialogueManager", "DialogueManager.LoadDialogue", text)


def _car(name, theta, direction, paint, knock):
    a = math.radians(theta)
    yaw = (theta + 90 * direction) % 360
    pos = [round(WHEEL_RADIUS * math.sin(a), 3), 0, round(WHEEL_RADIUS * math.cos(a), 3)]
    return trigger(name, pos, [1.6, 1.4, 2.8], tag="cars", rot=[0, round(yaw, 3), 0], comps=[
        # Any collider counts: on the road only the boy can meet a car.
        comp("WaitTrigger", Action_Trigger=False, TriggerEvents=knock),
        # The car's model, in its paint.
        comp("Renderer", mesh="models/car.glb", materials=["material:" + paint])])


def traffic(scene, base, phase=0.0):
    """The two lanes of cars. `phase` turns the wheels so that each level meets its own gaps."""
    steady = scene.curve("steady", [[0, 1]])
    (_, z0), (_, z1) = ROAD
    lanes = []
    paints = list(CAR_COLOURS)[:4]
    knock = [show("%s/Lives/Life%d/Knock" % (base, k), True) for k in range(LIVES, 0, -1)]
    for lane, (name, z, direction) in enumerate(LANES):
        assert z0 < z < z1
        cars = [_car("Car%d" % i, (phase + 180 * lane + i * 360.0 / CARS_PER_LANE) % 360, direction,
                     paints[(i + lane) % len(paints)], knock) for i in range(CARS_PER_LANE)]
        lanes.append(obj(name, pos=[0, 0, z - WHEEL_RADIUS], comps=[
            comp("Rotator", curve=steady, speed=DEGREES_PER_FRAME * direction)], children=cars))
    # The far side of the wheels lies past the garden's ground: fields, so that no car drives on air.
    fields = block("Fields", [0, -0.5, -210], [640, 1, 320], "grass", solid=False)
    return obj("Traffic", children=lanes + [fields])


def lives(base, knocked, run_over):
    """Life1..Life3: only the boy's current life is shown. A car shows the Knock of every life,
    the last first; only the shown life's Knock wakes, and it moves the boy on to the next life
    (clearing the marks the car left on the lives still to come) or, on the last, ends the level.
    `knocked[k]` is said after the k-th knock; `run_over` is the list the last knock fires."""
    out = []
    for k in range(1, LIVES + 1):
        if k < LIVES:
            events = [show("%s/Lives/Life%d/Knock" % (base, j), False) for j in range(k + 1, LIVES + 1)]
            events += [show("%s/Lives/Life%d" % (base, k + 1), True), show("%s/Lives/Life%d" % (base, k), False),
                       say(knocked[k - 1])]
        else:
            events = list(run_over)
        out.append(obj("Life%d" % k, active=k == 1, comps=[
            comp("UiRect", anchoredPosition=[320, -40], size=[220, 60]),
            comp("RichText", text="Knocks left: %d" % (LIVES - k + 1))], children=[
            obj("Knock", active=False, comps=[comp("TimelineEvents", OnTimelineStart=events)])]))
    # Its own canvas, so the life shown is on screen beside the buttons; shown once the cutscene is over.
    return obj("Lives", active=False, comps=[comp("Canvas")], children=out)
