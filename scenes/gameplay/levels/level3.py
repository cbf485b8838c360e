"""Activity 3."""
from kit import call, comp, cutscene_name, cutscene_value, obj, play_cutscene

INDEX = 3
TASK = 'Treat the wound with cotton and a bandage.'
START = ([-4, 0, 4], 120)


def build(scene):
    opening = scene.cutscene(INDEX, 4.0, lines=[(0.5, 3.5, 'Treat the wound with cotton and a bandage.')],
                             on_end=[call("GameManager", "GameManager.LevelTask")])
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        OnInit=[play_cutscene(cutscene_value(INDEX))],
        OnComplete=[call("GameManager", "GameManager.ActivityCompleted", 2.0)],
        OnFailed=[call("GameManager", "GameManager.GameOver")])], children=[opening])
