"""Activity 2."""
from kit import call, comp, cutscene_name, cutscene_value, obj, play_cutscene

INDEX = 2
TASK = 'Hunt the small animals in the garden.'
START = ([8, 0, 0], 270)


def build(scene):
    opening = scene.cutscene(INDEX, 4.0, lines=[(0.5, 3.5, 'Hunt the small animals in the garden.')],
                             on_end=[call("GameManager", "GameManager.LevelTask")])
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        OnInit=[play_cutscene(cutscene_value(INDEX))],
        OnComplete=[call("GameManager", "GameManager.ActivityCompleted", 2.0)],
        OnFailed=[call("GameManager", "GameManager.GameOver")])], children=[opening])
