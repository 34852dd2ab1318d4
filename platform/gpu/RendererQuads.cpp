// Screen-aligned rectangles: the two triangles of a quad made into one primitive without edges,
// and neighbouring rectangles joined into one, so that the chips of a scroll layer's row go
// through the span kernels in one call.
#include "platform/gpu/RendererImpl.h"

#include "platform/gpu/TextureSampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gpu {

namespace {

// The bounds of a quad's six corners (two triangles of three) when they are the four corners
// of one screen-aligned rectangle and the triangles share a diagonal; false otherwise.
bool quadCorners(const VertexCode* const* corners, Renderer::Impl::QuadRect& q) {
    int64_t x[6], y[6];
    for (int k = 0; k < 6; ++k) {
        x[k] = corners[k]->xi;
        y[k] = corners[k]->yi;
    }
    q.left = std::min({x[0], x[1], x[2]});
    q.right = std::max({x[0], x[1], x[2]});
    q.top = std::min({y[0], y[1], y[2]});
    q.bottom = std::max({y[0], y[1], y[2]});
    if (q.left == q.right || q.top == q.bottom) return false;
    unsigned maskA = 0, maskB = 0;
    for (int k = 0; k < 6; ++k) {
        if ((x[k] != q.left && x[k] != q.right) || (y[k] != q.top && y[k] != q.bottom)) return false;
        const unsigned corner = 1u << ((x[k] == q.right ? 1 : 0) | (y[k] == q.bottom ? 2 : 0));
        if (k < 3) {
            if (maskA & corner) return false;  // a corner twice: not three corners
            maskA |= corner;
        } else {
            if (maskB & corner) return false;
            maskB |= corner;
        }
    }
    q.shared = maskA & maskB;
    return (maskA | maskB) == 0xf && (q.shared == 0x9 || q.shared == 0x6);
}

} // namespace

void Renderer::Impl::texRows(const DrawRec& d, const Prim& p, int32_t y0, int32_t y1, int32_t* out) const {
    const uint32_t iv = uint32_t(d.inputSlot[d.shape.coordInput]) * 4 + 1;
    texRows(d, planes[p.planes + 2 + iv], (p.flatMask >> iv) & 1, p, y0, y1, out);
}

void Renderer::Impl::texRows(const DrawRec& d, const Plane& pv, bool flat, const Prim& p, int32_t y0, int32_t y1,
                             int32_t* out) const {
    const Surface& tex = *d.tex[d.shape.sampler];
    const AddressMode address = d.samp[d.shape.sampler].addressV;
    const IndexMemo::Key key = memoKey(pv, flat, y0 - p.yr, p.x0 - p.xr, y1 - y0 + 1, tex.height(), address);
    if (rowMemo.find(key, out)) return;
    alignas(32) float v[kLanes];
    for (int32_t y = y0; y <= y1; y += int32_t(kLanes)) {
        uint32_t m = uint32_t(std::min<int32_t>(int32_t(kLanes), y1 - y + 1));
        // interpolate's value at (x0, y) for each row, as columnTexRow takes it.
        const float x = float(p.x0 - p.xr);
        for (uint32_t l = 0; l < m; ++l)
            v[l] = flat ? pv.c : (pv.c + pv.ay * float(y + int32_t(l) - p.yr)) + pv.ax * x;
        pointIndices(v, m, tex.height(), address, out + (y - y0));
    }
    rowMemo.keep(key, out);
}

bool Renderer::Impl::mergeRect(Prim& a, Prim& b, const Plane* const* vPlanes, const bool* vFlat, const QuadRect& q,
                               bool columnsAgree, const DrawRec& d) {
    if (a.table < 0 || a.linear || a.columns < 0 || b.columns < 0 || a.table != b.table || a.keep != b.keep ||
        a.converted != b.converted || a.minify != b.minify || a.perspective || b.perspective)
        return false;
    const int64_t left = q.left, right = q.right, top = q.top, bottom = q.bottom;
    const unsigned shared = q.shared;
    // A diagonal end on a pixel centre could be covered by the one triangle without its
    // rectangle side; leave such quads as they are.
    for (int c = 0; c < 4; ++c) {
        if (!((shared >> c) & 1)) continue;
        const int64_t cx = c & 1 ? right : left, cy = c & 2 ? bottom : top;
        if ((cx % kSub) == 0 && (cy % kSub) == 0) return false;
    }
    // The rectangle's sides are the triangles' vertical and horizontal edges, with their own
    // fill rules.
    int64_t x0 = std::min(a.x0, b.x0), x1 = std::max(a.x1, b.x1), y0 = std::min(a.y0, b.y0), y1 = std::max(a.y1, b.y1);
    int sides = 0;
    for (const Prim* p : {&a, &b})
        for (int e = 0; e < 3; ++e) {
            const int64_t dy = p->dyE[e], kdy = p->kdy[e], k0 = p->k0[e];
            if (dy != 0 && kdy == 0) {
                const int64_t f = floorDiv(k0, (dy > 0 ? dy : -dy) * kSub);
                if (dy > 0) x1 = std::min(x1, f);
                else x0 = std::max(x0, -f);
                ++sides;
            } else if (dy == 0) {
                if (kdy > 0) y0 = std::max(y0, ceilDiv(-k0, kdy));
                else y1 = std::min(y1, floorDiv(k0, -kdy));
                ++sides;
            }
        }
    if (sides != 4 || x0 > x1 || y0 > y1) return false;
    // Every pixel must read the texel its own triangle gives it.
    const bool keepA = a.x0 <= x0 && a.x1 >= x1;
    Prim& keep = keepA ? a : b;
    Prim& other = keepA ? b : a;
    if (keep.x0 > x0 || keep.x1 < x1) return false;
    for (int64_t px = std::max<int64_t>(other.x0, x0); !columnsAgree && px <= std::min<int64_t>(other.x1, x1); ++px)
        if (columnPool[size_t(keep.columns + (px - keep.x0))] != columnPool[size_t(other.columns + (px - other.x0))]) return false;
    const size_t at = rowPool.size();
    const uint32_t height = uint32_t(y1 - y0 + 1);
    const Plane& keepV = *vPlanes[keepA ? 0 : 1];
    const Plane& otherV = *vPlanes[keepA ? 1 : 0];
    const bool keepFlat = vFlat[keepA ? 0 : 1], otherFlat = vFlat[keepA ? 1 : 0];
    // Rows found from the same plane bits and flatness, from the same distances to the
    // reference point, are the same rows.
    const bool rowsAgree = keepFlat == otherFlat && keep.yr == other.yr && keep.x0 - keep.xr == other.x0 - other.xr &&
                           std::memcmp(&keepV, &otherV, sizeof(Plane)) == 0;
    rowPool.resize(at + (rowsAgree ? 1 : 2) * size_t(height));
    texRows(d, keepV, keepFlat, keep, int32_t(y0), int32_t(y1), rowPool.data() + at);
    if (!rowsAgree) {
        texRows(d, otherV, otherFlat, other, int32_t(y0), int32_t(y1), rowPool.data() + at + height);
        if (!std::equal(rowPool.begin() + at, rowPool.begin() + at + height, rowPool.begin() + at + height)) {
            rowPool.resize(at);
            return false;
        }
        rowPool.resize(at + height);
    }
    // The rectangle's columns take the place of the two triangles' at the end of the pool, so
    // that the columns of neighbouring rectangles follow each other.
    const int32_t poolStart = std::min(a.columns, b.columns);
    const uint32_t width = uint32_t(x1 - x0 + 1);
    std::memmove(columnPool.data() + poolStart, columnPool.data() + keep.columns + (x0 - keep.x0), width * sizeof(int32_t));
    columnPool.resize(size_t(poolStart) + width);
    keep.rows = int32_t(at);
    keep.columns = poolStart;
    keep.x0 = int32_t(x0);
    keep.x1 = int32_t(x1);
    keep.y0 = int32_t(y0);
    keep.y1 = int32_t(y1);
    for (int e = 0; e < 3; ++e) keep.k0[e] = keep.kdy[e] = keep.dyE[e] = 0;  // no edges: every row spans x0..x1
    if (!keepA) a = keep;
    return true;
}

bool Renderer::Impl::mergeQuad(const VertexCode* const* corners, const DrawRec& d) {
    if (d.depthWork || prims.size() < 2) return false;
    Prim& a = prims[prims.size() - 2];
    Prim& b = prims[prims.size() - 1];
    if (a.table < 0 || b.table < 0) return false;
    const uint32_t iv = uint32_t(d.inputSlot[d.shape.coordInput]) * 4 + 1;
    const Plane* vPlanes[2] = {&planes[a.planes + 2 + iv], &planes[b.planes + 2 + iv]};
    const bool vFlat[2] = {bool((a.flatMask >> iv) & 1), bool((b.flatMask >> iv) & 1)};
    QuadRect q;
    if (!quadCorners(corners, q) || !mergeRect(a, b, vPlanes, vFlat, q, false, d)) return false;
    prims.pop_back();
    return true;
}

bool Renderer::Impl::quadHalf(const uint32_t* ids, const VertexCode* const* corners, const DrawRec& d, QuadHalf& h,
                              const QuadHalf* first) {
    Prim& p = h.p;
    const ClipVertex* v[3] = {&shadedVertex(ids[0]), &shadedVertex(ids[1]), &shadedVertex(ids[2])};
    int64_t xi[3] = {corners[0]->xi, corners[1]->xi, corners[2]->xi};
    int64_t yi[3] = {corners[0]->yi, corners[1]->yi, corners[2]->yi};
    // What setupTriangle makes of the triangle.
    const int64_t area = (xi[1] - xi[0]) * (yi[2] - yi[0]) - (yi[1] - yi[0]) * (xi[2] - xi[0]);
    if (area == 0) return false;
    const bool clockwise = area > 0;
    if ((d.pipe.cull == CullMode::Clockwise && clockwise) || (d.pipe.cull == CullMode::CounterClockwise && !clockwise))
        return false;
    if (!clockwise) {
        std::swap(v[1], v[2]);
        std::swap(xi[1], xi[2]);
        std::swap(yi[1], yi[2]);
    }
    blankPrim(p);
    p.kind = PrimKind::Triangle;
    p.x0 = int32_t(std::max<int64_t>(ceilDiv(std::min({xi[0], xi[1], xi[2]}), kSub), d.clip.left));
    p.x1 = int32_t(std::min<int64_t>(floorDiv(std::max({xi[0], xi[1], xi[2]}), kSub), d.clip.right - 1));
    p.y0 = int32_t(std::max<int64_t>(ceilDiv(std::min({yi[0], yi[1], yi[2]}), kSub), d.clip.top));
    p.y1 = int32_t(std::min<int64_t>(floorDiv(std::max({yi[0], yi[1], yi[2]}), kSub), d.clip.bottom - 1));
    if (p.x0 > p.x1 || p.y0 > p.y1) return false;
    for (int e = 0; e < 3; ++e) {
        const int s = e, t = (e + 1) % 3;
        const int64_t dx = xi[t] - xi[s], dy = yi[t] - yi[s];
        const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        p.k0[e] = -dx * yi[s] + dy * xi[s] + (topLeft ? 0 : -1);
        p.kdy[e] = dx * kSub;
        p.dyE[e] = dy;
    }
    const double x[3] = {double(xi[0]) / kSub, double(xi[1]) / kSub, double(xi[2]) / kSub};
    const double y[3] = {double(yi[0]) / kSub, double(yi[1]) / kSub, double(yi[2]) / kSub};
    p.xr = int32_t(std::floor(x[0]));
    p.yr = int32_t(std::floor(y[0]));
    p.draw = uint32_t(draws.size() - 1);
    // What finishPrim makes of it, for a point-sampled table draw without perspective.
    // Values are compared by their bits, as finishPrim compares them.
    auto bits = [](float f) {
        uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    // Fields the vertex stage gives every vertex of the draw alike are flat; the others are compared.
    const uint64_t fields = (uint64_t(1) << (d.interpCount * 4)) - 1;  // at most 48
    const uint64_t alike = placedOutputs.pending ? placedOutputs.alike & fields : 0;
    p.flatMask = alike;
    for (uint64_t rest = fields & ~alike; rest != 0; rest &= rest - 1) {
        const uint32_t i = uint32_t(__builtin_ctzll(rest));
        const uint32_t b0 = bits(v[0]->attr[i]);
        if (bits(v[1]->attr[i]) == b0 && bits(v[2]->attr[i]) == b0) p.flatMask |= uint64_t(1) << i;
    }
    const uint32_t q0 = bits(1.0f / v[0]->pos[3]);
    if (bits(1.0f / v[1]->pos[3]) != q0 || bits(1.0f / v[2]->pos[3]) != q0) return false;
    // The rectangle reads no planes: its columns and rows are all it needs.
    p.planes = uint32_t(planes.size());
    const uint32_t iu = uint32_t(d.inputSlot[d.shape.coordInput]) * 4, iv = iu + 1;
    auto plane = [&](uint32_t i) {
        if ((p.flatMask >> i) & 1) return Plane{v[0]->attr[i], 0.0f, 0.0f};
        const double a[3] = {double(v[0]->attr[i]), double(v[1]->attr[i]), double(v[2]->attr[i])};
        return planeThrough(x, y, a, p.xr, p.yr);
    };
    const Plane pu = h.pu = plane(iu);
    const Plane pv = h.pv = plane(iv);
    const bool uFlat = h.uFlat = (p.flatMask >> iu) & 1;
    const bool vFlat = h.vFlat = (p.flatMask >> iv) & 1;
    if (!(uFlat || pu.ay == 0.0f) || !(vFlat || pv.ax == 0.0f)) return false;
    // The same flat inputs from the same first vertex give the table the first triangle found
    // (tableFor and keepFor would return the one they kept from it).
    if (first && p.flatMask == first->p.flatMask) {
        p.table = first->p.table;
        p.keep = first->p.keep;
    } else {
        p.table = tableFor(d, p, v[0]->attr);
        if (p.table < 0) return false;
        p.keep = keepFor(d, p.table);
    }
    p.converted = -1;
    p.taps = -1;
    p.rows = -1;
    // Columns found from the same plane bits and flatness, over the same pixels from the same
    // reference column, are the other triangle's: they share its place in the pool.
    if (first && uFlat == first->uFlat && p.xr == first->p.xr && p.x0 == first->p.x0 && p.x1 == first->p.x1 &&
        std::memcmp(&pu, &first->pu, sizeof(Plane)) == 0)
        p.columns = first->p.columns;
    else
        pushColumns(p, pu, uFlat, d);
    h.pixels = uint64_t(p.x1 - p.x0 + 1) * uint64_t(p.y1 - p.y0 + 1) / 2;
    return true;
}

bool Renderer::Impl::quadDraw(const DrawRec& d) const {
    if (!fastPaths || d.depthWork || !(d.directWrite || d.sourceOver) || !d.shape.textureTable) return false;
    const Surface* tex = d.tex[d.shape.sampler].get();
    if (!tex || tex->format() != Format::A8R8G8B8 || d.samp[d.shape.sampler].magFilter == Filter::Linear) return false;
    // Minification would need the planes of every sampler's coordinates.
    for (uint32_t s = 0; s < 16; ++s)
        if (d.texCoordSlot[s] != 0xff && d.tex[s] && d.samp[s].minFilter != d.samp[s].magFilter) return false;
    return true;
}

bool Renderer::Impl::setupQuad(const uint32_t* ids, const DrawRec& d) {
    const Surface* tex = d.tex[d.shape.sampler].get();
    const VertexCode* corners[6];
    for (int k = 0; k < 6; ++k) {
        corners[k] = &vertexCodes[ids[k]];
        if (corners[k]->outcode) return false;
    }
    QuadRect q;
    if (!quadCorners(corners, q)) return false;
    const size_t columnsAt = columnPool.size();
    QuadHalf half[2];
    if (!quadHalf(ids, corners, d, half[0], nullptr) ||
        !quadHalf(ids + 3, corners + 3, d, half[1], ids[3] == ids[0] ? &half[0] : nullptr)) {
        columnPool.resize(columnsAt);
        return false;
    }
    const Plane* vPlanes[2] = {&half[0].pv, &half[1].pv};
    const bool vFlat[2] = {half[0].vFlat, half[1].vFlat};
    // Columns found from the same plane bits, flatness and reference column are the same.
    const bool columnsAgree = half[0].uFlat == half[1].uFlat && half[0].p.xr == half[1].p.xr &&
                              std::memcmp(&half[0].pu, &half[1].pu, sizeof(Plane)) == 0;
    if (!mergeRect(half[0].p, half[1].p, vPlanes, vFlat, q, columnsAgree, d)) {
        columnPool.resize(columnsAt);
        return false;
    }
    // The conversion counts the pixels of both triangles, as their own set-up would.
    if (!tables[size_t(half[0].p.table)].colourIdentity) {
        half[0].p.converted = conversionFor(half[0].p.table, tex, half[0].pixels);
        conversionFor(half[0].p.table, tex, half[1].pixels);
    }
    prims.push_back(half[0].p);
    stats.trianglesRasterised += 2;
    joinRectangles();
    return true;
}

void Renderer::Impl::joinRectangles() {
    if (prims.size() < 2) return;
    Prim& a = prims[prims.size() - 2];
    const Prim& b = prims.back();
    if (a.rows < 0 || a.draw != b.draw || a.y0 != b.y0 || a.y1 != b.y1 || a.x1 + 1 != b.x0 || a.table != b.table ||
        a.keep != b.keep || a.converted != b.converted || a.minify != b.minify)
        return;
    const uint32_t widthA = uint32_t(a.x1 - a.x0 + 1), height = uint32_t(b.y1 - b.y0 + 1);
    if (size_t(a.columns) + widthA != size_t(b.columns) || size_t(b.rows) + height != rowPool.size() ||
        !std::equal(rowPool.begin() + a.rows, rowPool.begin() + a.rows + height, rowPool.begin() + b.rows))
        return;
    rowPool.resize(size_t(b.rows));
    a.x1 = b.x1;
    prims.pop_back();
    ++stats.rectanglesJoined;
}

} // namespace gpu
