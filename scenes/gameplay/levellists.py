"""What the scenes list once per level, made from the levels' titles: the gameplay scene's task
heading and loading title, the level selection's buttons and the dog shop's loading title. The
two front-end scenes are written by hand but for these parts, which build.py writes into them."""
import json
import re


def heading(index, title):
    return "Level %d · %s" % (index + 1, title)


def fill_gameplay_ui(ui, titles):
    """The task panel's heading by the stored activity, and the loading overlay's level names."""
    find(ui, "Panels/Task/Title", "TableLabel")["Texts"] = [heading(i, t) for i, t in enumerate(titles)]
    find(ui, "Loading", "LoadingTitle")["levelNames"] = list(titles)


def find(root, path, component):
    """The component of that type on the object at `path` beneath `root`."""
    o = root
    for name in path.split("/"):
        o = next((c for c in o.get("children", []) if c["name"] == name), None)
        if o is None:
            raise ValueError("parts/ui.json has no %s/%s" % (root["name"], path))
    for c in o.get("components", []):
        if c["type"] == component:
            return c
    raise ValueError("parts/ui.json: %s/%s has no %s" % (root["name"], path, component))


def level_button(index, title):
    path = "UI/Levels/Level%d" % index
    return {
        "name": "Level%d" % index,
        "components": [
            {"type": "UiRect", "size": [206, 116]},
            {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "LevelSelection", "call": "LevelSelection.PlayLevel",
                                            "arg": index}]},
        ],
        "children": [
            {"name": "Lock", "components": [
                {"type": "Image"},
                {"type": "Button", "onClick": [{"target": path + "/Lock", "call": "LevelLock.Refuse"}]},
                {"type": "LevelLock", "Hint": "UI/Hint", "Sound": "LevelSelection", "refusedClip": "clip:locked"},
            ]},
            {"name": "Number", "components": [{"type": "Text", "text": str(index + 1), "fontSize": 44}]},
            {"name": "Name", "components": [{"type": "Text", "text": title, "fontSize": 22}]},
        ],
    }


def level_selection(text, titles):
    """LevelSelection.json with a button for each level under UI/Levels."""
    scene = json.loads(text)
    ui = next(o for o in scene["objects"] if o["name"] == "UI")
    levels = next(o for o in ui["children"] if o["name"] == "Levels")
    levels["children"] = [level_button(i, t) for i, t in enumerate(titles)]
    return compact(scene)


LEVEL_NAMES = re.compile(r'^( *)"levelNames": \[[^\]]*\]', re.M)


def dog_shop(text, titles):
    """CharacterSelection.json with the loading title's level names, one a line; the rest of the
    file as it is."""
    found = LEVEL_NAMES.findall(text)
    if len(found) != 1:
        raise ValueError("CharacterSelection.json must hold one LoadingTitle.levelNames list, has %d" % len(found))

    def names(m):
        indent = m.group(1)
        items = ",\n".join(indent + "  " + one_line(t) for t in titles)
        return indent + '"levelNames": [\n' + items + "\n" + indent + "]"
    return LEVEL_NAMES.sub(names, text)


def one_line(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def compact(value, width=120):
    """JSON as the front-end scenes are written: a value on one line where it fits in `width`,
    else one member a line, two spaces in."""
    return "\n".join(_lines(value, 0, "", "", width)) + "\n"


def _lines(value, indent, prefix, suffix, width):
    line = " " * indent + prefix + one_line(value) + suffix
    if len(line) <= width or not isinstance(value, (dict, list)) or not value:
        return [line]
    is_dict = isinstance(value, dict)
    items = list(value.items()) if is_dict else [(None, v) for v in value]
    out = [" " * indent + prefix + ("{" if is_dict else "[")]
    for i, (key, v) in enumerate(items):
        p = json.dumps(key, ensure_ascii=False) + ": " if key is not None else ""
        out += _lines(v, indent + 2, p, "," if i < len(items) - 1 else "", width)
    out.append(" " * indent + ("}" if is_dict else "]") + suffix)
    return out
