"""The house and its grounds: floors, walls with doorways, a roof, furniture, the garden, the
road and the pond. Everything here is shared by all levels; walls and big furniture are solid."""
from kit import block, comp, obj, trigger
from layout import (BOUNDS, DOORWAYS, DOOR_WIDTH, HEDGE_HEIGHT, HEDGE_THICKNESS, HOUSE, POND, ROAD,
                    ROOMS, WALL_HEIGHT, WALL_THICKNESS, centre, size_of)

MATERIALS = {
    "grass": [0.45, 0.72, 0.35, 1], "wall": [0.96, 0.9, 0.8, 1], "roof": [0.75, 0.3, 0.2, 1],
    "door": [0.55, 0.33, 0.18, 1], "trunk": [0.45, 0.3, 0.18, 1], "leaves": [0.3, 0.6, 0.25, 1],
    "path": [0.82, 0.77, 0.68, 1], "glass": [0.6, 0.8, 0.95, 1], "wood": [0.72, 0.52, 0.32, 1],
    "tiles": [0.85, 0.85, 0.8, 1], "carpet": [0.55, 0.62, 0.78, 1], "road": [0.3, 0.3, 0.32, 1],
    "roadLine": [0.95, 0.95, 0.9, 1], "water": [0.25, 0.5, 0.85, 1], "counter": [0.9, 0.9, 0.92, 1],
    "fridge": [0.95, 0.96, 0.98, 1], "sofa": [0.6, 0.25, 0.25, 1], "fabric": [0.35, 0.45, 0.7, 1],
    "darkWood": [0.4, 0.26, 0.16, 1], "screen": [0.08, 0.08, 0.1, 1], "bedding": [0.95, 0.95, 1.0, 1],
    "toy": [0.95, 0.75, 0.2, 1], "stone": [0.6, 0.6, 0.58, 1], "flowers": [0.9, 0.4, 0.6, 1],
    "fence": [0.9, 0.88, 0.82, 1], "shed": [0.5, 0.62, 0.45, 1], "hedge": [0.22, 0.48, 0.2, 1],
    "doormat": [0.62, 0.2, 0.18, 1],
}
ROOM_FLOORS = {"kitchen": "tiles", "living": "wood", "hall": "wood", "bedroom": "carpet", "boysroom": "carpet"}


def _wall_run(name, axis, fixed, start, end, gaps, y0=0.0):
    """A straight wall from start to end along `axis`, with doorway gaps (centres on the axis)."""
    pieces, cursor, out = [], start, []
    for g in sorted(gaps):
        pieces.append((cursor, g - DOOR_WIDTH / 2))
        cursor = g + DOOR_WIDTH / 2
    pieces.append((cursor, end))
    for i, (a, b) in enumerate(pieces):
        if b - a < 0.01:
            continue
        mid, length = (a + b) / 2, b - a
        if axis == "x":
            pos, size = [mid, WALL_HEIGHT / 2, fixed], [length, WALL_HEIGHT, WALL_THICKNESS]
        else:
            pos, size = [fixed, WALL_HEIGHT / 2, mid], [WALL_THICKNESS, WALL_HEIGHT, length]
        out.append(block("%s%d" % (name, i), pos, size, "wall"))
    for i, g in enumerate(sorted(gaps)):
        lintel_h = WALL_HEIGHT - 2.1
        if axis == "x":
            pos, size = [g, 2.1 + lintel_h / 2, fixed], [DOOR_WIDTH, lintel_h, WALL_THICKNESS]
        else:
            pos, size = [fixed, 2.1 + lintel_h / 2, g], [WALL_THICKNESS, lintel_h, DOOR_WIDTH]
        out.append(block("%sLintel%d" % (name, i), pos, size, "wall"))
    return out


def _gaps(axis, fixed):
    return [(x if axis == "x" else z) for (x, z), a in DOORWAYS.values()
            if a == axis and abs((z if axis == "x" else x) - fixed) < 1e-6]


WINDOW_SIZE = [1.4, 1.0, 0.04]


def window_panes(out_by=0.11):
    """Where each pair of windows sits, front and back, `out_by` out of the walls."""
    (x0, z0), (x1, z1) = HOUSE
    return [(x, [x, 1.5, z0 - out_by], [x, 1.5, z1 + out_by]) for x in [-7, -4, 4, 7]]


def walls():
    (x0, z0), (x1, z1) = HOUSE
    out = []
    out += _wall_run("FrontWall", "x", z0, x0, x1, _gaps("x", z0))
    out += _wall_run("BackWall", "x", z1, x0, x1, _gaps("x", z1))
    out += _wall_run("WestWall", "z", x0, z0, z1, [])
    out += _wall_run("EastWall", "z", x1, z0, z1, [])
    out += _wall_run("HallWest", "z", -2.0, z0, z1, _gaps("z", -2.0))
    out += _wall_run("HallEast", "z", 2.0, z0, z1, _gaps("z", 2.0))
    out += _wall_run("KitchenBedroom", "x", 7.0, x0, -2.0, [])
    out += _wall_run("LivingBoysroom", "x", 7.0, 2.0, x1, [])
    # Windows: panes set into the outer walls. Solid, like everything the follow camera must see
    # past: it finds what is in its way by the physics.
    for i, (x, front, back) in enumerate(window_panes()):
        out.append(block("FrontWindow%d" % i, front, WINDOW_SIZE, "glass"))
        out.append(block("BackWindow%d" % i, back, WINDOW_SIZE, "glass"))
    return out


def doormats():
    """A mat on the hall floor before each room's doorway: looking down the hall, the follow camera
    sees the walls along it edge on and the doorways in them not at all, but it sees the mats."""
    out = []
    for name, ((x, z), axis) in DOORWAYS.items():
        if axis != "z":
            continue
        side = -1 if x > 0 else 1  # towards the hall
        out.append(block(name.capitalize() + "Mat", [x + side * (WALL_THICKNESS / 2 + 0.35), 0.013, z],
                         [0.7, 0.01, DOOR_WIDTH], "doormat", solid=False))
    return obj("Doormats", children=out)


def floors():
    out = []
    for room, (a, b) in ROOMS.items():
        out.append(block(room.capitalize() + "Floor", centre((a, b), 0.005), size_of((a, b), 0.01),
                         ROOM_FLOORS[room], solid=False))
    return out


def roof():
    (x0, z0), (x1, z1) = HOUSE
    w, d = x1 - x0 + 0.8, z1 - z0
    return obj("Roof", children=[
        block("South", [0, WALL_HEIGHT + 1.35, z0 + d / 4], [w, 0.2, d / 2 * 1.2], "roof", rot=[-25, 0, 0]),
        block("North", [0, WALL_HEIGHT + 1.35, z1 - d / 4], [w, 0.2, d / 2 * 1.2], "roof", rot=[25, 0, 0]),
        block("Ceiling", [0, WALL_HEIGHT + 0.05, (z0 + z1) / 2], [x1 - x0, 0.1, d], "wall"),
    ])


def furniture():
    """Big pieces are solid; the dog walks round them."""
    k = [
        block("Counter", [-9.4, 0.45, 3.5], [1.0, 0.9, 5.0], "counter"),
        block("Fridge", [-9.3, 0.95, 6.2], [1.0, 1.9, 1.0], "fridge"),
        block("Table", [-5.5, 0.75, 2.5], [1.8, 0.08, 1.2], "wood", solid=False, mesh="models/table.glb"),
        block("TableBase", [-5.5, 0.37, 2.5], [0.3, 0.74, 0.3], "darkWood"),
    ]
    living = [
        block("Sofa", [8.8, 0.4, 3.5], [1.0, 0.8, 3.0], "sofa", mesh="models/sofa.glb"),
        block("SofaBack", [9.5, 0.8, 3.5], [0.3, 0.8, 3.0], "sofa"),
        block("Rug", [6.0, 0.015, 3.5], [3.0, 0.01, 2.4], "fabric", solid=False),
        block("CoffeeTable", [6.3, 0.25, 3.5], [0.8, 0.5, 1.4], "darkWood"),
        # South of the doorway, which it would otherwise block.
        block("TvStand", [2.6, 0.3, 1.5], [0.6, 0.6, 2.0], "darkWood"),
        block("Tv", [2.6, 1.0, 1.5], [0.1, 0.8, 1.4], "screen", solid=False),
    ]
    bed = [
        block("Bed", [-8.8, 0.3, 12.0], [2.0, 0.6, 3.2], "darkWood", mesh="models/bed.glb"),
        block("Bedding", [-8.8, 0.62, 11.8], [1.9, 0.06, 2.6], "bedding", solid=False),
        block("Wardrobe", [-3.0, 1.0, 13.4], [1.8, 2.0, 0.7], "wood"),
        block("Nightstand", [-9.5, 0.25, 9.9], [0.6, 0.5, 0.6], "wood"),
    ]
    boys = [
        block("BoysBed", [9.0, 0.25, 12.4], [1.4, 0.5, 2.4], "fabric", mesh="models/bed.glb"),
        block("Desk", [5.5, 0.4, 13.4], [1.6, 0.8, 0.7], "wood"),
        block("ToyBox", [8.9, 0.25, 8.0], [0.8, 0.5, 0.6], "toy"),
    ]
    return [obj("Kitchen", children=k), obj("Living", children=living), obj("Bedroom", children=bed),
            obj("Boysroom", children=boys)]


def _tree(name, x, z, height=2.0):
    return obj(name, pos=[x, 0, z], children=[
        block("Trunk", [0, height / 2, 0], [0.3, height, 0.3], "trunk", mesh="Cylinder"),
        block("Crown", [0, height + 0.9, 0], [2.2, 2.0, 2.2], "leaves", mesh="Sphere", solid=False,
              comps=[comp("SphereCollider", radius=0.5)]),
    ])


def grounds():
    (rx0, rz0), (rx1, rz1) = ROAD
    out = [
        block("Road", centre(ROAD, 0.01), size_of(ROAD, 0.02), "road", solid=False),
        block("RoadLine", [0, 0.025, (rz0 + rz1) / 2], [rx1 - rx0, 0.01, 0.15], "roadLine", solid=False),
        block("FrontPath", [0, 0.012, -7.5], [1.6, 0.02, 15.0], "path", solid=False),
        block("BackPath", [0, 0.012, 17.0], [1.6, 0.02, 6.0], "path", solid=False),
        # The pond: whatever walks in drowns.
        block("Pond", centre(POND, 0.02), size_of(POND, 0.04), "water", solid=False),
        trigger("PondWater", centre(POND, 0.5), size_of(POND, 1.0), tag="water"),
        block("Shed", [9.0, 1.2, 24.0], [4.0, 2.4, 3.0], "shed"),
        block("FlowerBed0", [18.0, 0.1, -8.0], [4.0, 0.2, 1.2], "flowers", solid=False),
        block("FlowerBed1", [25.0, 0.1, 8.0], [1.2, 0.2, 4.0], "flowers", solid=False),
        block("Rock", [22.0, 0.4, 2.0], [1.2, 0.8, 1.0], "stone"),
    ]
    for i, (x, z) in enumerate([(-7, -5), (8, -6), (-16, 10), (16, 18), (-6, -13), (6, -13), (27, -10),
                                (28, 14), (-12, 24), (20, 24)]):
        out.append(_tree("Tree%d" % i, x, z))
    # A low fence along the road side of the garden, with a gate at the path.
    out.append(block("FenceWest", [-12.5, 0.4, -14.5], [23.0, 0.8, 0.1], "fence", solid=False))
    out.append(block("FenceEast", [12.5, 0.4, -14.5], [23.0, 0.8, 0.1], "fence", solid=False))
    return out + bounds()


def _hedge(name, x0, z0, x1, z1):
    """A hedge along the line from (x0, z0) to (x1, z1), which runs along x or along z."""
    t = HEDGE_THICKNESS
    size = [abs(x1 - x0) + t, HEDGE_HEIGHT, abs(z1 - z0) + t]
    return block(name, [(x0 + x1) / 2, HEDGE_HEIGHT / 2, (z0 + z1) / 2], size, "hedge")


def bounds():
    """What closes the play area: hedges all round, which no character jumps; across the road at
    either end, where the cars drive on out of it, a wall that stops walkers only, unseen."""
    (x0, z0), (x1, z1) = BOUNDS
    (_, rz0), (_, rz1) = ROAD
    road = [(x0 + x1) / 2, HEDGE_HEIGHT / 2, (rz0 + rz1) / 2]
    ends = []
    for name, x in (("RoadEndWest", x0), ("RoadEndEast", x1)):
        ends.append(obj(name, pos=[x, road[1], road[2]],
                        comps=[comp("BoxCollider", size=[HEDGE_THICKNESS, HEDGE_HEIGHT, rz1 - rz0])]))
    # The side hedges stop at the road's edges, clear of the cars.
    north, south = rz1 + HEDGE_THICKNESS / 2, rz0 - HEDGE_THICKNESS / 2
    return [
        _hedge("HedgeNorth", x0, z1, x1, z1),
        _hedge("HedgeSouth", x0, z0, x1, z0),
        _hedge("HedgeWest", x0, north, x0, z1),
        _hedge("HedgeEast", x1, north, x1, z1),
        _hedge("HedgeSouthWest", x0, z0, x0, south),
        _hedge("HedgeSouthEast", x1, z0, x1, south),
    ] + ends


def scenery():
    return obj("Scenery", children=[
        obj("Sun", rot=[50, -35, 0], comps=[comp("Light", color=[1, 0.96, 0.88, 1], intensity=1.0)]),
        obj("House", children=floors() + [doormats()] + walls() + [roof()] + furniture()),
        obj("Grounds", children=grounds() + [land()]),
    ])


def _floor_area():
    """The ground's corners: a little past the hedges, so whatever gets out past them falls."""
    (x0, z0), (x1, z1) = BOUNDS
    margin = 2 * HEDGE_THICKNESS
    return (x0 - margin, z0 - margin), (x1 + margin, z1 + margin)


def floor():
    """The ground the play area stands on, its top at y = 0; the level's fall catcher puts back
    the player who falls off its edge."""
    area = _floor_area()
    return obj("Floor", pos=centre(area, -0.5), scale=size_of(area, 1),
               comps=[comp("BoxCollider"), comp("Renderer", materials=["material:grass"])])


def land():
    """Grass out to the horizon around the floor, drawn only. In tiles no wider than about 40: the
    window lights and hazes a shape at its corners, and one huge square would take the far haze
    everywhere. None lies under the floor, where it would only cost drawing."""
    (fx0, fz0), (fx1, fz1) = _floor_area()
    reach, tile = 140.0, 40.0

    def cuts(lo, hi):
        """Edges from -reach to reach, the floor's two among them, none further apart than a tile."""
        below = [round(lo - tile * k, 3) for k in range(int((lo + reach) // tile), 0, -1)]
        above = [round(hi + tile * k, 3) for k in range(1, int((reach - hi) // tile) + 1)]
        return [-reach] + below + [lo, hi] + above + [reach]

    xs, zs = cuts(fx0, fx1), cuts(fz0, fz1)
    tiles = []
    for i in range(len(xs) - 1):
        for j in range(len(zs) - 1):
            if xs[i] == fx0 and zs[j] == fz0:
                continue  # the floor's own square
            area = ((xs[i], zs[j]), (xs[i + 1], zs[j + 1]))
            at, size = ([round(v, 3) for v in vec] for vec in (centre(area, -0.5), size_of(area, 1)))
            tiles.append(block("Tile%d" % len(tiles), at, size, "grass", solid=False))
    return obj("Land", children=tiles)
