"""Activity 5: night has fallen and the house is dark. The dog lights the kitchen, the living room,
the bedroom and the boy's room with the switch inside each door; when all four are lit the level
is done.

Each room has a lamp (its bulb and a point light, off), a switch, a volume by the switch that
offers the action button once, and a room trigger that shows the room's surroundings (its
reflection probe and the glow that marks the switch in the dark) while the dog is inside.
Whether every room is lit is kept by a chain of markers, one room's inside the previous one's:
each switch turns its own marker on, so the last one comes on only when all four are, whatever
the order."""
from house import WINDOW_SIZE, window_panes
from kit import REACH, block, call, comp, cutscene_value, obj, play_cutscene, progress, show, trigger
from layout import DOOR_WIDTH, DOORWAYS, ROOMS, WALL_HEIGHT, room_centre

INDEX = 5
TITLE = 'Lights'
BASE = "Activities/Activity%d" % INDEX
TASK = ('It is dark! Switch on the light in the kitchen, the living room, the bedroom and the boy\'s room: '
        'the switches are just inside the doors.')
START = ([0, 0, 3.0], 0)  # far enough in that the front wall does not hide the dog
ROOM_ORDER = ["kitchen", "living", "bedroom", "boysroom"]
ROOM_NAMES = {"kitchen": "kitchen", "living": "living room", "bedroom": "bedroom", "boysroom": "boy's room"}

CLICK = {"tones": [{"wave": "square", "at": 0, "length": 0.03, "pitch": 1400, "volume": 0.25, "release": 0.02}]}
CLACK = {"tones": [{"wave": "square", "at": 0, "length": 0.03, "pitch": 900, "volume": 0.25, "release": 0.02}]}


def say(text):
    return call("Story/DialogueManager", "DialogueManager.LoadDialogue", text)


def marker_path(room):
    """The lit marker of `room`, nested in the markers of the rooms before it."""
    names = [r.capitalize() + "Lit" for r in ROOM_ORDER[:ROOM_ORDER.index(room) + 1]]
    return "%s/Lit/%s" % (BASE, "/".join(names))


def markers():
    # The innermost object fires its list when it comes on, that is when its last ancestor does.
    done = obj("AllLit", comps=[comp(
        "TimelineEvents", OnTimelineStart=[call(BASE, "Activity.ActivityComplete"),
                                           say("Every room is bright again. Well done!")])])
    for room in reversed(ROOM_ORDER):
        done = obj(room.capitalize() + "Lit", active=False, children=[done])
    return obj("Lit", children=[done])


def room(name):
    """The lamp, switch, switch volume and room trigger of one room."""
    (dx, dz), _ = DOORWAYS[name]
    side = 1 if dx > 0 else -1  # which way the room lies from the hall
    path = "%s/Rooms/%s" % (BASE, name.capitalize())
    (x0, z0), (x1, z1) = ROOMS[name]
    switch_at = [dx + side * 0.13, 1.1, dz + 1.1]
    lamp = obj("Lamp", pos=room_centre(name, WALL_HEIGHT - 0.35), children=[
        # The switch takes the first renderer and light it finds here: the bulb's.
        obj("Bulb", scale=[0.4, 0.4, 0.4],
            comps=[comp("Renderer", materials=["material:lamp", "material:lamp"], mesh="Sphere")]),
        obj("Light", pos=[0, -0.3, 0], comps=[
            comp("Light", enabled=False, lightType="Point", color=[1, 0.9, 0.7, 1], intensity=1.6, range=7.5)]),
        obj("Cord", pos=[0, 0.2, 0], scale=[0.03, 0.4, 0.03],
            comps=[comp("Renderer", materials=["material:screen"], mesh="Cylinder")]),
    ])
    env = obj("Env", active=False, children=[
        obj("Probe", pos=room_centre(name, 1.3), comps=[comp("ReflectionProbe")]),
        block("Glow", [switch_at[0] + side * 0.05, 1.1, switch_at[2]], [0.12, 0.12, 0.12], "nightGlow",
              mesh="Sphere", solid=False),
    ])
    switch = block("Switch", switch_at, [0.04, 0.22, 0.14], "fridge", solid=False, comps=[comp(
        "Lightswitch", lightOn="clip:switchOn", lightOff="clip:switchOff", probe=path + "/Env/Probe",
        lamp=path + "/Lamp", lampsMat="material:lamp", lampsEmissionMat="material:lampGlow")])
    # In the room before the switch, from the wall out to a reach past it, and from the far side
    # of the doorway to a reach past the switch; never through the wall into the hall.
    # Once: a second press would put the room back in the dark with its marker still on. The
    # room's line comes before its marker, which for the last room says the closing line after it.
    depth = 0.2 + 2 * REACH
    z0, z1 = dz - DOOR_WIDTH / 2, switch_at[2] + 0.1 + REACH
    press = trigger("SwitchSpot", [dx + side * (0.1 + depth / 2), 1, (z0 + z1) / 2], [depth, 2, round(z1 - z0, 3)],
                    comps=[comp(
        "WaitTrigger", mode="Dog", TriggerEvents=[
            call(BASE + "/Locks", "House.Interact", path + "/Switch"), say("The %s is lit." % ROOM_NAMES[name]),
            show(marker_path(name)), show(path + "/Env/Glow", False), show(path + "/SwitchSpot", False)])])
    inside = trigger("Inside", [(x0 + x1) / 2, 1.2, (z0 + z1) / 2], [x1 - x0 - 0.3, 2.4, z1 - z0 - 0.3],
                     comps=[comp("RoomTrigger", Env=[path + "/Env"])])
    return obj(name.capitalize(), children=[lamp, env, switch, press, inside])


def lit_windows(scene):
    """A warm glow just outside each window pane."""
    scene.material("windowLight", [1.0, 0.82, 0.45, 1], emissive=True)
    out = []
    for i, (_, front, back) in enumerate(window_panes(out_by=0.14)):
        out.append(block("Front%d" % i, front, WINDOW_SIZE, "windowLight", solid=False))
        out.append(block("Back%d" % i, back, WINDOW_SIZE, "windowLight", solid=False))
    return out


def build(scene):
    scene.material("lamp", [0.85, 0.83, 0.75, 1])
    scene.material("lampGlow", [1, 0.93, 0.6, 1], emissive=True)
    scene.material("nightGlow", [0.5, 0.9, 1.0, 1], emissive=True)
    scene.clip("switchOn", 0.05, synth=CLICK)
    scene.clip("switchOff", 0.05, synth=CLACK)
    opening = scene.cutscene(
        INDEX, 9.0,
        lines=[(0.3, 3.0, "Night has fallen and the whole house is dark."),
               (3.1, 6.0, "The boy is afraid of the dark. Let's switch on the lights!"),
               (6.1, 9.0, "Every room has a switch inside its door: kitchen, living room, bedroom, boy's room.")],
        shots=[(0.0, 4.5, [6.0, 4.5, -9.0], [0.0, 1.2, 4.0]), (4.5, 9.0, [0.0, 8.0, 0.5], [0.0, 0.0, 7.5])],
        on_end=[call("GameManager", "GameManager.LevelTask")])
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        OnInit=[play_cutscene(cutscene_value(INDEX)), show("Scenery/House/Roof", False), show("Scenery/Sun", False)],
        OnComplete=[call("GameManager", "GameManager.ActivityCompleted", 2.0)],
        OnFailed=[call("GameManager", "GameManager.GameOver")])], children=[
        opening,
        obj("Locks", comps=[comp("House")]),
        # The moonlight is the one light of the night until the lamps come on, under a night sky;
        # the neighbours' light glows in the windows.
        obj("Night", comps=[comp("EnvActivator", Env=[BASE + "/Night/Moon"])], children=[
            obj("Moon", active=False, rot=[35, 160, 0],
                comps=[comp("Light", color=[0.35, 0.42, 0.7, 1], intensity=0.45),
                       comp("Sky", zenith=[0.02, 0.03, 0.09, 1], horizon=[0.1, 0.12, 0.24, 1])]),
            obj("LitWindows", children=lit_windows(scene))]),
        obj("Rooms", children=[room(r) for r in ROOM_ORDER]),
        markers(),
        progress("Rooms lit", len(ROOM_ORDER), [marker_path(r) + ":active" for r in ROOM_ORDER], "A room is lit.",
                 "Every room is lit!"),
    ])
