"""Activity 4: the wind has locked the kitchen and the bedroom. The dog finds the bedroom key in
the backyard and the kitchen key in the bedroom, opens both doors with the action button and
reaches his bone in the kitchen.

A locked door is a swinging leaf with an invisible blocker in its doorway. Its key unlocks the
house's record of it and switches on the door's handle volume; pressing the action button there
swings the leaf open and takes the blocker away, so the door stays open for good. (The door's own
volume would toggle the leaf alone: the leaf is drawn swinging, its blocker does not move.)"""
from kit import REACH, block, call, closing_line, comp, cutscene_value, obj, play_cutscene, reach, show, trigger
from layout import DOOR_WIDTH, DOORWAYS

INDEX = 4
TITLE = 'Keys and doors'
BASE = "Activities/Activity%d" % INDEX
TASK = 'Find the keys, open the locked bedroom and kitchen doors and get your bone from the kitchen.'
START = ([0, 0, 9], 0)
LEAF_HEIGHT = 2.1
# Where a door is within reach, in its own axes (x along the wall): as wide as the stretch from
# which the dog walking straight at the wall slides round the jambs into the doorway.
FRONT = [DOOR_WIDTH + 0.1, 2, 0.8 + 2 * REACH]

DOOR_OPEN = {"tones": [{"wave": "saw", "at": 0, "length": 0.35, "pitch": 180, "to": 260, "volume": 0.2,
                        "release": 0.1}]}
DOOR_SHUT = {"tones": [{"wave": "noise", "at": 0, "length": 0.12, "volume": 0.4, "release": 0.08},
                       {"wave": "sine", "at": 0, "length": 0.2, "pitch": 90, "volume": 0.4, "release": 0.1}]}

# name, doorway, the house's door kind, the key's name and where it lies
DOORS = [
    ("BedroomDoor", "bedroom", "Room1", "BedroomKey", [0.0, 0.3, 17.5]),
    ("KitchenDoor", "kitchen", "Room2", "KitchenKey", [-6.0, 0.3, 10.5]),
]


def say(text):
    return call("Story/DialogueManager", "DialogueManager.LoadDialogue", text)


def door(name, doorway):
    """A locked door in its doorway; its local x runs along the wall. The leaf swings towards its
    local +z, which faces west into the room for the doors of the hall's west wall."""
    (x, z), axis = DOORWAYS[doorway]
    path = "%s/Doors/%s" % (BASE, name)
    return obj(name, pos=[x, 0, z], rot=[0, 270 if axis == "z" else 0, 0], children=[
        obj("Leaf", pos=[0, LEAF_HEIGHT / 2, 0], scale=[DOOR_WIDTH, LEAF_HEIGHT, 0.06], comps=[
            comp("Renderer", materials=["material:door"]), comp("Animator"), comp("AudioSource"),
            comp("DoorOpenClose", door=path + "/Leaf", dooropen="clip:doorOpen", doorclose="clip:doorShut")]),
        obj("Blocker", pos=[0, LEAF_HEIGHT / 2, 0], comps=[comp("BoxCollider", size=[DOOR_WIDTH, LEAF_HEIGHT, 0.2])]),
        block("Padlock", [0.5, 1.0, 0], [0.14, 0.18, 0.16], "keyGold", solid=False),
        # In front of the doorway, a reach deep on either side: the dog held back by the blocker
        # stands inside it. Not beside the doorway: a dog offered the button there would walk
        # into the jamb once the door is open.
        trigger("LockedHint", [0, 1, 0], FRONT, comps=[comp(
            "WaitTrigger", Action_Trigger=False, TriggerEvents=[
                say("The %s door is locked. Find its key!" % doorway)])]),
        trigger("Handle", [0, 1, 0], FRONT, active=False, comps=[comp(
            "WaitTrigger", mode="Dog",
            TriggerEvents=[call(path + "/Leaf", "DoorOpenClose.doorOpen"), show(path + "/Blocker", False),
                           show(path + "/Handle", False)])]),
    ])


def key(door_name, room, kind, name, pos):
    """Walking into the key unlocks its door's record; it also puts the handle on its door."""
    door_path = "%s/Doors/%s" % (BASE, door_name)
    return obj(name, pos=pos, comps=[
        comp("SphereCollider", isTrigger=True, radius=0.3 + REACH),
        # Before the key: it takes its object away, and a destroyed object hears no more contacts.
        comp("WaitTrigger", Action_Trigger=False, TriggerEvents=[
            show(door_path + "/Handle"), show(door_path + "/Padlock", False), show(door_path + "/LockedHint", False),
            say("You found the key of the %s! Now open its door." % room)]),
        comp("Keys", doorKeyType=kind),
    ], children=[
        block("Bow", [0, 0, 0], [0.26, 0.05, 0.26], "keyGold", mesh="Cylinder", solid=False),
        block("Blade", [0, 0, 0.28], [0.07, 0.05, 0.34], "keyGold", solid=False),
        block("Bit", [0.06, 0, 0.4], [0.1, 0.05, 0.06], "keyGold", solid=False),
    ])


def goal():
    """The bone by the kitchen table: reaching it ends the level."""
    path = BASE + "/Bone"
    return trigger("Bone", [-4.3, 0.5, 3.5], reach([0.6, 0.6], 1), comps=[comp(
        "WaitTrigger", Action_Trigger=False, TriggerEvents=[
            call(BASE, "Activity.ActivityComplete"), closing_line("Your bone! Good dog!"),
            show(path, False)])], children=[
        block("Bowl", [0, -0.45, 0], [0.6, 0.1, 0.6], "fabric", mesh="Cylinder", solid=False),
        block("Shaft", [0, -0.33, 0], [0.08, 0.08, 0.45], "bedding", solid=False),
        block("End0", [0, -0.33, 0.24], [0.18, 0.1, 0.1], "bedding", mesh="Sphere", solid=False),
        block("End1", [0, -0.33, -0.24], [0.18, 0.1, 0.1], "bedding", mesh="Sphere", solid=False),
    ])


def build(scene):
    scene.material("keyGold", [0.95, 0.78, 0.2, 1])
    scene.clip("doorOpen", 0.45, synth=DOOR_OPEN)
    scene.clip("doorShut", 0.3, synth=DOOR_SHUT)
    opening = scene.cutscene(
        INDEX, 9.0,
        lines=[(0.3, 3.0, "Bang! The wind slammed the kitchen and bedroom doors, and they locked."),
               (3.1, 6.0, "Your bone is in the kitchen. You need the keys to get to it."),
               (6.1, 9.0, "One key fell into the backyard. Go and find it!")],
        shots=[(0.0, 6.0, [1.5, 7.5, 1.0], [-2.0, 1.0, 7.0]), (6.0, 9.0, [2.5, 5.0, 11.0], [0.0, 0.3, 17.5])],
        calls=[(0.4, BASE + "/Doors/KitchenDoor/Leaf", "DoorOpenClose.doorClose"),
               (0.7, BASE + "/Doors/BedroomDoor/Leaf", "DoorOpenClose.doorClose")],
        on_end=[call("GameManager", "GameManager.LevelTask")])
    records = [{"doorType": kind, "doorState": True, "doorKey": "%s/Keys/%s" % (BASE, key_name)}
               for _, _, kind, key_name, _ in DOORS]
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        OnInit=[play_cutscene(cutscene_value(INDEX)), show("Scenery/House/Roof", False)],
        OnComplete=[call("GameManager", "GameManager.ActivityCompleted", 2.0)],
        OnFailed=[call("GameManager", "GameManager.GameOver")])], children=[
        opening,
        obj("Locks", comps=[comp("House", doors=records)]),
        obj("Doors", children=[door(name, doorway) for name, doorway, *_ in DOORS]),
        obj("Keys", children=[key(*d) for d in DOORS]),
        goal(),
    ])
