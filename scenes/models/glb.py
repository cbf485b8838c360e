"""Writes a model as a glTF 2.0 binary: one node per moving part (named, placed at its pivot
relative to its parent), each with one mesh of a primitive per material; positions, normals
and 16-bit indices in one buffer. The bytes depend only on the model, so that a check can
compare them."""
import json
import struct


class Model:
    """Parts hang from nodes. A node's pivot is where it turns, in the model's metres at rest;
    every node but the first names an earlier one as its parent."""

    def __init__(self):
        self.nodes = []  # (name, parent index or None, pivot)
        self.materials = {}  # name -> rgba, in the order added
        self.parts = {}  # node name -> [(material, Shape)]

    def material(self, name, rgba):
        self.materials.setdefault(name, tuple(rgba))
        return name

    def node(self, name, parent=None, pivot=(0, 0, 0)):
        parents = [n for n, _, _ in self.nodes]
        if name in parents:
            raise ValueError("node %s made twice" % name)
        self.nodes.append((name, parents.index(parent) if parent else None, tuple(pivot)))
        self.parts[name] = []
        return name

    def add(self, node, material, shape):
        if material not in self.materials:
            raise ValueError("no material " + material)
        self.parts[node].append((material, shape))

    def fitted(self, low, high):
        """The same model scaled and moved so that its bounds fill the box from `low` to `high`
        (for a prop drawn in the unit box of a built-in shape)."""
        pts = [p for parts in self.parts.values() for _, s in parts for p in s.points]
        lo = [min(p[k] for p in pts) for k in range(3)]
        hi = [max(p[k] for p in pts) for k in range(3)]
        k = [(high[i] - low[i]) / max(1e-9, hi[i] - lo[i]) for i in range(3)]

        def place(p):
            return tuple(low[i] + (p[i] - lo[i]) * k[i] for i in range(3))
        out = Model()
        out.materials = dict(self.materials)
        out.nodes = [(n, parent, place(pivot)) for n, parent, pivot in self.nodes]
        for name, parts in self.parts.items():
            out.parts[name] = [(m, s.transformed(place, lambda n: (n[0] / k[0], n[1] / k[1], n[2] / k[2])))
                               for m, s in parts]
        return out


def _f(x):
    # Rounded, so that the file does not change with the last bit of a platform's arithmetic.
    return round(x, 5) + 0.0


def write(model, path):
    data = to_bytes(model)
    with open(path, "wb") as f:
        f.write(data)


def to_bytes(model):
    buffer = bytearray()
    views, accessors, meshes = [], [], []
    material_names = list(model.materials)

    def view(blob, target):
        while len(buffer) % 4:
            buffer.append(0)
        views.append({"buffer": 0, "byteOffset": len(buffer), "byteLength": len(blob), "target": target})
        buffer.extend(blob)
        return len(views) - 1

    def accessor(view_index, component, count, kind, lo=None, hi=None):
        a = {"bufferView": view_index, "componentType": component, "count": count, "type": kind}
        if lo is not None:
            a["min"], a["max"] = lo, hi
        accessors.append(a)
        return len(accessors) - 1

    gltf_nodes = []
    children = {}
    for i, (name, parent, pivot) in enumerate(model.nodes):
        at = pivot if parent is None else tuple(pivot[k] - model.nodes[parent][2][k] for k in range(3))
        node = {"name": name, "translation": [_f(v) for v in at]}
        primitives = []
        for material, shape in model.parts[name]:
            pts = [tuple(_f(p[k] - pivot[k]) for k in range(3)) for p in shape.points]
            nrm = [tuple(_f(v) for v in n) for n in shape.normals]
            if len(pts) > 65535:
                raise ValueError("%s: a part of over 65535 points" % name)
            pos_view = view(b"".join(struct.pack("<3f", *p) for p in pts), 34962)
            nrm_view = view(b"".join(struct.pack("<3f", *n) for n in nrm), 34962)
            idx_view = view(b"".join(struct.pack("<3H", *t) for t in shape.triangles), 34963)
            lo = [min(p[k] for p in pts) for k in range(3)]
            hi = [max(p[k] for p in pts) for k in range(3)]
            primitives.append({"attributes": {"POSITION": accessor(pos_view, 5126, len(pts), "VEC3", lo, hi),
                                              "NORMAL": accessor(nrm_view, 5126, len(nrm), "VEC3")},
                               "indices": accessor(idx_view, 5123, 3 * len(shape.triangles), "SCALAR"),
                               "material": material_names.index(material), "mode": 4})
        if primitives:
            meshes.append({"name": name, "primitives": primitives})
            node["mesh"] = len(meshes) - 1
        gltf_nodes.append(node)
        if parent is not None:
            children.setdefault(parent, []).append(i)
    for parent, kids in children.items():
        gltf_nodes[parent]["children"] = kids
    roots = [i for i, (_, parent, _) in enumerate(model.nodes) if parent is None]
    materials = [{"name": m, "pbrMetallicRoughness": {"baseColorFactor": [_f(c) for c in model.materials[m]],
                                                      "metallicFactor": 0.0, "roughnessFactor": 0.8}}
                 for m in material_names]
    while len(buffer) % 4:
        buffer.append(0)
    doc = {"asset": {"version": "2.0", "generator": "scenes/models/make.py"}, "scene": 0,
           "scenes": [{"nodes": roots}], "nodes": gltf_nodes, "meshes": meshes, "materials": materials,
           "accessors": accessors, "bufferViews": views, "buffers": [{"byteLength": len(buffer)}]}
    text = json.dumps(doc, sort_keys=True, separators=(",", ":")).encode()
    while len(text) % 4:
        text += b" "
    total = 12 + 8 + len(text) + 8 + len(buffer)
    return (struct.pack("<4sII", b"glTF", 2, total) + struct.pack("<I4s", len(text), b"JSON") + text +
            struct.pack("<I4s", len(buffer), b"BIN\0") + bytes(buffer))
