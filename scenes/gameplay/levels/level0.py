"""Activity 0: the puppy wakes in its basket in the boy's room, walks down the hall to the
kitchen, finds its food corner by the fridge and eats the four treats the boy puts out.

The food items show the win panel themselves (the fourth one eaten), so this level pays no
completion cash: nothing here calls the activity's ActivityComplete."""
from characters import DOG_PATHS, cutscene_dog
from kit import REACH, block, call, comp, cutscene_value, obj, play_cutscene, progress, reach, show, trigger

INDEX = 0
TITLE = 'Breakfast'
TASK = ('Good morning! Walk out of the boy\'s room and down the hall to the kitchen. '
        'Find your food bowl by the fridge, then eat all four treats.')
BASKET = [4.8, 0.0, 10.5]  # in the boy's room, in line with its doorway
START = (BASKET, 270)  # facing the doorway, west
BOWL = [-7.6, 0.0, 6.2]  # the kitchen's north-west corner, beside the fridge
# The feeding cutscene leaves the dog here, before its bowl and facing the treats.
EAT_SPOT = ([-7.4, 0.0, 5.2], 90)
# East of the bowl in a zigzag across the kitchen's north half, where the follow camera sees the
# floor over the front wall: from the bowl, and all the way along, every treat left is level
# with the dog or ahead of it on screen, never down among the stick and the buttons. The first
# is out of reach of the spot the dog is left on.
TREATS = [(-5.6, 4.4), (-4.5, 6.1), (-3.6, 4.2), (-3.0, 5.9)]
# The bowl's mat, which the dish stands on; a dog reaching any of it has found the bowl.
MAT = [1.1, 0.8]

BASE = "Activities/Activity%d" % INDEX
FOOD = BASE + "/Food"
MATERIALS = {
    "l0Basket": [0.62, 0.2, 0.2, 1], "l0Cushion": [0.96, 0.92, 0.82, 1], "l0Bowl": [0.2, 0.45, 0.85, 1],
    "l0Mat": [0.95, 0.85, 0.4, 1], "l0Bone": [0.97, 0.94, 0.86, 1], "l0Kibble": [0.55, 0.32, 0.15, 1],
}
MUNCH = {"tones": [
    {"wave": "noise", "at": 0, "length": 0.06, "pitch": 900, "volume": 0.3, "release": 0.04},
    {"wave": "noise", "at": 0.12, "length": 0.06, "pitch": 700, "volume": 0.3, "release": 0.04},
    {"wave": "noise", "at": 0.24, "length": 0.08, "pitch": 800, "volume": 0.25, "release": 0.06}]}


def _at(base, dx=0.0, y=0.0, dz=0.0):
    return [base[0] + dx, y, base[2] + dz]


def basket():
    """Drawn only, open on the west: the dog steps straight out towards the doorway."""
    rim = 0.08
    return obj("Basket", pos=BASKET, children=[
        block("Base", [0, 0.04, 0], [1.2, 0.08, 1.0], "l0Basket", solid=False),
        block("Cushion", [0, 0.1, 0], [1.0, 0.05, 0.8], "l0Cushion", solid=False),
        block("RimEast", [0.56, 0.15, 0], [rim, 0.3, 1.0], "l0Basket", solid=False),
        block("RimSouth", [0, 0.15, -0.46], [1.2, 0.3, rim], "l0Basket", solid=False),
        block("RimNorth", [0, 0.15, 0.46], [1.2, 0.3, rim], "l0Basket", solid=False),
    ])


def bowl():
    return obj("Bowl", pos=BOWL, children=[
        block("Mat", [0, 0.01, 0], [MAT[0], 0.01, MAT[1]], "l0Mat", solid=False),
        block("Dish", [0, 0.07, 0], [0.5, 0.12, 0.5], "l0Bowl", solid=False, mesh="Cylinder"),
        block("Kibble", [0, 0.13, 0], [0.36, 0.04, 0.36], "l0Kibble", solid=False, mesh="Cylinder"),
    ])


def food_corner():
    """The walking controller removes it, glow and all, when the dog first steps into it."""
    # A little wider than the bowl's own volume, so that the glow goes as the dog comes, before
    # the feeding cutscene hides the dog.
    return trigger("FoodCorner", _at(BOWL, y=0.5), reach(MAT, 1.0, REACH + 0.2), tag="foodCorner", children=[
        block("Glow", [0, -0.49, 0], [1.6, 0.01, 1.6], "l0Glow", solid=False, mesh="Cylinder"),
        block("Beacon", [0, 1.0, 0], [0.3, 0.3, 0.3], "l0Glow", rot=[45, 0, 45], solid=False),
    ])


def at_bowl():
    """Reaching the bowl plays the feeding cutscene, once: from wherever the dog comes to, once
    its glow has gone, all but a hair inside the food corner."""
    return trigger("AtBowl", _at(BOWL, y=0.5), reach(MAT, 1.0, REACH + 0.15), comps=[comp(
        "WaitTrigger", Action_Trigger=False,
        TriggerEvents=[play_cutscene(3), show(BASE + "/AtBowl", False)])])


def treat(i, x, z):
    path = "%s/Treat%d" % (FOOD, i)
    if i % 2 == 0:  # a bone
        half = 0.37
        model = obj("Model", children=[
            block("Shaft", [0, 0, 0], [0.5, 0.12, 0.14], "l0Bone", solid=False),
            block("EndA", [-0.27, 0, 0], [0.2, 0.2, 0.2], "l0Bone", solid=False, mesh="Sphere"),
            block("EndB", [0.27, 0, 0], [0.2, 0.2, 0.2], "l0Bone", solid=False, mesh="Sphere"),
        ])
    else:  # a heap of kibble
        half = 0.225
        model = obj("Model", children=[
            block("Heap", [0, -0.02, 0], [0.45, 0.22, 0.45], "l0Kibble", solid=False, mesh="Sphere"),
        ])
    return obj("Treat%d" % i, pos=[x, 0.1, z], rot=[0, 30 * i, 0], comps=[
        comp("SphereCollider", isTrigger=True, radius=half + REACH),
        comp("AudioSource"),
        comp("FoodPickUp", audioClip="clip:l0Munch", particle="template:L0Crumbs", FoodItem=path + "/Model",
             Ydistance=0.2),
    ], children=[model])


def crumbs():
    return obj("L0Crumbs", comps=[comp("ParticleSystem")], children=[
        block("Crumb%d" % i, [dx, 0, dz], [0.05, 0.05, 0.05], "l0Kibble", solid=False)
        for i, (dx, dz) in enumerate([(-0.1, 0.05), (0.08, -0.06), (0.02, 0.11), (0.12, 0.09)])])


def opening(scene):
    cut = scene.cutscene(
        INDEX, 9.0,
        lines=[(0.4, 4.4, "Boy: Good morning, puppy! Wake up, sleepyhead!"),
               (4.7, 8.7, "Boy: Breakfast is ready! Your food bowl is in the kitchen, by the fridge.")],
        shots=[(0.0, 4.6, _at(BASKET, 2.0, 1.5, -1.9), _at(BASKET, y=0.2)),
               (4.6, 9.0, [-4.0, 1.8, 2.2], _at(BOWL, y=0.2))],
        calls=[(2.4, BASE + "/Cutscene/Sleeping", "GameObject.SetActive", False),
               (2.4, BASE + "/Cutscene/Awake", "GameObject.SetActive", True)],
        on_end=[call("GameManager", "GameManager.LevelTask")])
    holder = BASE + "/Cutscene"
    cut["children"] += [cutscene_dog(holder, "Sleeping", _at(BASKET, y=0.3, dz=0.45), 270, lying=True),
                        cutscene_dog(holder, "Awake", _at(BASKET, y=0.12), 270, active=False)]
    return cut


def feeding(scene):
    reminder = "Eat all four treats!"
    cut = scene.cutscene(
        INDEX, 7.0, name="DogFoodTimeLine", holder="FoodCutscene",
        lines=[(0.3, 3.3, "Boy: Good dog, you found your food corner!"),
               (3.5, 6.7, "Boy: I dropped four treats on the kitchen floor for you.")],
        shots=[(0.0, 7.0, [-5.5, 5.6, -0.6], [-5.5, 0.0, 4.0])],
        # Past the end, after the lines have closed the panel, so that it stays open.
        calls=[(1.2, FOOD, "GameObject.SetActive", True),
               (7.0, "Story/DialogueManager", "DialogueManager.LoadDialogue", reminder)],
        # A skip jumps past the timed calls: the treats must come out all the same.
        on_end=[show(FOOD), call(BASE + "/Placer", "CurrentDog.ModelPositionAndRotation", BASE + "/EatSpot")])
    cut["children"].append(cutscene_dog(BASE + "/FoodCutscene", "Pup", _at(BOWL, y=0.0, dz=-0.6), 0))
    return cut


def build(scene):
    for name, color in MATERIALS.items():
        scene.material(name, color)
    scene.material("l0Glow", [1.0, 0.85, 0.2, 1], emissive=True)
    scene.controller("dog")
    scene.clip("l0Munch", 0.35, synth=MUNCH)
    scene.template("L0Crumbs", crumbs())
    food = obj("Food", active=False, children=[treat(i, x, z) for i, (x, z) in enumerate(TREATS)])
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        # The follow camera looks down into the rooms.
        OnInit=[show("Scenery/House/Roof", False), play_cutscene(cutscene_value(INDEX))],
        OnFailed=[call("GameManager", "GameManager.GameOver")])],
        children=[opening(scene), feeding(scene), basket(), bowl(), food_corner(), at_bowl(), food,
                  obj("EatSpot", pos=EAT_SPOT[0], rot=[0, EAT_SPOT[1], 0]),
                  # Never shown: it only places the chosen dog.
                  obj("Placer", active=False, comps=[comp("CurrentDog", Dogs=list(DOG_PATHS))]),
                  progress("Treats", len(TREATS), ["static:FoodPickUp.FoodItemCheck"], "Yum! A treat.",
                           "All the treats eaten!")])
