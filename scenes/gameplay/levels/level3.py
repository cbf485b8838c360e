"""Activity 3: the puppy has cut its paw. It goes to the boy in the kitchen, who has the first-aid
box; the action button opens the care overlay, where the player cleans the paw with the cotton
(the mud first, then the cut) and then puts the bandage on. The bandage done ends the level."""
from characters import SHOP_DOGS
from kit import block, call, comp, cutscene_value, obj, play_cutscene, reach, show, trigger

INDEX = 3
TITLE = 'The cut paw'
TASK = 'Go to the boy in the kitchen and press Action. Clean your paw with the cotton, then bandage it.'
START = ([-4, 0, 4], 270)

ACTIVITY = "Activities/Activity%d" % INDEX
CARE = ACTIVITY + "/Care"
BOY_AT = (-7.6, 0, 4.6)

WHIMPER = {"tones": [
    {"wave": "sine", "at": 0, "length": 0.35, "pitch": 780, "volume": 0.25, "release": 0.2},
    {"wave": "sine", "at": 0.4, "length": 0.45, "pitch": 640, "volume": 0.2, "release": 0.3}]}

# The care overlay, in canvas units from its bottom-left corner (every offset positive, so the
# window draws each piece where the 2D overlaps find it). The paw is on the left of the picture,
# the first-aid tray on the right, and the stick's corner (bottom left) stays empty.
LEG_X = 720
DIRT = (LEG_X, 235)
CUT = (LEG_X, 315)
COTTON_SLOT = (1100, 460)
BANDAGE_SLOT = (1100, 290)
HINT = (640, 626)

COLORS = {
    "nose": [0.12, 0.08, 0.06, 1],
    "dirt": [0.35, 0.27, 0.18, 1], "wound": [0.85, 0.12, 0.12, 1], "tray": [0.92, 0.94, 0.97, 1],
    "slot": [0.78, 0.82, 0.88, 1], "cotton": [0.98, 0.98, 0.96, 1], "bandage": [0.97, 0.9, 0.78, 1],
}


def _rect(pos, size=None):
    r = comp("UiRect", anchoredPosition=list(pos))
    if size:
        r["size"] = list(size)
    return r


def picture(name, pos, size, color, tag=None, comps=(), active=None):
    """A coloured shape of the overlay, in a colour of the table or one given [r, g, b, a]."""
    rgba = COLORS[color] if isinstance(color, str) else list(color)
    return obj(name, tag=tag, active=active, comps=[_rect(pos, size), comp("Image", color=rgba)] + list(comps))


def label(name, pos, text, size=(900, 50), active=None):
    return obj(name, active=active, comps=[_rect(pos, size), comp("RichText", text=text)])


def dog_picture(fur):
    """The puppy seen from the side, facing right, the hurt front paw low on the left of the tray;
    its coat is `fur`, its ears and tail a shade darker."""
    dark = [round(c * 0.6, 3) for c in fur[:3]] + [1]
    return [
        picture("Tail", (330, 490), (100, 30), dark),
        picture("BackLeg", (420, 275), (60, 150), fur),
        picture("DogPicture", (560, 420), (420, 190), fur, tag="Dog"),
        picture("FrontLeg", (LEG_X, 275), (60, 150), fur),
        picture("Head", (830, 500), (170, 150), fur),
        picture("Ear", (790, 585), (50, 70), dark),
        picture("Eye", (875, 525), (24, 24), "nose"),
        picture("Nose", (925, 490), (36, 30), "nose"),
    ]


def dog_pictures():
    """The puppy in the coat of each dog the shop sells; the one shown is the chosen dog's."""
    dogs = CARE + "/Dogs"
    return obj("Dogs", comps=[comp("CurrentDog", Dogs=["%s/Dog%d" % (dogs, i) for i in range(len(SHOP_DOGS))])],
               children=[obj("Dog%d" % i, active=False, children=dog_picture(coat))
                         for i, (_, coat, _) in enumerate(SHOP_DOGS)])


def care_overlay():
    cotton, bandage = CARE + "/Cotton", CARE + "/Bandage"
    return obj("Care", active=False, comps=[comp("Canvas")], children=[
        obj("Shade", comps=[comp("Image", color=[0.12, 0.09, 0.07, 0.78])]),
        obj("Title", comps=[_rect((640, 676), (900, 72)), comp("RichText", text="Treat the paw")]),
        dog_pictures(),
        # Mud on the paw comes off first; only then does the cut above it take the cotton. The two
        # lie apart so that the cotton, moved from one to the other, touches one at a time.
        picture("Sprete", DIRT, (96, 60), "dirt", tag="Sprete",
                comps=[comp("BoxCollider2D", isTrigger=True, size=[96, 60])]),
        picture("Wound", CUT, (44, 36), "wound", tag="Wound",
                comps=[comp("BoxCollider2D", enabled=False, isTrigger=True, size=[44, 36])]),
        picture("AppliedBandage", CUT, (84, 50), "bandage", active=False),
        label("Help1", HINT, "Good! Now hold the cotton on the red cut.", active=False),
        label("Help", HINT, "Drag the cotton onto the muddy paw and hold it there."),
        label("BandageHelp", HINT, "Clean! Now drag the bandage onto the cut and hold it.", active=False),
        # Left of the ear, under the hint it belongs to.
        obj("Progress", active=False, comps=[_rect((560, 588), (360, 28)), comp("Slider")]),
        picture("Tray", (1100, 390), (230, 400), "tray"),
        label("TrayLabel", (1100, 555), "First aid", size=(220, 40)),
        picture("CottonSlot", COTTON_SLOT, (100, 80), "slot", comps=[comp("ItemSlot", cotton=cotton)]),
        picture("BandageSlot", BANDAGE_SLOT, (150, 64), "slot"),
        picture("Cotton", COTTON_SLOT, (80, 60), "cotton", comps=[
            comp("CanvasGroup"), comp("CircleCollider2D", radius=30),
            comp("CottonDragDrop", slot=CARE + "/CottonSlot", sprete=CARE + "/Sprete", wound=CARE + "/Wound",
                 help=CARE + "/Help", help1=CARE + "/Help1", bandage=bandage, sprite="sprite:usedCotton",
                 slidebar=CARE + "/Progress", canvas=CARE,
                 events=[show(CARE + "/Sprete", False),
                         call("Story/DialogueManager", "DialogueManager.LoadDialogue",
                              "Boy: Nice and clean. Now the bandage.")])]),
        picture("Bandage", BANDAGE_SLOT, (130, 44), "bandage", comps=[
            comp("CanvasGroup"), comp("BoxCollider2D", size=[110, 36]),
            comp("BandageDragDrop", slot=CARE + "/BandageSlot", help=CARE + "/BandageHelp",
                 bandage=CARE + "/AppliedBandage", slidebar=CARE + "/Progress", canvas=CARE,
                 events=[show(CARE, False), show("UI/HUD"),
                         call("Story/DialogueManager", "DialogueManager.LoadDialogue",
                              "Boy: All better! Good puppy."),
                         call(ACTIVITY, "Activity.ActivityComplete")])]),
    ])


def kitchen_corner(scene):
    """The boy with the first-aid box at his feet, and the spot in front of him where the dog asks for help."""
    scene.material("careBox", [0.9, 0.15, 0.15, 1])
    scene.material("careCross", [1, 1, 1, 1])
    x, _, z = BOY_AT
    # The boy's model; his legs stop the dog.
    boy = obj("Boy", pos=list(BOY_AT), rot=[0, 90, 0], comps=[comp("Renderer", mesh="models/boy.glb")], children=[
        obj("Legs", pos=[0, 0.3, 0], scale=[0.4, 0.6, 0.3], comps=[comp("BoxCollider")]),
    ])
    box = obj("FirstAidBox", pos=[x + 0.5, 0, z - 0.7], children=[
        block("Case", [0, 0.15, 0], [0.5, 0.3, 0.35], "careBox"),
        block("CrossUp", [0, 0.301, 0], [0.08, 0.005, 0.24], "careCross", solid=False),
        block("CrossAcross", [0, 0.301, 0], [0.24, 0.005, 0.08], "careCross", solid=False),
    ])
    # Round the boy and his box: wherever the dog comes up to them.
    ask = trigger("AskForHelp", [x + 0.3, 0.5, z - 0.35], reach([1.0, 1.2], 1.0), comps=[comp(
        "TriggerEnter", actionbtn="UI/HUD/Controls/Action",
        # The overlay takes the screen: the controls and the health bar make way for it.
        TriggerEvents=[show(CARE), show("UI/HUD", False), show(ACTIVITY + "/Kitchen/AskForHelp", False)])])
    # The puppy, off screen in the opening, is heard where it will start.
    whimper = obj("Whimper", pos=START[0], comps=[comp("AudioSource", clip="clip:whimper")])
    return obj("Kitchen", children=[boy, box, ask, whimper])


def build(scene):
    scene.clip("whimper", 0.9, synth=WHIMPER)
    scene.sprite("usedCotton")
    bx, _, bz = BOY_AT
    opening = scene.cutscene(
        INDEX, 9.0,
        lines=[(0.4, 3.2, "Boy: Oh no, puppy! You cut your paw on the garden fence."),
               (3.2, 6.0, "Boy: Come here to me, I have the first-aid box."),
               (6.0, 8.9, "Boy: Cotton first to clean it, then the bandage.")],
        shots=[(0.0, 4.5, [-4.2, 1.7, 6.4], [bx, 0.8, bz - 0.2]),
               (4.5, 9.0, [bx + 2.3, 1.1, bz + 0.4], [bx + 0.4, 0.4, bz - 0.5])],
        calls=[(0.3, ACTIVITY + "/Kitchen/Whimper", "AudioSource.Play")],
        on_end=[call("GameManager", "GameManager.LevelTask")])
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        OnInit=[show("Scenery/House/Roof", False), play_cutscene(cutscene_value(INDEX))],
        OnComplete=[call("GameManager", "GameManager.ActivityCompleted", 2.0)],
        OnFailed=[call("GameManager", "GameManager.GameOver")])],
        children=[opening, kitchen_corner(scene), care_overlay()])
