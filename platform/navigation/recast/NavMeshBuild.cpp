/*
 * Turns a triangle soup into the bytes of a single Detour tile, one resumable stage at a time. The
 * builder keeps its state in Work: configure sizes the grid, slices of triangles fill a height
 * field, and each later pass reads what the one before it left there, so the stage order is fixed.
 * A failure at any stage empties the result, records the reason and ends the build. Polygons found
 * nowhere is not a failure: the result then has neither bytes nor an error.
 */
#include "platform/navigation/recast/NavMeshBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// Cells half the agent's radius across, as fine as needed around a wall, but never so
// many that a large level takes long: the grid stays within this many cells a side.
constexpr int kMaxCellsPerSide = 1200;
constexpr int kVertsPerPoly = 6;
// Triangles rasterized per stage: a few milliseconds' work in the browser.
constexpr int kTrianglesPerStage = 4096;

// Frees a Recast object when Work goes, whichever stage the build reached; Recast's free functions
// accept null for those never allocated. Not copyable, since two owners would free the same object
// twice.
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

// Detour allocates the tile with its own allocator, so it must go back through dtFree and not
// delete.
void NavMeshData::Free::operator()(unsigned char* p) const { dtFree(p); }

struct NavMeshBuilder::Work {
    NavGeometry geometry;
    NavAgentSize agent;
    rcConfig cfg{};
    // False turns off Recast's logging and timers; failures are reported through fail() instead.
    rcContext ctx{false};
    std::vector<unsigned char> areas;
    int rasterized = 0;  // triangles so far
    int stage = 0;
    bool done = false;
    NavMeshData out;
    Owned<rcHeightfield, rcFreeHeightField> solid{nullptr};
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{nullptr};
    Owned<rcContourSet, rcFreeContourSet> contours{nullptr};
    Owned<rcPolyMesh, rcFreePolyMesh> mesh{nullptr};
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail{nullptr};

    int vertexCount() const { return int(geometry.vertices.size() / 3); }
    int triangleCount() const { return int(geometry.triangles.size() / 3); }
    // Drops any partial result so that an error never comes with bytes. Callers may still advance
    // the stage afterwards, because step() checks done first.
    void fail(const char* step) {
        out = {};
        out.error = std::string("Recast could not ") + step;
        done = true;
    }
    void configure();
    void rasterizeSlice();
    void compact();
    void writeDetour();
};

void NavMeshBuilder::Work::configure() {
    const float* verts = geometry.vertices.data();
    rcCalcBounds(verts, vertexCount(), cfg.bmin, cfg.bmax);
    const float extent = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    // The largest of the three wins. With a radius of 0.5, a level 100 units across gets cells of
    // 0.25; one 600 units across gets 600 / 1200 = 0.5.
    cfg.cs = std::max({agent.radius / 2, 0.05f, extent / kMaxCellsPerSide});
    cfg.ch = std::max(cfg.cs / 2, 0.02f);
    cfg.walkableSlopeAngle = agent.maxSlope;
    // Height and radius round up and climb rounds down, so the grid never promises more room or a
    // higher step than the agent has. With cells 0.25 wide and 0.125 high, a height of 2 is 16
    // cells and a radius of 0.5 is 2.
    cfg.walkableHeight = std::max(3, int(std::ceil(agent.height / cfg.ch)));
    cfg.walkableClimb = int(std::floor(agent.climb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(agent.radius / cfg.cs));
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    solid.p = rcAllocHeightfield();
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("make its height field");
    // Zero means not walkable; the call below only marks the triangles that are flat enough and
    // leaves the others as they are.
    areas.assign(size_t(triangleCount()), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount(), geometry.triangles.data(),
                            triangleCount(), areas.data());
}

// Advances by at most one slice: 10000 triangles take three calls, of 4096, 4096 and 1808. Indices
// come three to a triangle but areas one, hence the different offsets.
void NavMeshBuilder::Work::rasterizeSlice() {
    const int n = std::min(kTrianglesPerStage, triangleCount() - rasterized);
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertexCount(), geometry.triangles.data() + 3 * rasterized,
                              areas.data() + rasterized, n, *solid, cfg.walkableClimb))
        return fail("rasterize the geometry");
    rasterized += n;
}

void NavMeshBuilder::Work::compact() {
    // These filters compare neighbouring spans, so they need the whole geometry rasterized first.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    chf.p = rcAllocCompactHeightfield();
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact its height field");
    // Detour moves agents as points, so the walkable area shrinks by the radius here to keep their
    // bodies out of walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("keep the agents' radius off the walls");
}

void NavMeshBuilder::Work::writeDetour() {
    done = true;
    if (mesh->npolys == 0) return;
    // Polygons store vertex indices in 16 bits, with 0xffff reserved for "none".
    if (mesh->nverts >= 0xffff) return fail("index so many vertices");
    // Detour's default query filter skips polygons with no flag set, so without this no path or
    // nearest polygon would be found.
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
    // Detour takes these in world units, unlike the cell counts in cfg.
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
    out.bytes.reset(data);
    out.size = size;
    out.polygons = mesh->npolys;
}

NavMeshBuilder::NavMeshBuilder(NavGeometry geometry, NavAgentSize agent) : work_(std::make_unique<Work>()) {
    work_->geometry = std::move(geometry);
    work_->agent = agent;
    // Empty geometry has no bounds to size a grid from, so the build counts as finished before its
    // first stage.
    work_->done = work_->geometry.empty();
}

NavMeshBuilder::~NavMeshBuilder() = default;

// The stage that finishes or fails the build already returns false; further calls do nothing.
bool NavMeshBuilder::step() {
    Work& w = *work_;
    if (w.done) return false;
    switch (w.stage) {
        case 0:
            w.configure();
            ++w.stage;
            break;
        case 1:
            w.rasterizeSlice();
            // Stays on this stage until the last slice is in.
            if (w.rasterized == w.triangleCount()) ++w.stage;
            break;
        case 2:
            w.compact();
            ++w.stage;
            break;
        case 3:
            if (!rcBuildDistanceField(&w.ctx, *w.chf)) w.fail("build the distance field");
            ++w.stage;
            break;
        case 4:
            // Border size 0, as the level is one tile with no neighbours to join.
            if (!rcBuildRegions(&w.ctx, *w.chf, 0, w.cfg.minRegionArea, w.cfg.mergeRegionArea)) w.fail("build regions");
            ++w.stage;
            break;
        case 5:
            w.contours.p = rcAllocContourSet();
            w.mesh.p = rcAllocPolyMesh();
            if (!rcBuildContours(&w.ctx, *w.chf, w.cfg.maxSimplificationError, w.cfg.maxEdgeLen, *w.contours))
                w.fail("trace contours");
            else if (!rcBuildPolyMesh(&w.ctx, *w.contours, w.cfg.maxVertsPerPoly, *w.mesh))
                w.fail("build polygons");
            ++w.stage;
            break;
        case 6:
            w.detail.p = rcAllocPolyMeshDetail();
            if (!rcBuildPolyMeshDetail(&w.ctx, *w.mesh, *w.chf, w.cfg.detailSampleDist, w.cfg.detailSampleMaxError,
                                       *w.detail))
                w.fail("build the detail mesh");
            ++w.stage;
            break;
        default:
            w.writeDetour();
            break;
    }
    return !w.done;
}

// Runs whatever stages remain, so it may be called at any point, but only once: the bytes move out
// with the result.
NavMeshData NavMeshBuilder::take() {
    while (step()) {
    }
    return std::move(work_->out);
}

NavMeshData buildNavMesh(const NavGeometry& geometry, const NavAgentSize& agent) {
    return NavMeshBuilder(geometry, agent).take();
}

}  // namespace eng
