#pragma once
// Builds navigation mesh data from static geometry with Recast, ready for Detour. Needs no
// engine: it runs on a worker thread.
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

NavMeshData buildNavMesh(const NavGeometry& geometry, const NavAgentSize& agent);

}  // namespace eng
