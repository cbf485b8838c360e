"""Activity 2: the hunt in the side garden.

A rabbit, a squirrel and a mouse patrol their own corners of the side garden. The dog bites
with the Attack button; a bitten animal turns on the dog and chases it. A kill leaves the body
sinking, and the garden keeps the score: a volume under the lawn takes in each body that sinks
into it, removes it and moves the hunt's tally on by one. The third entry of the tally
completes the activity."""
from characters import DOG_PATHS
from kit import block, call, comp, cutscene_value, obj, play_cutscene, progress, show, trigger
from layout import SIDE_GARDEN, centre, size_of

INDEX = 2
TITLE = 'The hunt'
BASE = "Activities/Activity%d" % INDEX
TASK = ('Hunt the rabbit, the squirrel and the mouse in the side garden. Walk up to an animal '
        'and tap Attack to bite it until it falls. Bitten animals chase you!')
START = ([15, 0, -2], 90)

# Each animal: its kind (the tag the bite knows it by), where it starts, its three waypoints
# (far enough from the others' that one hunt never brushes another animal), its height, coat
# and walking speed.
ANIMALS = [
    ("Rabbit", "rabbit", [20.5, 0, -5], [[17, 0, -10], [24, 0, -10], [20.5, 0, -5]], 0.55, "rabbitFur", 1.6),
    ("Squirrel", "squirrel", [27, 0, 4], [[24, 0, -1], [29, 0, -1], [27, 0, 4]], 0.45, "squirrelFur", 1.8),
    ("Mouse", "mouse", [18, 0, 14], [[15, 0, 9], [21, 0, 9], [18, 0, 14]], 0.32, "mouseFur", 1.4),
]
MATERIALS = {
    "rabbitFur": [0.86, 0.83, 0.78, 1], "squirrelFur": [0.72, 0.38, 0.14, 1], "mouseFur": [0.55, 0.55, 0.6, 1],
    "healthBar": [0.9, 0.15, 0.1, 1],
}
# How close the dog must come before an animal notices it; the bite lands on it too. It is the
# animal's first box, which a kill takes away.
WATCH = [2.4, 0.6, 2.4]
WATCH_BOTTOM = 0.05
# The roots: the one collider a dead animal keeps, a thin upright capsule (as tall as the animal
# is drawn) down in the lawn, out of the bite's reach and lower than the watch volume, so that
# it is what sinks into the burial volume first.
ROOTS_RADIUS = 0.05
ROOTS_BOTTOM = -0.55
# Bodies sink at 0.1 units a second: the roots reach the burial volume this long after the kill.
SINK_SECONDS = 4
KILLS_TO_WIN = len(ANIMALS)
TALLY_LINES = ["Got one! Two more are still hiding in the garden.",
               "Two down! Only one left, find it."]
WIN_LINE = "That was the last one. What a hunter!"


def _animal(name, kind, pos, height, fur, speed):
    """Children in the order the bite needs: 0 the body's box, 1 the health bar's holder."""
    return obj(name, tag=kind, pos=pos, comps=[
        comp("PhysicsBody", isKinematic=True, useGravity=False),
        comp("BoxCollider", isTrigger=True, size=WATCH, center=[0, WATCH_BOTTOM + WATCH[1] / 2, 0]),
        comp("CapsuleCollider", isTrigger=True, radius=ROOTS_RADIUS, height=height,
             center=[0, ROOTS_BOTTOM + height / 2, 0]),
        comp("Renderer", mesh="models/%s.glb" % kind, materials=["material:" + fur]),
        comp("Animator"),
        comp("NavAgent", speed=speed),
        comp("AnimalAI", AnimalWayPoint=["%s/Garden/%sWaypoints/WP%d" % (BASE, name, i) for i in range(3)]),
    ], children=[
        # Drawn by the animal's own figure. Not solid: an animal walking up to the dog as it bites
        # would shove the dog before it, out of the garden and over the road.
        obj("Body", pos=[0, height / 2, 0],
            comps=[comp("BoxCollider", isTrigger=True, size=[height * 0.7, height, height * 1.3])]),
        obj("Bar", pos=[0, height + 0.3, 0], children=[
            block("Health", [0, 0, 0], [0.6, 0.06, 0.06], "healthBar", solid=False, active=False, comps=[comp("Image")]),
        ]),
    ])


def _waypoints(name, points):
    return obj(name + "Waypoints", children=[
        trigger("WP%d" % i, [p[0], 0.5, p[2]], [0.6, 1.0, 0.6], tag="WayPoint") for i, p in enumerate(points)])


def _burial():
    """Under the lawn: whatever sinks into it is removed, and each arrival moves the tally on."""
    area = ((SIDE_GARDEN[0][0] - 2, SIDE_GARDEN[0][1] - 2), (SIDE_GARDEN[1][0] + 2, SIDE_GARDEN[1][1] + 2))
    height = 2.0
    top = ROOTS_BOTTOM - 0.1 * SINK_SECONDS
    return trigger("Burial", centre(area, top - height / 2), size_of(area, height), comps=[
        # The tally's line opens the dialogue panel; closing it 6 s later gives the controls back.
        comp("WaitTrigger", Action_Trigger=False,
             TriggerEvents=[call(BASE + "/Tally", "ZoneParitcles.ActivateNextParticle"),
                            call("Story/DialogueManager", "DialogueManager.ShowDialoguePanel")]),
        comp("DESTROYER"),
    ])


def _tally():
    """One entry per kill so far, shown one at a time; each says how the hunt stands. The last
    one completes the activity as it is shown (the list a cutscene object fires when switched
    on); the sequence holds there, and there are no more bodies to bury."""
    stages = [obj("Kills0")]
    for i, line in enumerate(TALLY_LINES):
        stages.append(obj("Kills%d" % (i + 1), active=False, comps=[comp("Dialogue", _Dialogue=line)]))
    stages.append(obj("Kills%d" % KILLS_TO_WIN, active=False, comps=[
        comp("Dialogue", _Dialogue=WIN_LINE),
        comp("TimelineEvents", OnTimelineStart=[call(BASE, "Activity.ActivityComplete")]),
    ]))
    return obj("Tally", comps=[comp("ZoneParitcles", Paritcles=["%s/Tally/%s" % (BASE, s["name"]) for s in stages])],
               children=stages)


def build(scene):
    for name, color in MATERIALS.items():
        scene.material(name, color)
    # Where each animal keeps to: the middle of its waypoints.
    rabbit, squirrel, mouse = ([sum(p[i] for p in a[3]) / 3 for i in range(3)] for a in ANIMALS)
    north = [(squirrel[i] + mouse[i]) / 2 for i in range(3)]
    opening = scene.cutscene(
        INDEX, 9.0,
        lines=[(0.3, 3.3, "Boy: Puppy, look! A rabbit, a squirrel and a mouse are in the side garden."),
               (3.4, 6.3, "Boy: Go on, catch them all! Tap Attack to bite."),
               (6.4, 8.9, "Boy: Careful, once you bite them they will chase you!")],
        shots=[(0.0, 3.4, [17.5, 1.6, -12.8], rabbit),
               (3.4, 9.0, [30.5, 2.6, -4.5], north)],
        on_end=[call("GameManager", "GameManager.LevelTask")])
    garden = obj("Garden", children=[c for a in ANIMALS for c in (
        _waypoints(a[0], a[3]), _animal(a[0], a[1], a[2], a[4], a[5], a[6]))])
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        OnInit=[play_cutscene(cutscene_value(INDEX))] + [show(p + "/Bite") for p in DOG_PATHS],
        OnComplete=[call("GameManager", "GameManager.ActivityCompleted", 2.0)],
        OnFailed=[call("GameManager", "GameManager.GameOver")])],
        children=[opening, garden, _burial(), _tally(),
                  progress("Animals", KILLS_TO_WIN, [BASE + "/Tally:ZoneParitcles.i"], "Got one!",
                           "All three caught!")])
