#!/usr/bin/env python3
"""Writes scenes/GamePlay.json from the parts in this folder, and the per-level parts of the
level selection (its buttons) and the dog shop (its loading title's level names):

  layout.py      where the rooms, doorways, garden, road and pond are
  house.py       the house, its furniture and its grounds, shared by every level
  characters.py  the dogs and the boy
  managers.py    the level controller, story singletons, activity sequencer and cameras
  parts/ui.json  the in-game interface, as it stands in the scene file but for its per-level lists
  levels/levelN.py  one file per activity, numbered from 0 without a gap: its title, task,
                 start point, cutscene and everything that belongs to that level only (they
                 sit beneath the activity's object); the game's count of levels
                 (progress/Levels.h) must match, as `puppy check` says
  levellists.py  what the scenes list once per level, from the levels' titles

Run it after editing any of them: python3 scenes/gameplay/build.py
With --check it writes nothing and fails when a scene file is not what the parts make."""
import importlib
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import characters  # noqa: E402
import house  # noqa: E402
import levellists  # noqa: E402
import managers  # noqa: E402
from kit import Scene, cutscene_name  # noqa: E402

SCENES = os.path.join(HERE, "..")
GAMEPLAY = "GamePlay.json"
LEVEL_SELECTION = "LevelSelection.json"
DOG_SHOP = "CharacterSelection.json"


def level_count():
    """How many levels/levelN.py there are; they must run from 0 without a gap."""
    numbers = sorted(int(m.group(1)) for m in (re.fullmatch(r"level(\d+)\.py", f)
                                               for f in os.listdir(os.path.join(HERE, "levels"))) if m)
    if numbers != list(range(len(numbers))):
        raise ValueError("levels/ must hold level0.py to level%d.py, has %s" % (
            len(numbers) - 1, ", ".join("level%d.py" % n for n in numbers)))
    return len(numbers)


LEVELS = level_count()
# The cutscene list in the order of the cutscene numbers.
CUTSCENES = [cutscene_name(0), cutscene_name(1), cutscene_name(2), "DogFoodTimeLine"] + [
    cutscene_name(i) for i in range(3, LEVELS)]

BARK = {"tones": [
    {"wave": "square", "at": 0, "length": 0.09, "pitch": 420, "volume": 0.35, "release": 0.05},
    {"wave": "square", "at": 0.12, "length": 0.12, "pitch": 360, "volume": 0.3, "release": 0.08}]}


def build():
    scene = Scene()
    for name, color in house.MATERIALS.items():
        scene.material(name, color)
    scene.clip("bark", 0.3, synth=BARK)
    characters.materials(scene)
    scene.follow = list(characters.DOG_PATHS)
    titles, tasks, points, activities = [], [], [], []
    for i in range(LEVELS):
        level = importlib.import_module("levels.level%d" % i)
        activity = level.build(scene)
        if activity.get("name") != "Activity%d" % i:
            raise ValueError("levels/level%d.py must build the object Activity%d" % (i, i))
        titles.append(level.TITLE)
        tasks.append(level.TASK)
        points.append(level.START)
        activities.append(activity)
    scene.follow.append(characters.BOY_PATH)
    missing = [c for c in CUTSCENES if c not in scene.assets["timelines"]]
    if missing:
        raise ValueError("no level builds the cutscenes " + ", ".join(missing))
    with open(os.path.join(HERE, "parts", "ui.json")) as f:
        ui = json.load(f)
    levellists.fill_gameplay_ui(ui, titles)
    objects = [
        managers.game_manager(tasks, ["World/CameraPositions/Behind"]),
        {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
        managers.story(CUTSCENES),
        {"name": "Activities", "components": [{"type": "ActivityManager", "Activities": "Activities"}],
         "children": activities},
        {"name": "World", "children": [
            house.floor(), managers.starts(points),
            {"name": "CameraPositions", "children": [{"name": "Behind", "position": [0, 2.5, -4],
                                                      "rotation": [20, 0, 0]}]}]},
        characters.characters(),
        managers.cameras(scene.shots, scene.follow),
        ui,
        house.scenery(),
    ]
    assets = {k: v for k, v in scene.assets.items() if v}
    out = {"name": "GamePlay", "assets": assets}
    if scene.templates:
        out["templates"] = scene.templates
    out["objects"] = objects
    return titles, json.dumps(out, indent=1, ensure_ascii=False) + "\n"


def read(name):
    with open(os.path.join(SCENES, name), encoding="utf-8") as f:
        return f.read()


def outputs():
    titles, gameplay = build()
    return {GAMEPLAY: gameplay,
            LEVEL_SELECTION: levellists.level_selection(read(LEVEL_SELECTION), titles),
            DOG_SHOP: levellists.dog_shop(read(DOG_SHOP), titles)}


def main():
    made = outputs()
    if "--check" in sys.argv[1:]:
        stale = [name for name, text in made.items() if read(name) != text]
        for name in stale:
            print("scenes/%s is not what scenes/gameplay/build.py makes: run it and commit the result" % name)
        return 1 if stale else 0
    for name, text in made.items():
        if read(name) != text:
            with open(os.path.join(SCENES, name), "w", encoding="utf-8") as f:
                f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
