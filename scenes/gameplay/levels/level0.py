"""Activity 0."""
from kit import call, comp, cutscene_name, cutscene_value, obj, play_cutscene

INDEX = 0
TASK = 'Find some food in the kitchen and eat it.'
START = ([0, 0, -8], 0)


def build(scene):
    opening = scene.cutscene(INDEX, 4.0, lines=[(0.5, 3.5, 'Find some food in the kitchen and eat it.')],
                             on_end=[call("GameManager", "GameManager.LevelTask")])
    food = scene.cutscene(INDEX, 3.0, name="DogFoodTimeLine", holder="FoodCutscene")
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        OnInit=[play_cutscene(cutscene_value(INDEX))],
        OnComplete=[call("GameManager", "GameManager.ActivityCompleted", 2.0)],
        OnFailed=[call("GameManager", "GameManager.GameOver")])], children=[opening, food])
