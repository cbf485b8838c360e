"""Glasses and vases that break when the dog's hand touches them or the cat's paw strikes them,
shared by the levels that have them. Each prop is a light body standing where it is put, drawn
as its intact model; its broken model and a vase's flowers ride along as its children, so a
prop nudged before it breaks keeps them with it."""
from kit import comp, obj

SPARKLE = "GlassSparkle"
# What a glass and a vase look like: (width, height, material), drawn as their unit-sized models.
KINDS = {"Glass": (0.14, 0.26, "glassware"), "Vase": (0.3, 0.55, "vase")}


def _materials(scene):
    scene.material("glassware", [0.75, 0.9, 1.0, 1])
    scene.material("vase", [0.25, 0.45, 0.75, 1])
    scene.material("shard", [0.85, 0.95, 1.0, 1], emissive=True)
    scene.material("petal", [0.95, 0.35, 0.55, 1])
    scene.material("sparkle", [1.0, 0.95, 0.6, 1], emissive=True)


def _sparkle(scene):
    """The flash of a break: glints that hide themselves a moment later. Registered once."""
    if SPARKLE in scene.templates:
        return "template:" + SPARKLE
    glints = [obj("Glint%d" % i, pos=p, scale=[0.06, 0.06, 0.06],
                  comps=[comp("Renderer", mesh="Sphere", materials=["material:sparkle"])])
              for i, p in enumerate([[0.12, 0.1, 0], [-0.1, 0.18, 0.05], [0, 0.25, -0.12], [0.05, 0.02, 0.14]])]
    return scene.template(SPARKLE, obj(SPARKLE, comps=[comp("ParticleSystem", playOnAwake=True),
                                                       comp("SlefDeactivate")], children=glints))


def breakable(scene, base, name, kind, pos, coins=0):
    """A glass or a vase named `name` standing with its foot at `pos`; `base` is the path of the
    object it is placed under. `coins` is what the dog earns for breaking it."""
    _materials(scene)
    width, height, material = KINDS[kind]
    path = "%s/%s" % (base, name)
    # Children are laid out in the prop's own units: its scale is the model's size.
    sx, sy = 1 / width, 1 / height
    shards = [obj("Shard%d" % i, pos=[x * sx, (0.02 - height / 2) * sy, z * sx], rot=[0, 35 * i, 0],
                  scale=[0.12 * sx, 0.02 * sy, 0.07 * sx],
                  comps=[comp("Renderer", mesh="Cube", materials=["material:shard"])])
              for i, (x, z) in enumerate([(0.08, 0.02), (-0.06, 0.07), (0.0, -0.09), (-0.1, -0.03), (0.11, -0.08)])]
    children = [obj("Broken", active=False, children=shards)]
    fields = dict(BreakAbaleObject=path + "/Broken", particle=_sparkle(scene), Ydistance=height / 2,
                  CoinsCash=coins, mode=kind)
    collider = comp("BoxCollider")
    if kind == "Vase":
        children.append(obj("Flowers", pos=[0, 0.5 + 0.08 * sy, 0], scale=[0.34 * sx, 0.22 * sy, 0.34 * sx],
                            comps=[comp("Renderer", mesh="Sphere", materials=["material:petal"])]))
        fields["Flower"] = path + "/Flowers"
        # The flowers are solid too, so that the follow camera sees them stand in its way.
        top = 0.5 + 0.19 * sy
        collider = comp("BoxCollider", size=[0.34 * sx, top + 0.5, 0.34 * sx], center=[0, (top - 0.5) / 2, 0])
    x, y, z = pos
    return obj(name, pos=[x, y + height / 2, z], scale=[width, height, width], comps=[
        comp("Renderer", mesh="models/%s.glb" % kind.lower(), materials=["material:" + material]),
        comp("PhysicsBody", mass=0.5, freezeRotation=True),
        collider,
        comp("NavMarker"),
        comp("ObjectBreak", **fields),
    ], children=children)
