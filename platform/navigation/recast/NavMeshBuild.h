#pragma once
// Builds navigation mesh data from static geometry with Recast, ready for Detour. Needs no
// engine: it runs on a worker thread, or, where there are no threads (the browser), a stage a
// frame on the main thread.
#include <memory>
#include <string>

#include "platform/navigation/NavGeometry.h"

namespace eng {

struct NavMeshData {
    struct Free {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char, Free> bytes;  // Detour's tile data
    int size = 0;
    int polygons = 0;   // walkable polygons: none means nothing is walkable
    std::string error;  // why Recast gave up, when it did
};

// The build in stages, each short: the geometry is rasterized a slice of triangles at a time,
// then each of Recast's passes is a stage of its own.
class NavMeshBuilder {
public:
    NavMeshBuilder(NavGeometry geometry, NavAgentSize agent);
    ~NavMeshBuilder();
    NavMeshBuilder(const NavMeshBuilder&) = delete;
    NavMeshBuilder& operator=(const NavMeshBuilder&) = delete;

    // Runs the next stage; false once none is left and take() has the result.
    bool step();
    NavMeshData take();

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

// Every stage at once.
NavMeshData buildNavMesh(const NavGeometry& geometry, const NavAgentSize& agent);

}  // namespace eng
