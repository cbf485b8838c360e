"""Activity 6."""
from kit import call, comp, cutscene_name, cutscene_value, obj, play_cutscene

INDEX = 6
TASK = 'Help the boy carry things across the road.'
START = ([6, 0, 6], 225)


def build(scene):
    opening = scene.cutscene(INDEX, 4.0, lines=[(0.5, 3.5, 'Help the boy carry things across the road.')],
                             on_end=[call("GameManager", "GameManager.LevelTask")])
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        OnInit=[play_cutscene(cutscene_value(INDEX))],
        OnComplete=[call("GameManager", "GameManager.ActivityCompleted", 2.0)],
        OnFailed=[call("GameManager", "GameManager.GameOver")])], children=[opening])
