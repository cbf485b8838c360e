/*
 * Turns triangles into Detour tile data in one pass: they are rasterized into voxels, filtered to
 * the walkable surface, shrunk by the agent's radius, split into regions, traced as contours and
 * joined into polygons with height detail. Each stage reads what earlier ones left, so their order
 * is fixed. Empty geometry or a mesh without polygons returns an empty result and no error; a
 * failed stage returns only its error text. Bytes, size and polygon count are filled together at
 * the very end.
 */
#include "platform/navigation/recast/NavMeshBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Cells half the agent's radius across, as fine as needed around a wall, but never so
// many that a large level takes long: the grid stays within this many cells a side.
constexpr int kMaxCellsPerSide = 1200;
constexpr int kVertsPerPoly = 6;

// Holds one Recast object and frees it with the matching Recast function on any return. Copying is
// off because two owners would free it twice.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* x) : p(x) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

}  // namespace

// The bytes come from Detour's allocator, so plain delete would not match them.
void NavMeshData::Free::operator()(unsigned char* p) const { dtFree(p); }

NavMeshData buildNavMesh(const NavGeometry& geometry, const NavAgentSize& agent) {
    NavMeshData out;
    if (geometry.empty()) return out;
    const float* verts = geometry.vertices.data();
    const int nverts = int(geometry.vertices.size() / 3);
    const int* tris = geometry.triangles.data();
    const int ntris = int(geometry.triangles.size() / 3);

    rcConfig cfg{};
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    // The largest of three bounds wins. Radius 0.5 over an extent of 100 gives max(0.25, 0.05,
    // 0.083) = 0.25; over 600 the grid limit takes over with 600 / 1200 = 0.5.
    cfg.cs = std::max({agent.radius / 2, 0.05f, extent / kMaxCellsPerSide});
    cfg.ch = std::max(cfg.cs / 2, 0.02f);
    cfg.walkableSlopeAngle = agent.maxSlope;
    // Height and radius round up and climb rounds down, so voxels do not grant an agent more than
    // it can do. With ch 0.125, height 2 becomes 16 and climb 0.4 becomes 3. Recast needs a height
    // of at least 3.
    cfg.walkableHeight = std::max(3, int(std::ceil(agent.height / cfg.ch)));
    cfg.walkableClimb = int(std::floor(agent.climb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(agent.radius / cfg.cs));
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas count cells, not world units: at cs 0.25, 64 cells cover 4 square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    auto fail = [&](const char* step) {
        // The move is needed: `out` is captured by reference and holds a unique_ptr, so it cannot
        // be copied. It is spent afterwards, so callers return at once.
        out.error = std::string("Recast could not ") + step;
        return std::move(out);
    };
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("make its height field");
    // Zero is Recast's unwalkable area. Marking changes just the triangles within the slope limit;
    // steeper ones are still rasterized and block the way.
    std::vector<unsigned char> areas(size_t(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb))
        return fail("rasterize the geometry");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact its height field");
    // After this an agent's centre may stand anywhere on the surface, so paths can treat it as a
    // point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("keep the agents' radius off the walls");
    // The region builder grows its regions from this field, so it must exist first.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("build the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("build regions");

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("trace contours");
    Owned<rcPolyMesh, rcFreePolyMesh> mesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return fail("build polygons");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("build the detail mesh");
    if (mesh->npolys == 0) return out;
    // Polygons store vertex indices in 16 bits.
    if (mesh->nverts >= 0xffff) return fail("index so many vertices");

    // Detour's default filter passes a polygon only if it shares a flag bit with the filter, so 0
    // would make it unreachable.
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the voxel counts of the same names in cfg.
    params.walkableHeight = agent.height;
    params.walkableRadius = agent.radius;
    params.walkableClimb = agent.climb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("write Detour's data");
    // Ownership passes to the result here.
    out.bytes.reset(data);
    out.size = size;
    out.polygons = mesh->npolys;
    return out;
}

}  // namespace eng
