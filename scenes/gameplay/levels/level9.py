"""Activity 9: the player plays the cat and catches the four mice of the kitchen with its paw.
Each mouse lives in a low box, its hole, and wanders about in it; the cat stands at the box and
swats over its side. The fourth mouse to go completes the level itself (the win panel 2 s
later); the cat's breaks count like the dog's but earn nothing, so the level pays no cash."""
from kit import block, call, comp, cutscene_value, obj, play_cutscene, progress, show, trigger
from characters import player_parts
from levels.breakables import breakable

INDEX = 9
TITLE = 'The cat'
TASK = ('Play the cat and catch the four mice in the kitchen: stand by a mouse hole and press Attack '
        'to swat over its side. Four swats catch a mouse.')
START = ([-5.0, 0, 4.5], 270)
BASE = "Activities/Activity%d" % INDEX
CAT = BASE + "/Cat"
PAW = CAT + "/Paw"
ATTACK_BUTTON = "UI/HUD/Controls/Attack"
SWAT_SECONDS = 0.3
# How near a mouse must be for the cat to turn to it as it swats: as far as the paw strikes.
SWAT_REACH = 1.0

HOLE_INSIDE = 0.6  # the floor a mouse has, square
HOLE_WALL = 0.08
HOLE_HEIGHT = 0.3
# Mouse holes in the kitchen (see layout.py and house.py): two along its north wall, two in the
# middle, far enough from the front wall that the follow camera sees into them over it, and near
# enough the north ones that, from a north hole, it frames the middle ones above the buttons and
# clear of the stick in the bottom corners.
HOLES = [[-7.2, 6.3], [-3.6, 6.3], [-3.4, 4.3], [-7.6, 4.3]]
PROPS = [
    ("Glass0", "Glass", [-5.0, 0, 5.4]),  # on the floor between the north holes
    ("Vase0", "Vase", [-4.2, 0, 4.2]),  # on the floor north-east of the table
    ("Glass1", "Glass", [-9.3, 0.9, 4.0]),  # on the counter, for a cat that jumps
]

SQUEAK = {"tones": [{"wave": "sine", "at": 0, "length": 0.12, "pitch": 1800, "volume": 0.3, "release": 0.05}]}


def _materials(scene):
    scene.material("catCoat0", [0.95, 0.6, 0.25, 1])  # ginger
    scene.material("catCoat1", [0.25, 0.25, 0.28, 1])  # black
    scene.material("catCoat2", [0.85, 0.85, 0.82, 1])  # white
    scene.material("cardboard", [0.7, 0.55, 0.35, 1])
    scene.material("mouseHealth", [0.9, 0.15, 0.1, 1])
    scene.clip("squeak", 0.2, synth=SQUEAK)


def cat():
    """The cat as the character kit drives it, like the dogs; its paw is out only while a swat
    lands: the box strikes props, the capsule swats mice."""
    (x, y, z), yaw = START
    return obj("Cat", tag="Player", pos=[x, y, z], rot=[0, yaw, 0], comps=player_parts(
        8, 0.22, 0.6, PAW, extra=[comp("Renderer", mesh="models/cat.glb", materials=["material:catCoat0"]),
                                  comp("CatMaterial", material=["material:catCoat%d" % i for i in range(3)])],
        prey=["mouse"], reach=SWAT_REACH),
        children=[
        # The capsule takes in the whole inside of a hole the cat stands at, from any side and
        # off to either end of it, so a swat needs no exact aim.
        obj("Paw", tag="CatHand", active=False, pos=[0, 0.35, 0.55], comps=[
            comp("BoxCollider", enabled=False, size=[0.3, 0.3, 0.3]),
            comp("CapsuleCollider", isTrigger=True, radius=0.45, height=0.9),
        ]),
    ])


def swat():
    """Hands the attack button to the paw wherever the cat goes: a click shows the paw and
    switches its box on, and takes both back SWAT_SECONDS later. The button's own call, the
    cat's attack pose, runs first. A click hides the button, so the swat brings it back."""
    return trigger("Swat", [0, 4, 0], [100, 10, 100], comps=[comp(
        "TriggerEnter", actionbtn=ATTACK_BUTTON, time=SWAT_SECONDS,
        TriggerEvents=[show(ATTACK_BUTTON), show(PAW), call(CAT, "ThirdPersonInput.AttackBegin")],
        WaitEvents=[call(CAT, "ThirdPersonInput.AttackEnd"), show(PAW, False)])])


def hole(i, centre):
    """A low open box and the mouse that wanders in it."""
    x, z = centre
    half, t = HOLE_INSIDE / 2, HOLE_WALL
    outer = HOLE_INSIDE + 2 * t
    h = HOLE_HEIGHT
    sides = [
        block("North", [x, h / 2, z + half + t / 2], [outer, h, t], "cardboard"),
        block("South", [x, h / 2, z - half - t / 2], [outer, h, t], "cardboard"),
        block("East", [x + half + t / 2, h / 2, z], [t, h, HOLE_INSIDE], "cardboard"),
        block("West", [x - half - t / 2, h / 2, z], [t, h, HOLE_INSIDE], "cardboard"),
    ]
    base = "%s/Holes/Hole%d/Mouse" % (BASE, i)
    mouse = obj("Mouse", tag="mouse", pos=[x, 0, z], comps=[
        comp("CharacterMover", radius=0.1, height=0.2),
        comp("Renderer", mesh="models/mouse.glb"),
        comp("AudioSource", clip="clip:squeak"),
        # Bigger than the mouse drawn, all but filling its hole: a paw over the hole meets it.
        comp("BoxCollider", isTrigger=True, size=[0.4, 0.3, 0.5], center=[0, 0.15, 0]),
        comp("WanderScript", MouseHealthBar=base + "/Bar", BloodParticle=base + "/Blood", Hit="clip:squeak",
             moveAnimation=["scurry", "creep"], idleAnimation=["sniff", "groom"], DeathAnimation="die",
             minIdle=0.5, maxIdle=3, minWalk=0.5, maxWalk=2),
    ], children=[
        obj("Model", comps=[comp("ClipPlayer", defaultClip="sniff", clips={
            "scurry": {"length": 0.6}, "creep": {"length": 1.2}, "sniff": {"length": 1.5},
            "groom": {"length": 2.0}, "die": {"length": 1.0}})]),
        # Drawn over the mouse as long as its health: a swat that lands takes a quarter off.
        obj("Bar", pos=[0, 0.4, 0], scale=[0.4, 0.05, 0.05],
            comps=[comp("Renderer", materials=["material:mouseHealth"]), comp("Slider", value=1)]),
        obj("Blood", active=False, pos=[0, 0.1, 0], comps=[comp("ParticleSystem")]),
    ])
    return obj("Hole%d" % i, children=sides + [mouse])


def build(scene):
    _materials(scene)
    scene.follow.append(CAT)
    props = [breakable(scene, BASE + "/Props", name, kind, pos) for name, kind, pos in PROPS]
    opening = scene.cutscene(
        INDEX, 8.0,
        lines=[(0.3, 3.8, "Mice have moved into the kitchen, and tonight the cat is on duty."),
               (4.0, 7.8, "Four mice in four holes: swat each of them four times with your paw!")],
        shots=[(0.0, 4.0, [-5.0, 3.2, 3.2], [-5.0, 0.2, 6.3]), (4.0, 8.0, [-5.5, 4.0, 6.2], [-5.5, 0.2, 3.3])],
        # A squeak from the first hole as the camera finds it.
        calls=[(0.2, BASE + "/Holes/Hole0/Mouse", "AudioSource.Play")],
        on_end=[call("GameManager", "GameManager.LevelTask")])
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        # Indoors: the follow camera looks in from above. The cat takes the dog's place: the
        # dog goes, and the buttons and the camera go to the cat.
        OnInit=[show("Scenery/House/Roof", False), call("GameManager", "GameManager.playerActive", False),
                call("GameManager", "GameManager.PlayerChange", CAT), play_cutscene(cutscene_value(INDEX))])],
        children=[opening, cat(), swat(), obj("Holes", children=[hole(i, c) for i, c in enumerate(HOLES)]),
                  obj("Props", children=props),
                  progress("Mice", len(HOLES), ["static:WanderScript.MouseDeathCount"], "Caught one!",
                           "All four mice caught!")])
