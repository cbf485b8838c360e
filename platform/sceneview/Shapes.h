#pragma once
// The built-in meshes every drawn object is made of, in unit size around the origin: a cube of
// side 1, a sphere and a cylinder (along y) of diameter 1 and height 1, a plane of 10 x 10 on
// the ground facing up. A capsule is a cylinder with two spheres for ends.
#include <vector>

namespace eng {

enum class Mesh { Cube, Sphere, Cylinder, Plane };
inline constexpr int kMeshCount = 4;

struct MeshVertex {
    float position[3];
    float normal[3];
};

// Triangles, three vertices each, every normal of unit length pointing out of the shape. The
// cube's faces are each a grid of kPointLitCubeCells squared, so that a point light falls off
// across a wall lit per vertex.
inline constexpr int kPointLitCubeCells = 3;
std::vector<MeshVertex> meshTriangles(Mesh mesh);
// The cube with one square a face: lit by directional lights alone, a face is lit evenly.
std::vector<MeshVertex> plainCubeTriangles();

}  // namespace eng
