"""Activity 6: the boy's errands across the road. He takes Mia's school bag to her at the bus
stop, then the dog food to Grandpa at his kennel, both across the traffic."""
from kit import block, call, closing_line, comp, cutscene_value, obj, play_cutscene, progress, show
from levels.crossing import (PERSON, boy_model, boy_takes_over, camera_offset, carried, carrying, errand, lives,
                             materials, person, say, traffic)

INDEX = 6
TITLE = 'Errands'
BASE = "Activities/Activity%d" % INDEX
TASK = ("Play the boy. Take Mia's school bag to the bus stop across the road, then the dog food to "
        "Grandpa's kennel. Stand by a thing and press Action 1. Mind the cars: three knocks and you are out.")
# The porch stands a few steps out from the front door, where the follow camera, looking south
# from over the house, sees the boy over the front wall.
START = ([0, 0, -4], 180)
BUS_STOP = [-4, 0, -24]
KENNEL = [5, 0, -24]


def build(scene):
    materials(scene)
    scene.material("bag", [0.85, 0.2, 0.45, 1])
    scene.material("sack", [0.8, 0.65, 0.35, 1])
    scene.material("shirtMum", [0.55, 0.35, 0.7, 1])
    scene.material("shirtMia", [0.95, 0.55, 0.2, 1])
    scene.material("shirtGrandpa", [0.35, 0.5, 0.4, 1])
    scene.material("sign", [0.2, 0.45, 0.8, 1])

    opening = scene.cutscene(
        INDEX, 9.0,
        lines=[(0.3, 3.3, "Mum: Mia has left her school bag on our porch, and her bus comes soon!"),
               (3.3, 6.3, "Mum: Then take the dog food to Grandpa's kennel, over the road."),
               (6.3, 9.0, "Boy: I'll look both ways and mind the cars!")],
        shots=[(0.0, 4.5, [3.0, 2.2, -9.0], [-0.6, 1.0, -5.0]),
               (4.5, 9.0, [12.0, 4.5, -12.5], [0.0, 0.5, -22.0])],
        # The follow camera looks down from over the house, so the roof goes once the cutscene is over.
        on_end=[show("Scenery/House/Roof", False), show(BASE + "/Lives", True),
                call("GameManager", "GameManager.LevelTask")])

    bag = BASE + "/Porch/Bag"
    food = BASE + "/Porch/Food"
    mia = BASE + "/BusStop/Mia"
    grandpa = BASE + "/Kennel/Grandpa"
    porch = obj("Porch", children=[
        # South of the porch, where she does not stand between the camera and the boy.
        person("Mum", [-1.6, 0, -6.4], 34, "shirtMum"),
        carried("Bag", [2.6, 0.25, -4.4], [0.45, 0.5, 0.25], "bag", carrying(bag, mia)),
        carried("Food", [-2.6, 0.3, -4.4], [0.5, 0.6, 0.35], "sack", carrying(food, grandpa)),
        errand("BagSpot", [2.6, 0, -4.4], [0.8, 0.8], [
            call(bag, "PickableObject.Pick"), show(BASE + "/Porch/BagSpot", False),
            show(BASE + "/BusStop/GiveBag", True), say("The bus stop is over the road. Look left and right!")]),
        errand("FoodSpot", [-2.6, 0, -4.4], [0.8, 0.8], active=False, events=[
            call(food, "PickableObject.Pick"), show(BASE + "/Porch/FoodSpot", False),
            show(BASE + "/Kennel/GiveFood", True), say("Grandpa's kennel is over the road too.")]),
    ])
    bus_stop = obj("BusStop", pos=BUS_STOP, children=[
        person("Mia", [0, 0, 0], 20, "shirtMia", tall=0.9),
        block("Pole", [-1.2, 1.2, 0.3], [0.12, 2.4, 0.12], "stone", mesh="Cylinder"),
        block("Sign", [-1.2, 2.3, 0.3], [0.7, 0.45, 0.06], "sign", solid=False),
        block("Bench", [1.2, 0.25, -0.6], [1.6, 0.5, 0.5], "wood"),
        errand("GiveBag", [0, 0, 0], PERSON, active=False, events=[
            call(bag, "PickableObject.GivetoSomeOne"), show(BASE + "/BusStop/GiveBag", False),
            show(BASE + "/Porch/FoodSpot", True),
            say("Mia: My bag! Thank you! Now Grandpa's dog food is waiting on your porch.")]),
    ])
    kennel = obj("Kennel", pos=KENNEL, children=[
        person("Grandpa", [0, 0, 0], 340, "shirtGrandpa"),
        block("DogHouse", [1.8, 0.5, -0.8], [1.2, 1.0, 1.2], "shed"),
        block("DogHouseRoof", [1.8, 1.15, -0.8], [1.4, 0.3, 1.4], "roof", solid=False),
        errand("GiveFood", [0, 0, 0], PERSON, active=False, events=[
            call(food, "PickableObject.GivetoSomeOne"), show(BASE + "/Kennel/GiveFood", False),
            closing_line("Grandpa: Thanks! Well done!"),
            call(BASE, "Activity.ActivityComplete")]),
    ])

    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        OnInit=boy_takes_over(BASE, "World/StartPoints/Start%d" % INDEX) + [play_cutscene(cutscene_value(INDEX))],
        OnComplete=[call("GameManager", "GameManager.ActivityCompleted", 2.0)],
        OnFailed=[call("GameManager", "GameManager.GameOver")])], children=[
        opening, boy_model(), porch, bus_stop, kennel, traffic(BASE), lives(BASE), camera_offset(),
        # An errand is done when the thing is in its receiver's hands.
        progress("Errands", 2, [mia + "/Hands/Bag:active", grandpa + "/Hands/Food:active"], "Errand done!",
                 "Both errands done!")])
