"""What the boy's two levels share: the boy taking over from the dog, people to hand things to,
things he carries, the traffic on the road and the three knocks a boy can take from it."""
from characters import BOY_PATH, DOG_COUNT
from kit import block, call, comp, obj, reach, show, trigger
from layout import ROAD, centre, size_of

HAND = BOY_PATH + "/Hand"
# Two lanes, one each way, each car driving the length of its lane and starting again at the far
# end, well out of sight of the follow camera. The cars of a lane come at least 6 s apart and the
# two lanes' gaps come at different times, so that a boy who waits for the cars he sees to pass
# has the seconds he needs to walk over both lanes.
LANE_END = 70.0
LANES = (("East", -17.0, 1, 5.0, (0, 33, 70, 104)), ("West", -19.0, -1, 4.5, (15, 62, 105)))
CAR_COLOURS = {"carRed": [0.85, 0.15, 0.12, 1], "carBlue": [0.15, 0.35, 0.85, 1],
               "carYellow": [0.95, 0.8, 0.15, 1], "carGreen": [0.2, 0.65, 0.3, 1]}
# The follow camera looks south from the house side, steeply down, so that a boy a stride from
# someone does not look as if he stood beside them. It stands high: from either kerb the whole
# road shows between the objective box and the dialogue card at the top and the stick at the
# bottom (the road lies above the boy at the near kerb and below him at the far one), and along
# it further than a car covers in the 2.5 s a boy needs to walk over both lanes.
CAMERA_OFFSET = [0, 24, 4]
KNOCKS = 3


def materials(scene):
    for name, colour in CAR_COLOURS.items():
        scene.material(name, colour)


def boy_takes_over(base, start):
    """OnInit entries that put the boy where the dog was meant to be and give him the controls.
    The dog hides first: hiding acts on whoever is the current player. The health bar goes too:
    no car lowers it, and the boy's knocks left are shown instead. The follow camera takes the
    level's own view."""
    return [show("UI/HUD/Health", False),
            call("GameManager", "GameManager.playerActive", False),
            call("GameManager", "GameManager.PlayerChange", BOY_PATH),
            call(base + "/BoyModel", "ModelsAnimator.ModelPositionAndRotation", start),
            call("Cameras/MainCamera", "ThirdPersonCamera.OffsetFrom", base + "/CameraOffset")]


def camera_offset():
    return obj("CameraOffset", pos=CAMERA_OFFSET)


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


# What a person takes up when someone hands them something: arms reach out, and the follow
# camera, looking down, makes a boy a stride away look as if he stood beside them.
PERSON = [3.2, 3.2]
# The boy is drawn no bigger than his capsule: half his body's depth in front of a thing is enough.
BOY_REACH = 0.5


def errand(name, pos, footprint, events, active=True):
    """A place where the boy's action button does something: within reach of a thing of
    `footprint` [x, z] standing at `pos`."""
    return trigger(name, [pos[0], 0.8, pos[2]], reach(footprint, 1.6, BOY_REACH), active=active,
                   comps=[comp("WaitTrigger", mode="Boy", TriggerEvents=list(events))])


def say(text):
    return call("Story/DialogueManager", "DialogueManager.LoadDialogue", text)


def _car(name, lane_path, distance, speed, paint, knock):
    return trigger(name, lane_path[0], [1.6, 1.4, 2.8], tag="cars", comps=[
        comp("PathMover", points=lane_path, speed=speed, loop=True, distance=distance),
        # Any collider counts: on the road only the boy can meet a car.
        comp("WaitTrigger", Action_Trigger=False, TriggerEvents=knock),
        # The car's model, in its paint.
        comp("Renderer", mesh="models/car.glb", materials=["material:" + paint])])


def traffic(base, shift=0.0):
    """The two lanes of cars, and the road's own volume that counts their knocks. `shift` moves
    every car along its lane, so that each level meets its own gaps."""
    (_, z0), (_, z1) = ROAD
    knock = [call(base + "/Traffic/Road", "RoadCrossing.Knock")]
    paints = list(CAR_COLOURS)[:4]
    lanes = []
    for lane, (name, z, direction, speed, offsets) in enumerate(LANES):
        assert z0 < z < z1
        path = [[-LANE_END * direction, 0, z], [LANE_END * direction, 0, z]]
        cars = [_car("Car%d" % i, path, (d + shift) % (2 * LANE_END), speed, paints[(i + lane) % len(paints)], knock)
                for i, d in enumerate(offsets)]
        lanes.append(obj(name, children=cars))
    road = trigger("Road", centre(ROAD, 0.5), size_of(ROAD, 1.0), comps=[comp(
        "RoadCrossing", knocks=KNOCKS, knocksLeftText=base + "/Lives/Count",
        OnKnocked=[say("Ouch! A car knocked you back. Wait for a gap!")],
        OnOut=[call("GameManager", "GameManager.GameOver")])])
    # Past the ends of the garden's ground, where the cars turn round out of sight.
    fields = block("Fields", [0, -0.5, -210], [640, 1, 320], "grass", solid=False)
    return obj("Traffic", children=lanes + [road, fields])


def lives(base):
    """The knocks the boy can still take, counted by the road; on its own canvas beside the
    buttons, shown once the cutscene is over."""
    return obj("Lives", active=False, comps=[comp("Canvas")], children=[
        obj("Caption", comps=[comp("UiRect", anchoredPosition=[300, -40], size=[200, 60]),
                              comp("RichText", text="Knocks left:")]),
        obj("Count", comps=[comp("UiRect", anchoredPosition=[405, -40], size=[40, 60]),
                            comp("RichText", text=str(KNOCKS))]),
    ])
