"""Activity 7: the dog breaks five glasses and vases in the living room, and is paid for each.
The props complete the level themselves at the fifth break (the win panel 6 s later); nothing
here pays the completion's 1000, so the level pays the props' coins alone."""
from characters import DOG_HANDS
from kit import comp, call, cutscene_value, obj, play_cutscene, progress, show
from levels.breakables import breakable

INDEX = 7
TITLE = 'Breakages'
TASK = 'Break five glasses and vases in the living room: run into them, and jump for the one on the sofa.'
START = ([3.4, 0, 5.6], 90)
BASE = "Activities/Activity%d" % INDEX
COINS = 100
BREAKS_TO_WIN = 5  # the props complete the level at this many breaks

# Where each stands, on the floor or on the furniture of the living room (see house.py), all
# north of where the front wall would hide them from the follow camera, and near enough the
# dog's line across the room that the camera never frames one under the buttons.
PROPS = [
    ("Vase0", "Vase", [5.0, 0, 5.6]),  # in the dog's way from the start
    ("Vase1", "Vase", [9.0, 0, 5.6]),  # past the north end of the sofa
    ("Glass0", "Glass", [6.3, 0.5, 4.0]),  # on the coffee table, at its north end
    ("Glass1", "Glass", [8.75, 0.8, 4.5]),  # on the sofa seat towards its north end, out of reach without a jump
    ("Vase2", "Vase", [4.2, 0, 4.7]),  # by the television
]


def build(scene):
    props = [breakable(scene, BASE + "/Props", name, kind, pos, coins=COINS) for name, kind, pos in PROPS]
    opening = scene.cutscene(
        INDEX, 8.0,
        lines=[(0.3, 3.8, "The family has gone out, and the living room is full of glasses and vases."),
               (4.0, 7.8, "Knock five of them down! Every one you break pays you coins.")],
        shots=[(0.0, 4.0, [3.0, 4.5, 0.4], [6.6, 0.5, 3.5]), (4.0, 8.0, [6.0, 2.4, 1.2], [8.6, 0.6, 4.5])],
        on_end=[call("GameManager", "GameManager.LevelTask")])
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        # Indoors: the follow camera looks in from above. The dogs put on the hand that breaks.
        OnInit=[show("Scenery/House/Roof", False)] + [show(h) for h in DOG_HANDS]
        + [play_cutscene(cutscene_value(INDEX))])], children=[
            opening, obj("Props", children=props),
            progress("Broken", BREAKS_TO_WIN, ["GameManager:GameManager.GlassBreakCount"], "Smash!",
                     "Five broken!")])
