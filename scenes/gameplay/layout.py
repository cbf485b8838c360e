"""Where things are: the house, its rooms and doorways, the garden, the road and the pond.
Levels place their objects by these names, so moving a room moves what lives in it.
x runs east, z north; the front door faces south onto the garden and the road."""

WALL_HEIGHT = 2.6
WALL_THICKNESS = 0.2
DOOR_WIDTH = 1.4

# The house: x -10..10, z 0..14, with a hall down the middle from the front door to the back.
HOUSE = ((-10.0, 0.0), (10.0, 14.0))
ROOMS = {
    "kitchen": ((-10.0, 0.0), (-2.0, 7.0)),
    "living": ((2.0, 0.0), (10.0, 7.0)),
    "hall": ((-2.0, 0.0), (2.0, 14.0)),
    "bedroom": ((-10.0, 7.0), (-2.0, 14.0)),
    "boysroom": ((2.0, 7.0), (10.0, 14.0)),
}
# Each doorway: its centre on the floor and the axis its wall runs along.
DOORWAYS = {
    "front": ((0.0, 0.0), "x"),
    "back": ((0.0, 14.0), "x"),
    "kitchen": ((-2.0, 3.5), "z"),
    "living": ((2.0, 3.5), "z"),
    "bedroom": ((-2.0, 10.5), "z"),
    "boysroom": ((2.0, 10.5), "z"),
}

# Outside: the front garden between the house and the road, the pond west of it, the side
# garden east of the house, the backyard behind it.
FRONT_GARDEN = ((-24.0, -14.0), (24.0, 0.0))
ROAD = ((-50.0, -20.0), (50.0, -16.0))  # cars drive along x
POND = ((-20.0, -9.0), (-13.0, -3.0))
SIDE_GARDEN = ((13.0, -12.0), (30.0, 16.0))
BACKYARD = ((-12.0, 15.0), (12.0, 28.0))
# Where anyone can go: hedges close it all round, and the road runs through it from west to east.
BOUNDS = ((-26.0, -30.0), (32.0, 30.0))
# Higher than a character jumps, from the ground or from anything standing near a hedge.
HEDGE_HEIGHT = 2.0
HEDGE_THICKNESS = 0.8


def centre(area, y=0.0):
    (x0, z0), (x1, z1) = area
    return [(x0 + x1) / 2, y, (z0 + z1) / 2]


def room_centre(room, y=0.0):
    return centre(ROOMS[room], y)


def size_of(area, height):
    (x0, z0), (x1, z1) = area
    return [x1 - x0, height, z1 - z0]


def doorway(name, y=0.0):
    (x, z), _ = DOORWAYS[name]
    return [x, y, z]
