"""Activity 1: fetch on the lawn east of the house. The boy stands on the lawn with the ball; the
dog asks for a throw with the action button, runs after the ball to where a hedge stops it,
takes it in its mouth and carries it back to the boy's feet, where the ball-mode trigger
takes it back into his hand and the level is won."""
from characters import DOG_PATHS
from kit import block, call, closing_line, comp, cutscene_value, obj, play_cutscene, reach, show, trigger

INDEX = 1
TITLE = 'Fetch'
TASK = ('Go to the boy and press Action: he throws the ball. Fetch it and carry it back '
        'to him in your mouth.')
START = ([14, 0, -10], 0)

ACTIVITY = "Activities/Activity%d" % INDEX
BOY = ACTIVITY + "/Boy"
BALL = BOY + "/Hand/Ball"
BOY_AT = [14, 0, -5]
# What the boy takes up as the dog comes to him: seen from the follow camera, a dog this near,
# or a reach nearer, stands at his feet.
AROUND_BOY = [2.0, 2.0]
# ThrowBall gives the ball this size when it is thrown, so it is built at that size from the start.
BALL_SCALE = 12
BALL_RADIUS = 0.15
# Sized so that one throw lands on the lawn and rolls into the hedge, short of the garden's edge.
THROW_FORCE = 350
# How far round the ball the dog still takes it: the follow camera, looking down from behind the
# dog, draws the dog's head over the ball from a stride short of it.
BALL_REACH = 1.5
# Where the thrown ball can come down: the side garden from the house to the hedge that stops it.
LAWN = ((13.0, -12.0), (23.2, 2.0))
LANDING_HEIGHT = 0.6


def _say(text):
    return call("Story/DialogueManager", "DialogueManager.LoadDialogue", text)


def _boy_flag(name, on):
    return call(BOY, "ModelsAnimator.Animation%s" % ("true" if on else "false"), name)


def _boy():
    """The thrower: a figure from the character kit, its motor locked so that nothing walks it.
    Raising the arm ("IsAttacking") is his throw."""
    return obj("Boy", pos=BOY_AT, rot=[0, 90, 0], comps=[
        comp("CapsuleCollider", radius=0.3, height=1.6, center=[0, 0.8, 0]),
        comp("Renderer", mesh="models/boy.glb"),
        comp("Animator"),
        comp("ThirdPersonMotor", lockMovement=True),
        comp("ModelsAnimator", model=BOY),
        comp("BallThrowEvent", throwball=BALL),
    ], children=[
        obj("Hand", pos=[0.3, 1.15, 0.35], children=[_ball()]),
        obj("Aim", rot=[-30, 0, 0]),
    ])


def _ball():
    s = 1.0 / BALL_SCALE
    # Round, so that it reaches as far on every side however the ball rolled to rest: the ball
    # turns as it rolls and keeps turning slowly where it lies, and a box turning with it reached
    # further at its corners than at its faces, and half as far once tipped on its side.
    grab = obj("Grab", tag="Ball", active=False, comps=[
        comp("SphereCollider", isTrigger=True, radius=(BALL_RADIUS + BALL_REACH) * s),
        comp("TriggerEnter", actionbtn="UI/HUD/Controls/Action", TriggerEvents=[
            call(BALL, "ThrowBall.ballinDogMouth"),
            call(ACTIVITY + "/Fetch", "PickableObject.Pick"),
            show(ACTIVITY + "/GiveBack"),
            _say("Got it! Now carry the ball back to the boy."),
        ])])
    return obj("Ball", tag="Ball", scale=[BALL_SCALE] * 3, comps=[
        comp("PhysicsBody", isKinematic=True, useGravity=False, mass=1),
        comp("SphereCollider", radius=BALL_RADIUS * s),
        comp("ThrowBall", rb=BALL, ParentObject=BOY + "/Hand", rotationObject=BOY + "/Aim", force=THROW_FORCE),
    ], children=[
        block("Look", [0, 0, 0], [2 * BALL_RADIUS * s] * 3, "ball", solid=False, mesh="Sphere"),
        grab,
    ])


def _landing():
    """The lawn's floor, up to below the boy's hand: the ball coming down into it is first
    offered for the taking. Offered at the throw, the button would flash up for the dog at the
    boy's side as the ball left his hand, and be gone before a player could press it."""
    (x0, z0), (x1, z1) = LAWN
    return trigger("Landing", [(x0 + x1) / 2, LANDING_HEIGHT / 2, (z0 + z1) / 2],
                   [x1 - x0, LANDING_HEIGHT, z1 - z0], active=False, comps=[comp(
                       "WaitTrigger", mode="Ball",
                       TriggerEvents=[show(BALL + "/Grab"), show(ACTIVITY + "/Landing", False)])])


def _ask_for_throw():
    """Standing by the boy, the dog asks for the ball; he winds up and throws half a second later,
    once only."""
    return trigger("ThrowSpot", [BOY_AT[0], 0.5, BOY_AT[2]], reach(AROUND_BOY, 1), comps=[comp(
        "WaitTrigger", mode="Dog", eventwait=0.5,
        TriggerEvents=[_boy_flag("IsAttacking", True), _say("Boy: Ready? Go get it!")],
        WaitEvent=[
            call(BOY, "BallThrowEvent.Throw"),
            show(ACTIVITY + "/Landing"),
            _boy_flag("IsAttacking", False),
            show(ACTIVITY + "/ThrowSpot", False),
        ])])


def _give_back():
    """At the boy's feet, below his hand: the ball carried in the mouth enters, he takes it back.
    It hides itself, so the ball resting in his hand cannot complete the level again."""
    return trigger("GiveBack", [BOY_AT[0], 0.45, BOY_AT[2]], [3.4, 0.9, 3.4], active=False, comps=[comp(
        "WaitTrigger", mode="Ball",
        TriggerEvents=[
            call(BALL, "ThrowBall.InHandPosition"),
            show(BALL + "/Grab", False),
            closing_line("Boy: Good dog! Well fetched!"),
            call(ACTIVITY, "Activity.ActivityComplete"),
            show(ACTIVITY + "/GiveBack", False),
        ])])


def build(scene):
    scene.material("ball", [0.95, 0.3, 0.15, 1])
    boy_eye, lawn_eye = [17.5, 1.8, -8.5], [12.0, 3.5, -10.0]
    opening = scene.cutscene(
        INDEX, 8.0,
        lines=[(0.3, 2.8, "Boy: Puppy, look! Your ball!"),
               (2.8, 5.4, "Boy: Come to me and I will throw it across the lawn."),
               (5.4, 8.0, "Run after the ball and bring it back to him in your mouth.")],
        shots=[(0, 4.0, boy_eye, [14, 1.1, -5]), (4.0, 8.0, lawn_eye, [21, 0.3, -5])],
        calls=[(0.5, BOY, "ModelsAnimator.Animationtrue", "IsAttacking"),
               (2.5, BOY, "ModelsAnimator.Animationfalse", "IsAttacking")],
        # A skip jumps over the timed calls: the arm comes down here whatever was skipped.
        on_end=[_boy_flag("IsAttacking", False), call("GameManager", "GameManager.LevelTask")])
    fetch = obj("Fetch", comps=[comp(
        "PickableObject", Object=BALL,
        Parent=[p + "/Mouth" for p in DOG_PATHS], new_pos_rot=[p + "/Mouth/BallGrip" for p in DOG_PATHS])])
    hedge = block("Hedge", [23.5, 0.35, -5], [0.6, 0.7, 10], "leaves")
    return obj("Activity%d" % INDEX, comps=[comp(
        "Activity",
        OnInit=[play_cutscene(cutscene_value(INDEX))],
        OnComplete=[call("GameManager", "GameManager.ActivityCompleted", 2.0)],
        OnFailed=[call("GameManager", "GameManager.GameOver")])],
        children=[opening, _boy(), _ask_for_throw(), _landing(), _give_back(), fetch, hedge])
