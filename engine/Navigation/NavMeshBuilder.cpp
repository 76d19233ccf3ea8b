/*
 * Bakes triangles into a tiled Detour mesh by voxelising them with Recast. Build checks the
 * settings, turns metres into cells, sizes the tile grid and marks the triangles flat enough to
 * walk on, then hands each tile the triangles near it. BuildTile runs the Recast stages, each
 * feeding on the one before, and gives the finished data to the mesh. A tile that fails adds
 * nothing and the others go on; the result carries a mesh only when at least one tile was added.
 */
#include "engine/Navigation/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Debug.h"

namespace engine {

void NavMeshFree::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Detour query filters pass a polygon only if it shares a flag bit with them, so one with flags 0
// is never walked on.
constexpr unsigned short kWalkableFlag = 1;

// Recast's messages go to the log; only warnings and errors are kept.
class BuildContext final : public rcContext {
 public:
  // The base constructor's false turns off both log and timers; only the log is turned on again.
  BuildContext() : rcContext(false) { enableLog(true); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_PROGRESS) return;
    // A negative length would turn into a huge size_t, so it is read as 0.
    const std::string text = "Navigation bake: " + std::string(msg, static_cast<size_t>(std::max(len, 0)));
    if (category == RC_LOG_ERROR)
      Debug::LogError(text);
    else
      Debug::LogWarning(text);
  }
};

// Recast objects must go back through their matching rcFree function. With these deleters, every
// early return in BuildTile releases what it holds.
struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Rounded down: 8 and 9 both give 3, and 1 gives 0.
int Log2(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}

// Zero must not get through, because Build divides by cellSize and cellHeight.
float Positive(float value, float fallback, const char* field) {
  if (std::isfinite(value) && value > 0) return value;
  Debug::LogError(std::string("Navigation bake: ") + field + " " + std::to_string(value) + " is not above 0; using " +
                  std::to_string(fallback));
  return fallback;
}

// Zero is allowed for radius, climb and region size. Bad values in fields that do not go through
// Positive are replaced without a log entry; a finite slope is clamped instead, so 120 becomes 90.
NavMeshBuildSettings Checked(const NavMeshBuildSettings& s) {
  const NavMeshBuildSettings d;
  NavMeshBuildSettings c = s;
  c.agentRadius = std::isfinite(s.agentRadius) && s.agentRadius >= 0 ? s.agentRadius : d.agentRadius;
  c.agentHeight = Positive(s.agentHeight, d.agentHeight, "agentHeight");
  c.maxClimb = std::isfinite(s.maxClimb) && s.maxClimb >= 0 ? s.maxClimb : d.maxClimb;
  c.maxSlope = std::isfinite(s.maxSlope) ? std::clamp(s.maxSlope, 0.0f, 90.0f) : d.maxSlope;
  c.cellSize = Positive(s.cellSize, d.cellSize, "cellSize");
  c.cellHeight = Positive(s.cellHeight, d.cellHeight, "cellHeight");
  c.tileCells = s.tileCells >= 16 ? s.tileCells : d.tileCells;
  c.minRegionSize = std::isfinite(s.minRegionSize) && s.minRegionSize >= 0 ? s.minRegionSize : d.minRegionSize;
  return c;
}

// One tile of the grid: rasterises the triangles given, filters, partitions and adds the tile to mesh.
// Returns its polygon count (0 when it holds none or failed).
int BuildTile(BuildContext& ctx, const rcConfig& base, const NavMeshGeometry& geometry, const std::vector<int>& tris,
              const std::vector<unsigned char>& areas, int tx, int ty, dtNavMesh& mesh) {
  rcConfig cfg = base;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
  // Only x and z are cut to the tile; y keeps the whole grid's range. The pad lets erosion and
  // regions see the neighbours' geometry, so that edges match across tiles. With the default
  // settings a tile is 9.6 m wide and the pad 0.9 m, so tile 1 spans 8.7 to 20.1 m from the grid's
  // corner.
  cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tileWorld - pad;
  cfg.bmin[2] = base.bmin[2] + static_cast<float>(ty) * tileWorld - pad;
  cfg.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tileWorld + pad;
  cfg.bmax[2] = base.bmin[2] + static_cast<float>(ty + 1) * tileWorld + pad;

  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return 0;
  const int nverts = static_cast<int>(geometry.vertices.size() / 3);
  if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), nverts, tris.data(), areas.data(),
                            static_cast<int>(tris.size() / 3), *solid, cfg.walkableClimb))
    return 0;
  // This filter makes low steps walkable again, so it has to run before the ledge filter, whose
  // effect it would otherwise override.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return 0;
  // The later stages read only the compact field, so the voxel heightfield is freed early to keep
  // peak memory down.
  solid.reset();
  if (chf->spanCount == 0) return 0;
  // Shrinking the floor by the agent's radius lets paths treat the agent as a point. It must come
  // before the regions are formed, as they are cut from what is left.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return 0;
  // rcBuildRegions grows its regions from this distance field and fails without it.
  if (!rcBuildDistanceField(&ctx, *chf)) return 0;
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return 0;

  std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return 0;
  if (cset->nconts == 0) return 0;
  std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return 0;
  std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return 0;
  if (pmesh->npolys == 0) return 0;
  // Vertex indices are 16 bits wide and 0xffff marks an unused one, so Detour would refuse the
  // tile; testing here gives a message that says how to get round it.
  if (pmesh->nverts >= 0xffff) {
    Debug::LogError("Navigation bake: tile " + std::to_string(tx) + "," + std::to_string(ty) +
                    " has too many vertices; use a larger cellSize or smaller tiles");
    return 0;
  }
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Back from cells to metres, with the rounding kept: a radius of 0.4 m at 0.15 m cells became 3
  // cells and is stored as 0.45 m.
  params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
  params.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
  params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  // The polygon mesh's bounds already have the border taken off, unlike cfg's, so neighbouring
  // tiles meet at their edges.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Debug::LogError("Navigation bake: tile " + std::to_string(tx) + "," + std::to_string(ty) + " could not be built");
    return 0;
  }
  // DT_TILE_FREE_DATA makes the mesh own the data, but only once addTile succeeds; after a failure
  // it must be freed here.
  if (dtStatusFailed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(data);
    Debug::LogError("Navigation bake: tile " + std::to_string(tx) + "," + std::to_string(ty) + " could not be added");
    return 0;
  }
  return pmesh->npolys;
}

}  // namespace

NavMeshBuilder::Result NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& requested) {
  Result result;
  if (geometry.Empty()) return result;
  const NavMeshBuildSettings s = Checked(requested);
  Vector3 min, max;
  geometry.Bounds(min, max);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so rounding never lets the agent into a
  // tighter gap or up a higher step than asked. Recast needs a height of at least 3 cells.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // From an edge in metres to an area in cells: 1.2 m at 0.15 m cells is 8 cells, hence 64.
  cfg.minRegionArea = static_cast<int>(rcSqr(s.minRegionSize / cfg.cs));
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileCells;
  // The border must be wider than the erosion radius, or the erosion at its outer rim would reach
  // into the tile itself.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  cfg.bmin[0] = min.x;
  cfg.bmin[1] = min.y;
  cfg.bmin[2] = min.z;
  cfg.bmax[0] = max.x;
  cfg.bmax[1] = max.y + s.agentHeight;  // room above the highest floor
  cfg.bmax[2] = max.z;

  int gridW = 0, gridH = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridW, &gridH);
  // Division rounded up: 200 cells in tiles of 64 need 4. Geometry without width still gets one
  // tile.
  const int tilesX = std::max(1, (gridW + cfg.tileSize - 1) / cfg.tileSize);
  const int tilesY = std::max(1, (gridH + cfg.tileSize - 1) / cfg.tileSize);
  // Tile and polygon indices share 22 bits of a 32-bit polygon reference, which leaves the 10 salt
  // bits Detour insists on. 50 tiles round up to 64, taking 6 bits and leaving 16, or 65536
  // polygons per tile; at the cap of 14 bits only 256 remain.
  const int tileBits = std::min(Log2(NextPow2(tilesX * tilesY)), 14);
  if (tileBits == 14 && tilesX * tilesY > (1 << 14)) {
    Debug::LogError("Navigation bake: " + std::to_string(tilesX * tilesY) +
                    " tiles exceed the mesh's limit; use a larger cellSize or tileCells");
    return result;
  }
  dtNavMeshParams params{};
  // Must be the same corner BuildTile measures its tiles from, or the tiles would not lie where
  // the mesh looks for them.
  rcVcopy(params.orig, cfg.bmin);
  params.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
  params.tileHeight = params.tileWidth;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    Debug::LogError("Navigation bake: the mesh could not be set up");
    return result;
  }

  BuildContext ctx;
  const int ntris = static_cast<int>(geometry.TriangleCount());
  // 0 means not walkable, and marking changes only triangles that face up within the slope limit.
  // Steep ones keep 0 but are still rasterised, so walls block the floor.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(),
                          static_cast<int>(geometry.vertices.size() / 3), geometry.triangles.data(), ntris, areas.data());
  // Horizontal box of each triangle, to hand each tile only what touches it.
  std::vector<float> boxes(static_cast<size_t>(ntris) * 4);
  for (int t = 0; t < ntris; ++t) {
    float x0 = INFINITY, z0 = INFINITY, x1 = -INFINITY, z1 = -INFINITY;
    for (int k = 0; k < 3; ++k) {
      const float* v = &geometry.vertices[static_cast<size_t>(geometry.triangles[static_cast<size_t>(t * 3 + k)]) * 3];
      x0 = std::min(x0, v[0]);
      x1 = std::max(x1, v[0]);
      z0 = std::min(z0, v[2]);
      z1 = std::max(z1, v[2]);
    }
    float* b = &boxes[static_cast<size_t>(t) * 4];
    b[0] = x0, b[1] = z0, b[2] = x1, b[3] = z1;
  }

  const float tileWorld = params.tileWidth;
  const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
  std::vector<int> tileTris;
  std::vector<unsigned char> tileAreas;
  for (int ty = 0; ty < tilesY; ++ty) {
    for (int tx = 0; tx < tilesX; ++tx) {
      // The same padded box as in BuildTile; a smaller one here would leave geometry out of the
      // border.
      const float x0 = cfg.bmin[0] + static_cast<float>(tx) * tileWorld - pad;
      const float z0 = cfg.bmin[2] + static_cast<float>(ty) * tileWorld - pad;
      const float x1 = x0 + tileWorld + 2 * pad, z1 = z0 + tileWorld + 2 * pad;
      tileTris.clear();
      tileAreas.clear();
      for (int t = 0; t < ntris; ++t) {
        const float* b = &boxes[static_cast<size_t>(t) * 4];
        if (b[2] < x0 || b[0] > x1 || b[3] < z0 || b[1] > z1) continue;
        // The indices still point into the full vertex array, so vertices are not copied per tile.
        // Areas must stay in step with them, one for each three indices.
        tileTris.insert(tileTris.end(), geometry.triangles.begin() + t * 3, geometry.triangles.begin() + t * 3 + 3);
        tileAreas.push_back(areas[static_cast<size_t>(t)]);
      }
      if (tileAreas.empty()) continue;
      if (const int polys = BuildTile(ctx, cfg, geometry, tileTris, tileAreas, tx, ty, *mesh); polys > 0) {
        ++result.tiles;
        result.polygons += polys;
      }
    }
  }
  // Otherwise the mesh pointer in the result is left as it was and the empty mesh is freed on
  // return.
  if (result.tiles > 0) result.mesh = std::move(mesh);
  return result;
}

}  // namespace engine
