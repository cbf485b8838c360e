"""Activity 8: Dad is late for work and wants his newspaper. The boy runs across the road to
the kiosk and back before the countdown ends."""
from kit import block, call, comp, cutscene_value, obj, play_cutscene, show
from levels.crossing import (boy_model, boy_takes_over, carried, carrying, errand, lives, materials, person, say,
                             traffic)

INDEX = 8
BASE = "Activities/Activity%d" % INDEX
SECONDS = 60
TASK = ("Play the boy. Run over the road to the kiosk, take Dad's newspaper and bring it back to him "
        "before the clock runs out. Press Action 1 by the kiosk and by Dad. Three knocks from a car and "
        "you are out.")
START = ([0, 0, -2], 180)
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
        shots=[(0.0, 3.3, [-3.5, 2.0, -6.0], [1.0, 1.2, -1.2]),
               (3.3, 8.5, [-7.0, 3.5, -15.0], [0.0, 0.8, -24.0])],
        on_end=[show(BASE + "/Clock", True), show(BASE + "/Lives", True), call("GameManager", "GameManager.LevelTask")])

    paper = BASE + "/Kiosk/Paper"
    dad = BASE + "/Porch/Dad"
    porch = obj("Porch", children=[
        person("Dad", [1.5, 0, -1.2], 200, "shirtDad"),
        errand("GiveDad", [1.5, 0.8, -2.2], [2.0, 1.6, 1.6], active=False, events=[
            call(paper, "PickableObject.GivetoSomeOne"), show(BASE + "/Porch/GiveDad", False),
            call(BASE + "/Clock", "MyTimer.boolenbabled", False),
            say("Dad: Just in time! Thank you, son."), call(BASE, "Activity.ActivityComplete")]),
    ])
    kiosk = obj("Kiosk", pos=KIOSK, children=[
        block("Stall", [0, 0.55, -0.6], [2.6, 1.1, 1.0], "wood"),
        block("Back", [0, 1.3, -2.0], [2.6, 2.6, 0.1], "wood"),
        block("Awning", [0, 2.45, -0.9], [2.9, 0.12, 2.4], "awning"),
        person("Vendor", [0.6, 0, -1.5], 0, "shirtVendor"),
        carried("Paper", [-0.5, 1.15, -0.4], [0.5, 0.06, 0.35], "paper", carrying(paper, dad)),
        errand("Counter", [0, 0.8, 0.6], [2.6, 1.6, 1.6], [
            call(paper, "PickableObject.Pick"), show(BASE + "/Kiosk/Counter", False),
            show(BASE + "/Porch/GiveDad", True), say("Vendor: Here's today's paper. Hurry home!")]),
    ])
    clock = obj("Clock", active=False, comps=[comp("Canvas"), comp(
        "MyTimer", timerText=BASE + "/Clock/Time", levelTime=SECONDS)], children=[
        obj("Time", comps=[comp("UiRect", anchoredPosition=[0, -40], size=[220, 60]),
                           comp("RichText", text="%d:0" % (SECONDS // 60))])])

    knocked = ["Ouch! A car knocked you. Two more knocks and you are out.",
               "Ouch! One more knock and you are out. Look both ways!"]
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        OnInit=boy_takes_over(BASE, "World/StartPoints/Start%d" % INDEX) + [play_cutscene(cutscene_value(INDEX))],
        OnComplete=[call("GameManager", "GameManager.ActivityCompleted", 2.0)],
        OnFailed=[call("GameManager", "GameManager.GameOver")])], children=[
        opening, boy_model(), porch, kiosk, clock, traffic(scene, BASE, phase=18.0),
        lives(BASE, knocked, [call("GameManager", "GameManager.GameOver")])])
