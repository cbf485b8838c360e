"""Smooth shapes for the game's models, as triangle lists with normals: ellipsoids, rounded
boxes, lathes (a profile turned about an axis) and sweeps (a ring carried along a path). Each
returns a Shape in the model's own metres; `Shape.moved` and friends place it."""
import math


def _norm(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / n, v[1] / n, v[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def _mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class Shape:
    """Indexed triangles: `points`, `normals` (one per point) and `triangles` (index triples)."""

    def __init__(self, points, normals, triangles):
        self.points, self.normals, self.triangles = points, normals, triangles

    def transformed(self, point, normal):
        return Shape([point(p) for p in self.points], [_norm(normal(n)) for n in self.normals],
                     list(self.triangles))

    def moved(self, by):
        return self.transformed(lambda p: _add(p, by), lambda n: n)

    def scaled(self, k):
        k = (k, k, k) if isinstance(k, (int, float)) else k
        return self.transformed(lambda p: (p[0] * k[0], p[1] * k[1], p[2] * k[2]),
                                lambda n: (n[0] / k[0], n[1] / k[1], n[2] / k[2]))

    def turned(self, axis, degrees):
        """Turned about the x, y or z axis through the origin."""
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))

        def turn(v):
            x, y, z = v
            if axis == "x":
                return (x, y * c - z * s, y * s + z * c)
            if axis == "y":
                return (x * c + z * s, y, -x * s + z * c)
            return (x * c - y * s, x * s + y * c, z)
        return self.transformed(turn, turn)

    def mirrored_x(self):
        m = self.transformed(lambda p: (-p[0], p[1], p[2]), lambda n: (-n[0], n[1], n[2]))
        m.triangles = [(a, c, b) for a, b, c in m.triangles]
        return m


def join(shapes):
    points, normals, triangles = [], [], []
    for s in shapes:
        base = len(points)
        points += s.points
        normals += s.normals
        triangles += [(a + base, b + base, c + base) for a, b, c in s.triangles]
    return Shape(points, normals, triangles)


def _grid(rings, segments, at):
    """A closed grid around an axis: `at(i, j)` gives point and normal of ring i (0..rings),
    segment j; the seam is shared. Faces wind counter-clockwise seen from outside when the rings
    run down the axis (as an ellipsoid's do) or along a sweep's path."""
    points, normals, triangles = [], [], []
    for i in range(rings + 1):
        for j in range(segments):
            p, n = at(i, j)
            points.append(p)
            normals.append(_norm(n))
    for i in range(rings):
        for j in range(segments):
            a, b = i * segments + j, i * segments + (j + 1) % segments
            c, d = a + segments, b + segments
            triangles += [(a, b, c), (b, d, c)]
    return Shape(points, normals, triangles)


def ellipsoid(centre, radii, rings=8, segments=12):
    rx, ry, rz = radii

    def at(i, j):
        t = math.pi * i / rings
        f = 2 * math.pi * j / segments
        u = (math.sin(t) * math.cos(f), math.cos(t), math.sin(t) * math.sin(f))
        return (centre[0] + u[0] * rx, centre[1] + u[1] * ry, centre[2] + u[2] * rz), (u[0] / rx, u[1] / ry, u[2] / rz)
    return _grid(rings, segments, at)


def rounded_box(centre, size, roundness=0.35, rings=8, segments=12):
    """A box of `size` whose edges are rounded: a superellipsoid. `roundness` 1 is an
    ellipsoid; towards 0 it is a sharp box."""
    e = max(0.05, roundness)
    half = [s / 2 for s in size]

    def spow(x, k):
        return math.copysign(abs(x) ** k, x)

    def at(i, j):
        t = -math.pi / 2 + math.pi * i / rings
        f = 2 * math.pi * j / segments
        ct, st, cf, sf = math.cos(t), math.sin(t), math.cos(f), math.sin(f)
        p = (half[0] * spow(ct, e) * spow(cf, e), half[1] * spow(st, e), half[2] * spow(ct, e) * spow(sf, e))
        q = 2 - e
        n = (spow(ct, q) * spow(cf, q) / half[0], spow(st, q) / half[1], spow(ct, q) * spow(sf, q) / half[2])
        return (centre[0] + p[0], centre[1] + p[1], centre[2] + p[2]), n
    # Rings run from the bottom up; flip the winding so that faces point out.
    s = _grid(rings, segments, at)
    s.triangles = [(a, c, b) for a, b, c in s.triangles]
    return s


def lathe(profile, segments=14, centre=(0, 0, 0)):
    """`profile`: (radius, height) pairs from the bottom up, turned about the vertical axis
    through `centre`. A radius of 0 closes the shape there."""
    n = len(profile)
    slopes = []
    for i in range(n):
        a, b = profile[max(0, i - 1)], profile[min(n - 1, i + 1)]
        dr, dy = b[0] - a[0], b[1] - a[1]
        slopes.append((dy, -dr))  # outward normal in the (radius, height) plane

    def at(i, j):
        r, y = profile[i]
        f = 2 * math.pi * j / segments
        nr, ny = slopes[i]
        return (centre[0] + r * math.cos(f), centre[1] + y, centre[2] + r * math.sin(f)), \
            (nr * math.cos(f), ny, nr * math.sin(f))
    s = _grid(n - 1, segments, at)
    s.triangles = [(a, c, b) for a, b, c in s.triangles]
    return s


def sweep(path, sides=8):
    """A tube along `path`, a list of (point, radius); ends with a radius of 0 close it. The ring
    turns with the path, so a bent leg or a curled tail keeps its thickness."""
    n = len(path)
    pts = [p for p, _ in path]
    tangents = []
    for i in range(n):
        a, b = pts[max(0, i - 1)], pts[min(n - 1, i + 1)]
        tangents.append(_norm(_sub(b, a)))
    # A first normal not along the first tangent, carried along without twisting.
    t0 = tangents[0]
    side = (1.0, 0.0, 0.0) if abs(t0[0]) < 0.9 else (0.0, 1.0, 0.0)
    normal = _norm(_cross(t0, side))
    frames = []
    for t in tangents:
        normal = _norm(_sub(normal, _mul(t, _dot(normal, t))))
        frames.append((normal, _cross(t, normal)))
    # The radius changes along the path; the surface normal leans by that slope.
    lengths = [0.0]
    for i in range(1, n):
        d = _sub(pts[i], pts[i - 1])
        lengths.append(lengths[-1] + math.sqrt(_dot(d, d)))

    def at(i, j):
        u, v = frames[i]
        f = 2 * math.pi * j / sides
        ring = _add(_mul(u, math.cos(f)), _mul(v, math.sin(f)))
        a, b = max(0, i - 1), min(n - 1, i + 1)
        span = max(1e-6, lengths[b] - lengths[a])
        slope = (path[b][1] - path[a][1]) / span
        return _add(pts[i], _mul(ring, path[i][1])), _sub(ring, _mul(tangents[i], slope))
    return _grid(n - 1, sides, at)


def limb(top, bottom, radius, foot=None, sides=8, knee=None):
    """A leg or an arm from `top` down to `bottom`, rounded at both ends; `knee` bends it."""
    mid = knee or tuple((top[k] + bottom[k]) / 2 for k in range(3))
    axis = _norm(_sub(bottom, top))
    cap = _mul(axis, radius * 0.7)
    r2 = foot or radius
    path = [(_sub(top, cap), 0.0), (_sub(top, _mul(cap, 0.3)), radius * 0.75), (top, radius),
            (mid, (radius + r2) / 2), (bottom, r2), (_add(bottom, _mul(cap, 0.3)), r2 * 0.75),
            (_add(bottom, _mul(cap, 0.7)), 0.0)]
    return sweep(path, sides)


def cone(base, tip, radius, sides=10):
    return sweep([(base, 0.0), (base, radius), (tip, radius * 0.15), (tip, 0.0)], sides)
