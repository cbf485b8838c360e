"""Activity 8: Dad is late for work and wants his newspaper. The boy runs across the road to
the kiosk and back before the countdown ends."""
from kit import block, call, closing_line, comp, cutscene_value, obj, play_cutscene, show
from levels.crossing import (PERSON, boy_model, boy_takes_over, camera_offset, carried, carrying, errand, lives,
                             materials, person, say, traffic)

INDEX = 8
TITLE = 'The newspaper'
BASE = "Activities/Activity%d" % INDEX
SECONDS = 60
TASK = ("Play the boy. Run over the road to the kiosk, take Dad's newspaper and bring it back to him "
        "before the clock runs out. Press Action 1 by the kiosk and by Dad. Three knocks from a car and "
        "you are out.")
# Dad waits a few steps out from the front door, where the follow camera, looking south from
# over the house, sees the boy over the front wall.
START = ([0, 0, -4], 180)
KIOSK = [0, 0, -25]


def build(scene):
    materials(scene)
    scene.material("paper", [0.92, 0.92, 0.88, 1])
    scene.material("shirtDad", [0.25, 0.3, 0.5, 1])
    scene.material("shirtVendor", [0.8, 0.25, 0.25, 1])
    scene.material("awning", [0.95, 0.85, 0.3, 1])

    opening = scene.cutscene(
        INDEX, 8.5,
        lines=[(0.3, 3.3, "Dad: I'm late for work and I haven't read today's paper!"),
               (3.3, 6.3, "Dad: Run to the kiosk over the road and bring me one. You have one minute."),
               (6.3, 8.5, "Boy: On my way, Dad! Left, right, and left again.")],
        shots=[(0.0, 3.3, [-2.0, 2.0, -10.0], [1.2, 1.2, -5.2]),
               (3.3, 8.5, [-7.0, 3.5, -15.0], [0.0, 0.8, -24.0])],
        # The follow camera looks down from over the house, so the roof goes once the cutscene is over.
        on_end=[show("Scenery/House/Roof", False), show(BASE + "/Clock", True), show(BASE + "/Lives", True),
                call("GameManager", "GameManager.LevelTask")])

    paper = BASE + "/Kiosk/Paper"
    dad = BASE + "/Porch/Dad"
    porch = obj("Porch", children=[
        # Watching the road for the boy, south of where he sets off so as not to hide him.
        person("Dad", [1.5, 0, -6.0], 200, "shirtDad"),
        errand("GiveDad", [1.5, 0, -6.0], PERSON, active=False, events=[
            call(paper, "PickableObject.GivetoSomeOne"), show(BASE + "/Porch/GiveDad", False),
            call(BASE + "/Clock", "MyTimer.boolenbabled", False),
            closing_line("Dad: Just in time! Thanks!"), call(BASE, "Activity.ActivityComplete")]),
    ])
    kiosk = obj("Kiosk", pos=KIOSK, children=[
        block("Stall", [0, 0.55, -0.6], [2.6, 1.1, 1.0], "wood"),
        block("Back", [0, 1.3, -2.0], [2.6, 2.6, 0.1], "wood"),
        block("Awning", [0, 2.45, -0.9], [2.9, 0.12, 2.4], "awning"),
        person("Vendor", [0.6, 0, -1.5], 0, "shirtVendor"),
        carried("Paper", [-0.5, 1.15, -0.4], [0.5, 0.06, 0.35], "paper", carrying(paper, dad)),
        # In front of the stall, and at its ends.
        errand("Counter", [0, 0, -0.3], [2.6, 1.6], [
            call(paper, "PickableObject.Pick"), show(BASE + "/Kiosk/Counter", False),
            show(BASE + "/Porch/GiveDad", True), say("Vendor: Here's today's paper. Hurry home!")]),
    ])
    clock = obj("Clock", active=False, comps=[comp("Canvas"), comp(
        "MyTimer", timerText=BASE + "/Clock/Time", levelTime=SECONDS)], children=[
        obj("Time", comps=[comp("UiRect", anchoredPosition=[0, -40], size=[220, 60]),
                           comp("RichText", text="%d:0" % (SECONDS // 60))])])

    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        OnInit=boy_takes_over(BASE, "World/StartPoints/Start%d" % INDEX) + [play_cutscene(cutscene_value(INDEX))],
        OnComplete=[call("GameManager", "GameManager.ActivityCompleted", 2.0)],
        OnFailed=[call("GameManager", "GameManager.GameOver")])], children=[
        opening, boy_model(), porch, kiosk, clock, traffic(BASE, shift=25.0),
        lives(BASE), camera_offset()])
