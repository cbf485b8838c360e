#!/usr/bin/env python3
"""Writes scenes/GamePlay.json from the parts in this folder:

  layout.py      where the rooms, doorways, garden, road and pond are
  house.py       the house, its furniture and its grounds, shared by every level
  characters.py  the dogs and the boy
  managers.py    the level controller, story singletons, activity sequencer and cameras
  parts/ui.json  the in-game interface, as it stands in the scene file
  levels/levelN.py  one file per activity: its task, start point, cutscene and everything
                 that belongs to that level only (they sit beneath the activity's object)

Run it after editing any of them: python3 scenes/gameplay/build.py
With --check it writes nothing and fails when the scene file is not what the parts make."""
import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import characters  # noqa: E402
import house  # noqa: E402
import managers  # noqa: E402
from kit import Scene, cutscene_name  # noqa: E402

LEVELS = 10
OUT = os.path.join(HERE, "..", "GamePlay.json")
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
    tasks, points, activities = [], [], []
    for i in range(LEVELS):
        level = importlib.import_module("levels.level%d" % i)
        activity = level.build(scene)
        if activity.get("name") != "Activity%d" % i:
            raise ValueError("levels/level%d.py must build the object Activity%d" % (i, i))
        tasks.append(level.TASK)
        points.append(level.START)
        activities.append(activity)
    scene.follow.append(characters.BOY_PATH)
    missing = [c for c in CUTSCENES if c not in scene.assets["timelines"]]
    if missing:
        raise ValueError("no level builds the cutscenes " + ", ".join(missing))
    with open(os.path.join(HERE, "parts", "ui.json")) as f:
        ui = json.load(f)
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
    return json.dumps(out, indent=1, ensure_ascii=False) + "\n"


def main():
    text = build()
    if "--check" in sys.argv[1:]:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                print("scenes/GamePlay.json is not what scenes/gameplay/build.py makes: run it and commit the result")
                return 1
        return 0
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
