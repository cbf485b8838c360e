"""The gameplay scene's controllers: the level controller, the save manager, the story
singletons, the activity sequencer, and the cameras."""
from characters import BOY_PATH, DOG_PATHS
from kit import comp, obj


def game_manager(tasks, cam_positions):
    return obj("GameManager", comps=[comp(
        "GameManager",
        tutorials="UI/Tutorials", LevelFailPanel="UI/Panels/Fail", LevelCompletePanel="UI/Panels/Win",
        PausePanel="UI/Panels/Pause", loading="UI/Loading", skipPanel="UI/Panels/Skip",
        Fade="UI/Fades/FadeIn", FadeOut="UI/Fades/FadeOut", ObjectivePanel="UI/HUD/Objective",
        Boy=BOY_PATH, CamPosition=cam_positions, player=list(DOG_PATHS), TaskPanel="UI/Panels/Task",
        PlayerPositions=["World/StartPoints/Start%d" % i for i in range(len(tasks))],
        LevelTasks=list(tasks), SkipButton="UI/HUD/Controls/Skip", jumpButton="UI/HUD/Controls/Jump",
        ActionButton="UI/HUD/Controls/Action", ActionButton1="UI/HUD/Controls/Action1",
        PlayerFill="UI/HUD/Health/Fill", LoadingBar="UI/Loading/Bar", Earnings="UI/Panels/Win/Earnings",
        LevelTaskText="UI/Panels/Task/Text", questanim="UI/HUD/Quest"),
        # Beside the controller, its safety net: whoever falls out of the play area starts the level again.
        comp("FallCatcher")])


def story(cutscenes):
    return obj("Story", children=[
        obj("TimelineManager", comps=[
            comp("TimelinePlayer"),
            comp("TimelineManager", CutsceneCamera="Cameras/CutsceneCamera", Fade=["UI/HUD"],
                 SkipButton="UI/SkipCutscene", timelinePlayer="Story/TimelineManager",
                 Custscens=["timeline:" + c for c in cutscenes],
                 CutscenesShowObject=["UI/SkipCutscene"], CutscenesHideObjects=["UI/HUD/Controls"]),
        ]),
        obj("DialogueManager", comps=[
            comp("DialogueManager", Dialogue="UI/Dialogue/Panel/Text", DialoguePanel="UI/Dialogue/Panel")]),
    ])


def cameras(shots, follow):
    return obj("Cameras", children=[
        obj("MainCamera", tag="MainCamera", pos=[0, 6, -14], rot=[40, 0, 0], comps=[
            comp("Camera"), comp("ThirdPersonCamera", targets=list(follow))]),
        # Seen when a cutscene has no shot of its own; the shots come after it, so they draw over it.
        obj("CutsceneCamera", active=False, pos=[6, 5, -12], rot=[20, 330, 0], comps=[comp("Camera")]),
        obj("Shots", children=shots),
    ])


def starts(points):
    return obj("StartPoints", children=[
        obj("Start%d" % i, pos=list(p), rot=[0, yaw, 0]) for i, (p, yaw) in enumerate(points)])
