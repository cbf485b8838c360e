// Reads a glTF 2.0 binary with tinygltf: the default scene's node tree in depth-first order,
// each mesh's triangle primitives (positions, normals, indices) and their materials' base
// colours. Anything it cannot draw is refused with the reason, never half read.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include <tiny_gltf.h>

#include "platform/render/Model.h"

namespace eng {

namespace {

using Accessor = tinygltf::Accessor;

// The bytes of an accessor's elements, checked against its buffer.
struct Elements {
    // Points into the parsed glTF buffer, so it is good only while that tinygltf model lives.
    const unsigned char* data = nullptr;
    // The stride is the number of bytes from one element to the next, more than an element's size
    // when attributes are interleaved.
    size_t stride = 0, count = 0;
};

// Follows the accessor to its buffer view and on to the buffer, checking each index before it is
// used. `what` names the data in the ModelError of the first check that fails.
Elements elements(const tinygltf::Model& g, int index, int componentType, int type, const std::string& what) {
    if (index < 0 || size_t(index) >= g.accessors.size()) throw ModelError(what + ": no accessor " + std::to_string(index));
    const Accessor& a = g.accessors[size_t(index)];
    if (a.sparse.isSparse) throw ModelError(what + ": sparse accessors are not read");
    if (a.componentType != componentType || a.type != type) throw ModelError(what + ": of an unexpected type");
    if (a.bufferView < 0 || size_t(a.bufferView) >= g.bufferViews.size()) throw ModelError(what + ": no buffer view");
    const tinygltf::BufferView& v = g.bufferViews[size_t(a.bufferView)];
    if (v.buffer < 0 || size_t(v.buffer) >= g.buffers.size()) throw ModelError(what + ": no buffer");
    const std::vector<unsigned char>& b = g.buffers[size_t(v.buffer)].data;
    const size_t size = size_t(tinygltf::GetComponentSizeInBytes(uint32_t(componentType)) *
                               tinygltf::GetNumComponentsInType(uint32_t(type)));
    // A byteStride of zero means the elements are packed, so their own size is the step.
    const size_t stride = v.byteStride ? v.byteStride : size;
    const size_t start = v.byteOffset + a.byteOffset;
    // The last element needs its size, not a whole stride: 3 elements of 12 bytes at stride 16
    // reach start + 16 * 2 + 12, that is start + 44. A count of zero skips the test, since count -
    // 1 would wrap round.
    if (a.count > 0 && (v.byteOffset + v.byteLength > b.size() || start + stride * (a.count - 1) + size > v.byteOffset + v.byteLength))
        throw ModelError(what + ": runs past the end of its buffer");
    return {b.data() + start, stride, a.count};
}

// Copies the vectors into one flat list, closing any gaps between them; vertex i starts at i * 3.
std::vector<float> vectors(const tinygltf::Model& g, int index, const std::string& what) {
    Elements e = elements(g, index, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, what);
    std::vector<float> out(e.count * 3);
    for (size_t i = 0; i < e.count; ++i) {
        std::memcpy(&out[i * 3], e.data + i * e.stride, 3 * sizeof(float));
        // A NaN or an infinity would spread into the bounds and normals worked out from these
        // numbers.
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(out[i * 3 + size_t(k)])) throw ModelError(what + ": holds a number that is not finite");
    }
    return out;
}

// Gives three vertex numbers a triangle, widened to 32 bits whatever the file stores.
std::vector<uint32_t> indices(const tinygltf::Model& g, int index, size_t vertices, const std::string& what) {
    // With no index accessor the vertices are used in their own order: 0, 1, 2 make the first
    // triangle.
    if (index < 0) {
        std::vector<uint32_t> out(vertices);
        for (size_t i = 0; i < vertices; ++i) out[i] = uint32_t(i);
        return out;
    }
    const Accessor& a = g.accessors.at(size_t(index));
    // The accessor's own component type is passed, so that check cannot fail here; the switch
    // below picks out the types that can be indices.
    Elements e = elements(g, index, a.componentType, TINYGLTF_TYPE_SCALAR, what);
    std::vector<uint32_t> out(e.count);
    for (size_t i = 0; i < e.count; ++i) {
        const unsigned char* p = e.data + i * e.stride;
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                out[i] = *p;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                // Copied byte by byte, as the address may not be aligned for the wider type.
                std::memcpy(&v, p, sizeof v);
                out[i] = v;
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                std::memcpy(&out[i], p, sizeof(uint32_t));
                break;
            default:
                throw ModelError(what + ": indices of an unexpected type");
        }
        // smoothNormals looks positions up by these numbers without a check of its own.
        if (out[i] >= vertices) throw ModelError(what + ": an index past its vertices");
    }
    if (out.size() % 3) throw ModelError(what + ": a count of indices that is not whole triangles");
    return out;
}

// Where none are given: each vertex takes the sum of its triangles' normals.
std::vector<float> smoothNormals(const std::vector<float>& p, const std::vector<uint32_t>& idx) {
    std::vector<Vec3> sum(p.size() / 3, Vec3{});
    auto at = [&](uint32_t i) { return Vec3{p[i * 3], p[i * 3 + 1], p[i * 3 + 2]}; };
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        // The cross product is left at its full length, twice the triangle's area, so larger
        // triangles weigh more in the sum.
        Vec3 n = Vec3::cross(at(idx[t + 1]) - at(idx[t]), at(idx[t + 2]) - at(idx[t]));
        for (int k = 0; k < 3; ++k) sum[idx[t + size_t(k)]] = sum[idx[t + size_t(k)]] + n;
    }
    std::vector<float> out(p.size());
    for (size_t i = 0; i < sum.size(); ++i) {
        // A vertex no triangle uses, or whose normals cancel out, has a sum too short to normalise
        // and takes the up direction.
        Vec3 n = sum[i].length() > 1e-12f ? sum[i].normalized() : Vec3::up();
        out[i * 3] = n.x, out[i * 3 + 1] = n.y, out[i * 3 + 2] = n.z;
    }
    return out;
}

// Reads positions first: the indices are checked against their count, and missing normals are
// worked out from both.
ModelPart readPrimitive(const tinygltf::Model& g, const tinygltf::Primitive& prim, const std::string& what) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES) throw ModelError(what + ": only triangles are drawn");
    auto position = prim.attributes.find("POSITION");
    if (position == prim.attributes.end()) throw ModelError(what + ": no positions");
    ModelPart part;
    part.positions = vectors(g, position->second, what + " positions");
    part.indices = indices(g, prim.indices, part.positions.size() / 3, what + " indices");
    if (auto normal = prim.attributes.find("NORMAL"); normal != prim.attributes.end()) {
        part.normals = vectors(g, normal->second, what + " normals");
        // One index serves both lists, so they must run in parallel.
        if (part.normals.size() != part.positions.size()) throw ModelError(what + ": normals and positions differ in count");
    } else {
        part.normals = smoothNormals(part.positions, part.indices);
    }
    // The first vertex sets both corners, so the zeros they start with do not count: a part from x
    // = 2 to x = 5 gets a low of 2, not 0.
    for (size_t i = 0; i + 2 < part.positions.size(); i += 3) {
        const Vec3 p{part.positions[i], part.positions[i + 1], part.positions[i + 2]};
        part.low = i == 0 ? p : Vec3{std::min(part.low.x, p.x), std::min(part.low.y, p.y), std::min(part.low.z, p.z)};
        part.high = i == 0 ? p : Vec3{std::max(part.high.x, p.x), std::max(part.high.y, p.y), std::max(part.high.z, p.z)};
    }
    // A negative index means no material; the part then stays white and untinted.
    if (prim.material >= 0) {
        if (size_t(prim.material) >= g.materials.size()) throw ModelError(what + ": no material " + std::to_string(prim.material));
        const tinygltf::Material& m = g.materials[size_t(prim.material)];
        const std::vector<double>& c = m.pbrMetallicRoughness.baseColorFactor;
        if (c.size() == 4) part.color = {float(c[0]), float(c[1]), float(c[2]), float(c[3])};
        part.tinted = m.name == "body";
    }
    return part;
}

// The matrix is column-major, so row r of column c is m[c * 4 + r]. Each part of `scale` is
// divided by, which is why placeNode refuses scales near zero before it calls this.
Quat quatOfMatrix(const double* m, Vec3 scale) {
    // Columns without their scale: a rotation matrix, read as a quaternion.
    auto r = [&](int row, int col) { return float(m[col * 4 + row]) / (col == 0 ? scale.x : col == 1 ? scale.y : scale.z); };
    float trace = r(0, 0) + r(1, 1) + r(2, 2);
    Quat q;
    if (trace > 0) {
        // Here s is four times w, and in the branches below four times x, y or z. Choosing by the
        // diagonal keeps the divisor away from zero.
        float s = std::sqrt(trace + 1) * 2;
        q = {(r(2, 1) - r(1, 2)) / s, (r(0, 2) - r(2, 0)) / s, (r(1, 0) - r(0, 1)) / s, s / 4};
    } else if (r(0, 0) > r(1, 1) && r(0, 0) > r(2, 2)) {
        // A half turn about x has the diagonal 1, -1, -1 and so a trace of -1: s is sqrt(4) * 2 =
        // 4, and q comes out as x = 1 with the rest 0.
        float s = std::sqrt(1 + r(0, 0) - r(1, 1) - r(2, 2)) * 2;
        q = {s / 4, (r(0, 1) + r(1, 0)) / s, (r(0, 2) + r(2, 0)) / s, (r(2, 1) - r(1, 2)) / s};
    } else if (r(1, 1) > r(2, 2)) {
        float s = std::sqrt(1 + r(1, 1) - r(0, 0) - r(2, 2)) * 2;
        q = {(r(0, 1) + r(1, 0)) / s, s / 4, (r(1, 2) + r(2, 1)) / s, (r(0, 2) - r(2, 0)) / s};
    } else {
        float s = std::sqrt(1 + r(2, 2) - r(0, 0) - r(1, 1)) * 2;
        q = {(r(0, 2) + r(2, 0)) / s, (r(1, 2) + r(2, 1)) / s, s / 4, (r(1, 0) - r(0, 1)) / s};
    }
    return q.normalized();
}

// A full matrix is used alone and taken apart; otherwise each of translation, rotation and scale
// that is given is copied, and the ones left out keep ModelNode's defaults.
void placeNode(const tinygltf::Node& n, ModelNode& out) {
    if (n.matrix.size() == 16) {
        const double* m = n.matrix.data();
        out.position = {float(m[12]), float(m[13]), float(m[14])};
        auto column = [&](int c) { return Vec3{float(m[c * 4]), float(m[c * 4 + 1]), float(m[c * 4 + 2])}.length(); };
        // A column's length is the scale along that axis: 0, 2, 0 in the second column gives a y
        // scale of 2.
        out.scale = Vec3{column(0), column(1), column(2)};
        if (out.scale.x < 1e-9f || out.scale.y < 1e-9f || out.scale.z < 1e-9f)
            throw ModelError("node " + n.name + ": a matrix that flattens it");
        out.rotation = quatOfMatrix(m, out.scale);
        return;
    }
    if (n.translation.size() == 3) out.position = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
    if (n.rotation.size() == 4)
        out.rotation = Quat{float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]), float(n.rotation[3])}.normalized();
    if (n.scale.size() == 3) out.scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
}

// Walks the node tree and copies nodes and parts into `out`. It holds references, so both models
// must outlive it.
struct Reader {
    const tinygltf::Model& g;
    Model& out;
    // One flag for each glTF node, shared by the walks from all the roots.
    std::vector<bool> seen;

    // `at`, `turn` and `size` are the parent's place in the whole model, gathered on the way down.
    // They serve the bounds alone; the stored node keeps its place relative to its parent.
    void node(int index, int parent, Vec3 at, Quat turn, Vec3 size) {
        if (index < 0 || size_t(index) >= g.nodes.size()) throw ModelError("no node " + std::to_string(index));
        // Also ends a cycle among the children, which would otherwise recurse without end.
        if (seen[size_t(index)]) throw ModelError("node " + std::to_string(index) + " is reached twice");
        seen[size_t(index)] = true;
        const tinygltf::Node& n = g.nodes[size_t(index)];
        ModelNode m;
        // A nameless node gets its glTF index, such as "node4", which can differ from its place in
        // out.nodes.
        m.name = n.name.empty() ? "node" + std::to_string(index) : n.name;
        m.parent = parent;
        placeNode(n, m);
        // Where it is at rest in the model, for its bounds.
        Vec3 worldAt = at + turn * Vec3{m.position.x * size.x, m.position.y * size.y, m.position.z * size.z};
        Quat worldTurn = turn * m.rotation;
        // Sizes multiply down the tree: scale 2 under a parent of scale 3 counts as 6.
        Vec3 worldSize{size.x * m.scale.x, size.y * m.scale.y, size.z * m.scale.z};
        if (n.mesh >= 0) {
            if (size_t(n.mesh) >= g.meshes.size()) throw ModelError("node " + m.name + ": no mesh " + std::to_string(n.mesh));
            const tinygltf::Mesh& mesh = g.meshes[size_t(n.mesh)];
            for (size_t p = 0; p < mesh.primitives.size(); ++p) {
                ModelPart part = readPrimitive(g, mesh.primitives[p], "mesh " + mesh.name + " primitive " + std::to_string(p));
                // Places every vertex instead of the part's box, as the corners of a turned box
                // could reach further than the mesh does.
                for (size_t i = 0; i + 2 < part.positions.size(); i += 3) {
                    Vec3 v{part.positions[i] * worldSize.x, part.positions[i + 1] * worldSize.y, part.positions[i + 2] * worldSize.z};
                    grow(worldAt + worldTurn * v);
                }
                // Taken before the push, so it is the index the part is about to get. A mesh used
                // by two nodes is read and stored for each of them.
                m.parts.push_back(int(out.parts.size()));
                out.parts.push_back(std::move(part));
            }
        }
        // The node is stored before its children are visited, which puts every parent at a lower
        // index than its children.
        const int self = int(out.nodes.size());
        out.nodes.push_back(std::move(m));
        for (int child : n.children) node(child, self, worldAt, worldTurn, worldSize);
    }

    void grow(Vec3 p) {
        // The model's corners start at zero, a point that may lie outside the mesh, so the first
        // vertex replaces them.
        if (!any_) out.low = out.high = p;
        any_ = true;
        out.low = {std::min(out.low.x, p.x), std::min(out.low.y, p.y), std::min(out.low.z, p.z)};
        out.high = {std::max(out.high.x, p.x), std::max(out.high.y, p.y), std::max(out.high.z, p.z)};
    }
    bool any_ = false;
};

}  // namespace

// Parses the file, picks the root nodes and lets Reader copy what is needed. The parsed data goes
// away on return, so the result must not point into it.
std::shared_ptr<Model> readGlb(const std::string& path) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model g;
    std::string err, warn;
    if (!loader.LoadBinaryFromFile(&g, &err, &warn, path)) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        // tinygltf writes several lines; the first says enough.
        if (auto nl = err.find('\n'); nl != std::string::npos) err = err.substr(0, nl);
        throw ModelError(err.empty() ? "not a glTF binary" : err);
    }
    auto model = std::make_shared<Model>();
    Reader r{g, *model, std::vector<bool>(g.nodes.size(), false)};
    std::vector<int> roots;
    if (!g.scenes.empty()) {
        // A default scene that is missing or out of range falls back to the first: with three
        // scenes, a default of 5 reads scene 0.
        size_t scene = g.defaultScene >= 0 && size_t(g.defaultScene) < g.scenes.size() ? size_t(g.defaultScene) : 0;
        roots = g.scenes[scene].nodes;
    } else {
        // No scene: every node that is no other's child.
        std::set<int> children;
        for (const tinygltf::Node& n : g.nodes) children.insert(n.children.begin(), n.children.end());
        for (size_t i = 0; i < g.nodes.size(); ++i)
            if (!children.count(int(i))) roots.push_back(int(i));
    }
    // Roots start from an identity place with no parent.
    for (int root : roots) r.node(root, -1, Vec3{}, Quat::identity(), Vec3{1, 1, 1});
    // Also catches a scene without nodes and meshes without primitives.
    if (model->parts.empty()) throw ModelError("draws nothing (no mesh in its scene)");
    return model;
}

}  // namespace eng
