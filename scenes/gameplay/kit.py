"""Small builders for scene-file objects, so that level files read as what they place."""
import math

_NONE = object()
# How far from a thing a character still reaches it: a character touching the thing, or standing
# within half a body length in front of it, is inside the thing's volume. Measured from the
# thing to the character's upright capsule, which the dog's drawn head and snout stick out of
# by about half a metre; half the dog's body length is about as much again.
REACH = 0.9


def comp(type_, **fields):
    """A component: its type and the fields to set, by their table names."""
    c = {"type": type_}
    c.update(fields)
    return c


def obj(name, pos=None, rot=None, scale=None, tag=None, layer=None, active=None, comps=(), children=()):
    """A scene object; keys left at their defaults stay out of the file."""
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def call(target, operation, arg=_NONE):
    """One entry of an event list: `operation` is "Type.Operation" or "GameObject.SetActive"."""
    entry = {"target": target, "call": operation}
    if arg is not _NONE:
        entry["arg"] = arg
    return entry


# The line said as a level ends types at most a letter a frame, and the win panel stops the clock
# 2 s after the level ends: in a window drawing 30 frames a second this many letters are shown by then.
CLOSING_LINE_LETTERS = 30


def closing_line(text):
    """The dialogue call for the line said as a level ends, refused if it would be cut off under
    the win panel."""
    if len(text) > CLOSING_LINE_LETTERS:
        raise ValueError("closing line longer than %d letters: %r" % (CLOSING_LINE_LETTERS, text))
    return call("Story/DialogueManager", "DialogueManager.LoadDialogue", text)


def show(path, on=True):
    return call(path, "GameObject.SetActive", on)


def block(name, pos, size, material, rot=None, solid=True, tag=None, mesh=None, comps=(), active=None):
    """A box of `size` drawn in `material`; solid ones also stop whatever walks into them.
    The size is the object's scale, so give it no children."""
    r = comp("Renderer", materials=["material:" + material])
    if mesh:
        r["mesh"] = mesh
    parts = [r]
    if solid:
        parts.insert(0, comp("BoxCollider"))
    return obj(name, pos=pos, rot=rot, scale=size, tag=tag, active=active, comps=parts + list(comps))


def trigger(name, pos, size, tag=None, comps=(), children=(), active=None, rot=None):
    """An invisible trigger volume of `size`, centred on `pos`."""
    return obj(name, pos=pos, rot=rot, tag=tag, active=active,
               comps=[comp("BoxCollider", isTrigger=True, size=list(size))] + list(comps), children=children)


def reach(footprint, height, margin=REACH):
    """The size [x, y, z] of the volume from which a character reaches a thing whose footprint
    on the floor is [x, z]: the footprint and `margin` all round it."""
    return [round(footprint[0] + 2 * margin, 3), height, round(footprint[1] + 2 * margin, 3)]


def look_rotation(eye, target):
    """Euler degrees [pitch, yaw, 0] of a camera at `eye` looking at `target`."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw % 360, 2), 0]


def cutscene_value(activity):
    """The cutscene number an activity opens with: DogFoodTimeLine sits between the third and
    fourth level cutscenes."""
    return activity if activity < 3 else activity + 1


def cutscene_name(activity):
    return "Level%dStartingTimeLine" % (activity + 1)


class Scene:
    """What the level files add besides their activity: assets and cutscene camera shots."""

    def __init__(self):
        self.assets = {"clips": {}, "materials": {}, "sprites": {}, "controllers": {}, "curves": {},
                       "timelines": {}}
        self.templates = {}
        self.shots = []  # cameras under Cameras/Shots, in world space

    def _add(self, kind, name, value):
        table = self.assets[kind]
        if name in table and table[name] != value:
            raise ValueError("two different %s named %r" % (kind, name))
        table[name] = value
        return "%s:%s" % (kind[:-1], name)

    def material(self, name, color, emissive=False):
        m = {"color": list(color)}
        if emissive:
            m["emissive"] = True
        return self._add("materials", name, m)

    def clip(self, name, length, synth=None, file=None):
        c = {"length": length}
        if synth is not None:
            c["synth"] = synth
        if file is not None:
            c["file"] = file
        return self._add("clips", name, c)

    def sprite(self, name):
        return self._add("sprites", name, {})

    def controller(self, name):
        return self._add("controllers", name, {})

    def curve(self, name, keys):
        return self._add("curves", name, [list(k) for k in keys])

    def template(self, name, o):
        if name in self.templates:
            raise ValueError("two templates named %r" % name)
        self.templates[name] = o
        return "template:" + name

    def timeline(self, name, duration, tracks):
        return self._add("timelines", name, {"duration": duration, "tracks": list(tracks)})

    def shot(self, name, eye, target, fov=None):
        """A cutscene camera looking from `eye` at `target`; returns its path for timeline tracks."""
        cam = comp("Camera")
        if fov is not None:
            cam["fieldOfView"] = fov
        self.shots.append(obj(name, pos=eye, rot=look_rotation(eye, target), active=False, comps=[cam]))
        return "Cameras/Shots/" + name

    def cutscene(self, activity, duration, lines=(), shots=(), calls=(), on_end=(), name=None, holder="Cutscene"):
        """A cutscene for `activity`, opened in cutscene mode and closed back to play.

        lines: (from, to, text) dialogue lines, typed and spoken while shown.
        shots: (from, to, eye, target) camera shots.
        calls: (at, target, "Type.Operation", arg) calls fired as playback passes them.
        on_end: event-list entries run when it ends, after play resumes.
        Returns the holder object to place among the activity's children; it is switched on for
        the whole cutscene, which is what brackets it with cutscene mode.
        """
        name = name or cutscene_name(activity)
        base = "Activities/Activity%d/%s" % (activity, holder)
        tracks = [{"object": base, "from": 0, "to": duration}]
        children = []
        for i, (t0, t1, text) in enumerate(lines):
            children.append(obj("Line%d" % i, active=False, comps=[comp("Dialogue", _Dialogue=text)]))
            tracks.append({"object": "%s/Line%d" % (base, i), "from": t0, "to": t1})
        for i, (t0, t1, eye, target) in enumerate(shots):
            path = self.shot("A%d%sShot%d" % (activity, holder, i), eye, target)
            tracks.append({"object": path, "from": t0, "to": t1})
        for at, target, operation, *arg in calls:
            track = {"at": at, "target": target, "call": operation}
            if arg:
                track["arg"] = arg[0]
            tracks.append(track)
        self.timeline(name, duration, tracks)
        events = comp("TimelineEvents",
                      OnTimelineStart=[call("Story/TimelineManager", "TimelineManager.isTimeLine", True)],
                      OnTimelineEnd=[call("Story/TimelineManager", "TimelineManager.isTimeLine", False)]
                      + list(on_end))
        return obj(holder, active=False, comps=[events], children=children)


def play_cutscene(value):
    """The event-list entry that plays cutscene number `value`."""
    return call("Story/TimelineManager", "TimelineManager.PlayFromTimelines", value)


def progress(title, total, sources, step, done):
    """The level's count on the HUD ("Treats 2/4"), read from the game's own state: each source is
    "static:Type.member", "path:Type.member" or "path:active" (1 while that object is on)."""
    return obj("Progress", comps=[comp(
        "HudCounter", Label="UI/HUD/Progress/Count", Note="UI/HUD/Progress/Note", Title=title, Total=total,
        Sources=list(sources), StepLine=step, DoneLine=done)])
